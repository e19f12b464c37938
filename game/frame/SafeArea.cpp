/*
 * Turns a stored step into an inset in design points and builds from it the black frame around a
 * level's field. The constructor reads the step from the store and clamps it, and
 * updateSafeAreaSize derives the inset the other methods read. For a level, resizeSafeArea must
 * run before createSafeArea, because the frame pieces are placed by the window size found at that
 * moment. createSafeArea also asks getSafeAreaMessage for the hint, which keeps its own counter in
 * the store. A changed step does not touch a frame that already stands.
 */
#include "frame/SafeArea.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/base/Macros.h"
#include "engine/config.h"
#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "frame/AppScene.h"
#include "services/AppInformation.h"
#include "services/AppLanguage.h"
#include "util/SafeFormat.h"

namespace {
constexpr const char* MESSAGE_FONT = "fonts/KomikaPlanes.ttf";
constexpr float MESSAGE_FONT_SIZE = 18.0f;

// Brings a step into range and logs the value it replaced: 7 becomes 4 and -2 becomes 0. `where`
// only tells the log whether the store or a caller supplied it.
int clampValue(int v, const char* where) {
    if (v >= 0 && v <= SafeArea::MAX_VALUE) return v;
    const int kept = v < 0 ? 0 : SafeArea::MAX_VALUE;
    engine::logError("safe area: %s %d is outside 0 to %d, using %d", where, v, SafeArea::MAX_VALUE,
                     kept);
    return kept;
}
}  // namespace

// Holds the phone size until the first getInstance(), whose constructor sets it for the edition; a
// tablet reading it earlier gets 100 instead of 60.
float SafeArea::maxSafeAreaSize = SafeArea::MAX_SIZE_PHONE;
SafeArea* SafeArea::m_pInstance = nullptr;

SafeArea* SafeArea::getInstance() {
    if (!m_pInstance) {
        m_pInstance = new SafeArea();
        m_pInstance->init();
    }
    return m_pInstance;
}

void SafeArea::destroyInstance() {
    if (m_pInstance) m_pInstance->release();
    m_pInstance = nullptr;
}

// The order matters: the edition sets the maximum, and the inset needs both that and the step. A
// clamped stored step is corrected in memory only; the store keeps the old number.
SafeArea::SafeArea() {
    tablet = AppInformation::isTablet();
    maxSafeAreaSize = tablet ? MAX_SIZE_TABLET : MAX_SIZE_PHONE;
    const int stored = engine::UserDefault::getInstance()->getIntegerForKey(
        VALUE_KEY, AppInformation::getDefaultSafeArea());
    value = clampValue(stored, "the stored \"safe-area-val\"");
    updateSafeAreaSize();
}

// Scales linearly with the step: step 3 gives 100 x 3 / 4 = 75 points on phones and 45 on tablets.
void SafeArea::updateSafeAreaSize() {
    const float inset = maxSafeAreaSize * static_cast<float>(value) / static_cast<float>(MAX_VALUE);
    safeArea = engine::Size(inset, inset);
}

void SafeArea::updateSafeAreaValue(int newValue) {
    // Clamping comes before the comparison, so asking for 5 while the step is 4 logs the value but
    // writes nothing.
    newValue = clampValue(newValue, "the step");
    if (newValue == value) return;
    value = newValue;
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setIntegerForKey(VALUE_KEY, value);
    store->flush();
    updateSafeAreaSize();
}

std::string SafeArea::getSafeAreaIcon(int forValue) const {
    const int shown = forValue == -1 ? value : forValue;
    return safeFormat(ICON_FORMAT, {tablet ? "tablet" : "mobile", shown});
}

void SafeArea::resizeSafeArea(bool withFrame, engine::Size size) {
    orv::AppScene* scene = orv::AppScene::getInstance();
    // One zero side is enough to discard both, so a half-filled size never reaches the view.
    if (size.width == 0.0f || size.height == 0.0f) {
        size = scene ? scene->getDesignRatio() : engine::Director::getInstance()->getWinSize();
    }
    // The frame is added outside the requested size, so the playfield keeps its own: 960 x 640 at
    // phone step 4 becomes 1160 x 840.
    if (withFrame) {
        size.width += 2.0f * safeArea.width;
        size.height += 2.0f * safeArea.height;
    }
    if (engine::View* view = engine::Director::getInstance()->getView()) {
        if (orv::AppScene::isLandscapeFrame(view->getFrameSize())) {
            view->setDesignResolutionSize(size.width, size.height,
                                          engine::ResolutionPolicy::FixedHeight);
        } else {
            // A level is drawn for a landscape field. An upright window gets the field the
            // game's default landscape window would give (the height as asked, as wide as that
            // window's shape makes it), fitted whole with black bars above and below: the same
            // screen as a game turned upright by a resize.
            const float width = size.height *
                                static_cast<float>(engine::config::kDefaultWindowWidth) /
                                static_cast<float>(engine::config::kDefaultWindowHeight);
            // Uses the height after the frame was added: 640 gives a width of 1136, while 840
            // gives 1491.
            view->setDesignResolutionSize(width, size.height, engine::ResolutionPolicy::ShowAll);
        }
    }
    // Comes last because the margins follow the design resolution set above; on a window resize
    // GameApplication fits the field again from those margins.
    if (scene) scene->resetLayout();
}

engine::Node* SafeArea::createSafeArea() {
    engine::Node* container = engine::Node::create();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const float s = safeArea.width;
    const float t = safeArea.height;
    if (value != 0) {
        struct Corner {
            float rotation;
            engine::Vec2 position;
        };
        // Each corner reaches one point into the strips beside it, so no gap shows at the seam:
        // with an inset of 100 the first sits at (99, 99).
        const Corner corners[] = {
            {0.0f, {s - 1.0f, t - 1.0f}},
            {-90.0f, {win.width - s + 1.0f, t - 1.0f}},
            {90.0f, {s - 1.0f, win.height - t + 1.0f}},
            {180.0f, {win.width - s + 1.0f, win.height - t + 1.0f}},
        };
        for (const Corner& corner : corners) {
            engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(CORNER_FRAME);
            if (!sprite) {
                engine::logError(
                    "safe area: sprite frame \"%s\" is not loaded; the frame has square corners",
                    CORNER_FRAME);
                // One missing frame means all four are missing, so the loop ends after a single
                // log line and the strips are still built.
                break;
            }
            sprite->setScale(0.5f);
            sprite->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
            sprite->setRotation(corner.rotation);
            sprite->setPosition(corner.position);
            container->addChild(sprite);
        }
        const engine::Color4B white(255, 255, 255, 255);
        struct Strip {
            engine::Size size;
            engine::Vec2 position;
        };
        const Strip strips[] = {
            {{win.width, t}, {0.0f, 0.0f}},
            {{win.width, t}, {0.0f, win.height - t}},
            {{s, win.height}, {0.0f, 0.0f}},
            {{s, win.height}, {win.width - s, 0.0f}},
        };
        for (const Strip& strip : strips) {
            engine::LayerColor* layer =
                engine::LayerColor::create(white, strip.size.width, strip.size.height);
            layer->setPosition(strip.position);
            container->addChild(layer);
        }
        // The pieces are white so that this tint, passed down to them, turns them black.
        container->setCascadeColorEnabled(true);
        container->setColor(engine::Color3B::black());
    }
    if (engine::Node* message = getSafeAreaMessage()) container->addChild(message);
    return container;
}

engine::Size SafeArea::messageBox(float windowWidth) const {
    // On a narrow window (4:3) the width the corners leave would squeeze the text into a tall
    // column: the box keeps a sensible width, within the window, and at most three lines.
    const float cornersLeft = windowWidth - (tablet ? 600.0f : 800.0f);
    // Phone example at step 4, 1160 wide: 360 is left, raised to 520, which fits within the 960
    // inside the frame; the height is 72, the smaller of 85 and 72. A window narrower than both
    // insets would give a negative width, hence the floor of zero below.
    const float width =
        std::min(std::max(cornersLeft, MESSAGE_MIN_WIDTH), windowWidth - 2.0f * safeArea.width);
    const float height = std::min(0.85f * safeArea.height, MESSAGE_MAX_LINES * MESSAGE_LINE_HEIGHT);
    return engine::Size(std::max(width, 0.0f), height);
}

engine::Node* SafeArea::getSafeAreaMessage() {
    // Without a frame there is nothing on the screen the hint could be about.
    if (value == 0) return nullptr;
    engine::UserDefault* store = engine::UserDefault::getInstance();
    const int times = store->getIntegerForKey(MESSAGE_TIMES_KEY, 0);
    if (times >= MESSAGE_MAX_TIMES) return nullptr;
    // The count goes up before the label is made: the fourth hint stores 4, and later calls stop
    // at the check above.
    store->setIntegerForKey(MESSAGE_TIMES_KEY, times + 1);
    store->flush();

    const std::string text = orv::AppLanguage::getInstance()->getString("safe-area", "msg");
    engine::Label* label = engine::Label::createWithTTF(text, MESSAGE_FONT, MESSAGE_FONT_SIZE);
    if (!label) return nullptr;

    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const engine::Size box = messageBox(win.width);
    const engine::Vec2 centre(0.5f * win.width, 0.4f * safeArea.height);
    label->setOverflow(engine::LabelOverflow::Shrink);
    label->setDimensions(box.width, box.height);
    label->setAlignment(engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));

    // The inner node does not cascade colour: the frame's black tint leaves the text white.
    engine::Node* message = engine::Node::create();
    message->setName(MESSAGE_NODE_NAME);
    message->setPosition(centre);
    // Positions are relative to the message node. A whole window width to the left hides the box,
    // which is no wider than the window; it slides in after one second, rests for five and leaves
    // to the right.
    label->setPosition(engine::Vec2(-win.width, 0.0f));
    message->addChild(label);
    label->runAction(engine::Sequence::create(
        engine::DelayTime::create(1.0f),
        engine::EaseBackOut::create(engine::MoveTo::create(1.0f, engine::Vec2(0.0f, 0.0f))),
        engine::DelayTime::create(5.0f),
        engine::EaseBackIn::create(engine::MoveTo::create(1.0f, engine::Vec2(win.width, 0.0f)))));
    return message;
}
