/*
 * Shows tutorial pages one at a time on a panel, either over a game that waits to start or inside
 * a page that lists the general instructions. Each factory sets the mode flags and then calls
 * setup(), which loads the sheets and page data, builds the controls and shows the first page.
 * Buttons, taps and swipes end up in gotoNext() and gotoPrevious(), which move pageIndex and have
 * buildPage() rebuild the container. endTutorial() is the way out for the skip button, the back
 * key and a step past the last page. Input handlers check eventsActive(), so switching events off
 * blocks them all.
 */
#include "pages/LevelInstructionsLayer.h"

#include <cmath>
#include <cstdio>

#include "data/Achievements.h"
#include "data/AppData.h"
#include "engine/core/Director.h"
#include "engine/events/Event.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/DrawNode.h"
#include "engine/widgets/Menu.h"
#include "frame/AppScene.h"
#include "frame/RunningGame.h"
#include "menus/InterfaceUtils.h"
#include "menus/SimpleTextButton.h"
#include "services/AppLanguage.h"
#include "services/AppSound.h"
#include "util/SafeFormat.h"
#include "util/ValueLookup.h"

namespace {

// Layout of a page inside the container, design points from the screen centre.
constexpr float kTextLeft = -500.0f;
constexpr float kTextTop = 335.0f;
constexpr float kCounterBottom = -335.0f;
// The dots' centre line, under the picture, a little below the counter's foot.
constexpr float kDotsY = kCounterBottom - 22.0f;
// The arrows and the skip button: font sizes and insets from the panel's edges, design points
// (scaled with the page in the classic edition).
constexpr float kArrowFontSize = 80.0f;
// Measured from the panel's edge to the arrow's position and multiplied by the panel's vertical
// scale in resetLayout().
constexpr float kArrowInset = 70.0f;
constexpr float kSkipFontSize = 44.0f;
constexpr float kSkipInset = 24.0f;
constexpr float kContentFontSize = 40.0f;
constexpr float kTitleFontSize = kContentFontSize * 0.85f;
constexpr float kContentWidth = kContentFontSize * 25.0f;  // 1000
constexpr float kContentHeight = kContentFontSize * 4.0f;  // 160
// The picture is drawn at twice the asset density.
constexpr float kImageScale = 2.0f;
// Extra factor on the classic edition's scale.
constexpr float kClassicFactor = 1.25f;

// Common style of the page's texts. Callers change their own copy, for instance to give the
// content a fixed box or the counter bottom alignment.
engine::LabelStyle pageTextStyle(float fontSize) {
    engine::LabelStyle style;
    style.fontFile = LevelInstructionsLayer::FONT;
    style.fontSize = fontSize;
    style.outlineColor = engine::Color4B(0, 0, 0, 124);
    style.outlineWidth = 2;
    style.hAlign = engine::TextHAlignment::Left;
    style.vAlign = engine::TextVAlignment::Top;
    return style;
}

// The flag belongs to the set and not to the level, so levels that share a set also share its "not
// yet shown" state.
std::string levelFlagKey(const std::string& set) {
    return safeFormat(LevelInstructionsLayer::LEVEL_FLAG_KEY, {set});
}

// Without a scene nothing is loaded, and the pages then depend on frames that are already
// available.
void loadSheet(const std::string& sheet) {
    if (orv::AppScene* scene = orv::AppScene::getInstance()) scene->loadSprites(sheet);
}

}  // namespace

std::string LevelInstructionsLayer::getLevelInstructions(int level) {
    (void)level;
    // Each level gets the same set name, so they all share one flag, one sheet and one list of
    // pages.
    return "none";
}

std::string LevelInstructionsLayer::getSheetForSet(const std::string& set) {
    return "level-tutorials/" + set + ".plist";
}

// Returns null when there is nothing to show, so callers must be ready to go on without the layer.
// The general pages appear only while no game has been played, and the level's pages while their
// flag is still true, which is also the value of a flag never stored.
LevelInstructionsLayer* LevelInstructionsLayer::createLevelInstructionsLayer(int level) {
    const std::string key = levelFlagKey(getLevelInstructions(level));
    const bool mainPages = Achievements::getTotalGamesPlayed() == 0;
    const bool levelPages = engine::UserDefault::getInstance()->getBoolForKey(key, true);
    if (!mainPages && !levelPages) return nullptr;

    LevelInstructionsLayer* layer = engine::createAutoreleased<LevelInstructionsLayer>();
    if (!layer) return nullptr;
    // These fields must be set before setup(), which decides from them what to load. When setup()
    // fails, the autorelease pool disposes of the layer.
    layer->showMainPages = mainPages;
    layer->showLevelPages = levelPages;
    layer->level = level;
    return layer->setup() ? layer : nullptr;
}

LevelInstructionsLayer* LevelInstructionsLayer::createAllInstructionsLayer() {
    LevelInstructionsLayer* layer = engine::createAutoreleased<LevelInstructionsLayer>();
    if (!layer) return nullptr;
    // In this mode the layer covers no game: the shade is transparent, there is no skip button,
    // and level flags are neither read nor cleared.
    layer->allInstructionsMode = true;
    layer->showMainPages = true;
    layer->showLevelPages = false;
    return layer->setup() ? layer : nullptr;
}

LevelInstructionsLayer::~LevelInstructionsLayer() {
    orv::AppScene* scene = orv::AppScene::getInstance();
    if (!scene) return;
    // Balances the sheets recorded in loadedSheets, so code that loads another sheet for the pages
    // has to record it there as well.
    for (const std::string& sheet : loadedSheets) scene->unloadSprites(sheet);
}

// Adds the pages of one set behind those already present, so the order of the calls is the order
// of the pages. Faulty data costs as little as possible: an unknown set adds nothing, and a bad
// entry is skipped while its neighbours are kept.
void LevelInstructionsLayer::appendPages(const engine::ValueMap& file, const std::string& set) {
    auto it = file.find(set);
    if (it == file.end()) return;
    if (it->second.getType() != engine::Value::Type::Vector) {
        std::fprintf(stderr, "%s: \"%s\" is not an array of pages; its pages are skipped\n",
                     INSTRUCTIONS_FILE, set.c_str());
        return;
    }
    const engine::ValueVector& entries = it->second.asValueVector();
    std::int64_t added = 0;
    for (const engine::Value& entry : entries) {
        if (entry.getType() != engine::Value::Type::Map) {
            std::fprintf(stderr, "%s: a page of \"%s\" is not a dictionary; it is skipped\n",
                         INSTRUCTIONS_FILE, set.c_str());
            continue;
        }
        const engine::ValueMap& map = entry.asValueMap();
        LevelInstructionsPageData page;
        page.title = stringOr(map, "title");
        page.content = stringOr(map, "content");
        page.img = stringOr(map, "img");
        // Missing values default to a factor of 1 and no offset, which leave the picture at its
        // normal size and place.
        page.imgScale = floatOr(map, "img-scale", 1.0f);
        page.offset = engine::Vec2(floatOr(map, "offset-x", 0.0f), floatOr(map, "offset-y", 0.0f));
        pages.push_back(page);
        ++added;
    }
    // Keeps pageCount equal to pages.size(); the navigation checks the former and buildPage() the
    // latter.
    pageCount += added;
}

void LevelInstructionsLayer::addInstructionsForLevel(int levelId) {
    const std::string set = getLevelInstructions(levelId);
    const std::string sheet = getSheetForSet(set);
    loadSheet(sheet);
    loadedSheets.push_back(sheet);
    appendPages(engine::FileUtils::getInstance()->getValueMapFromFile(INSTRUCTIONS_FILE), set);
}

bool LevelInstructionsLayer::setup() {
    // The 1 x 1 size is a placeholder until resetLayout() stretches the shade over the visible
    // area.
    shade = engine::LayerColor::create(
        engine::Color4B(0, 0, 0, allInstructionsMode ? 0 : SHADE_OPACITY), 1.0f, 1.0f);
    panel = engine::Node::create();
    panelLayer =
        engine::LayerColor::create(engine::Color4B(35, 35, 35, PANEL_OPACITY), 1.0f, PANEL_HEIGHT);
    panel->addChild(panelLayer);
    container = engine::Sprite::create();

    const engine::ValueMap file =
        engine::FileUtils::getInstance()->getValueMapFromFile(INSTRUCTIONS_FILE);
    // Only reported here; the check for zero pages further down ends the setup.
    if (file.empty())
        std::fprintf(stderr, "%s: missing or holds no instruction sets\n", INSTRUCTIONS_FILE);
    pageIndex = 0;
    pageCount = 0;
    pages.clear();
    if (showMainPages) {
        loadSheet(MAIN_SHEET);
        loadedSheets.push_back(MAIN_SHEET);
        appendPages(file, MAIN_SET);
    }
    if (showLevelPages) {
        // The level's set is shown once: its flag is cleared as soon as it is loaded.
        engine::UserDefault* store = engine::UserDefault::getInstance();
        store->setBoolForKey(levelFlagKey(getLevelInstructions(level)), false);
        // Written out at once, so the set counts as shown even if the app ends while the pages are
        // open.
        store->flush();
        addInstructionsForLevel(level);
    }
    // Makes the factory return null. Up to here nothing has been added to the layer and no
    // listener is registered.
    if (pageCount == 0) return false;

    AppData* data = AppData::getInstance();
    // A classic scale of 0.8, for example, gives 0.8 * 1.25 = 1.
    const float scale = data->isAppClassic() ? data->getClassicScale() * kClassicFactor : 1.0f;
    container->setScale(scale);
    // Only the height is scaled, as the panel's width already comes from the visible area.
    panel->setScaleY(scale);

    // The arrows at the panel's sides and, over a game, the skip button at its top right.
    auto press = [this](engine::Ref* sender) { btnPress(sender); };
    const std::string skip = orv::AppLanguage::getInstance()->getString("tutorial-page", "SKIP");
    // The menu is not a child of the scaled container, so the scale goes into the font sizes
    // instead.
    previousButton = InterfaceUtils::getButton("<", kArrowFontSize * scale, press, PREVIOUS_TAG);
    nextButton = InterfaceUtils::getButton(">", kArrowFontSize * scale, press, NEXT_TAG);
    if (!allInstructionsMode)
        skipButton = InterfaceUtils::getButton(skip, kSkipFontSize * scale, press, SKIP_TAG);
    menu = engine::Menu::create();
    for (SimpleTextButton* button : {previousButton, nextButton, skipButton})
        if (button) menu->addChild(button);
    // Anchored at its top right corner, the button grows to the left and down when a translation
    // is longer, and its inset stays the same.
    if (skipButton) skipButton->setAnchorPoint(engine::Vec2(1.0f, 1.0f));

    // Taps on the panel and swipes anywhere; the menu's buttons take their own touches first.
    engine::EventListenerTouchOneByOne* touches = engine::EventListenerTouchOneByOne::create();
    // Returning false declines the touch, so its end is not reported either. An accepted touch
    // leaves its starting point for touchEnded().
    touches->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        if (!eventsActive()) return false;
        touchStart = touch->getLocation();
        return true;
    };
    touches->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
        touchEnded(touchStart, touch->getLocation());
    };
    addEvent(touches, LISTENER_PRIORITY);

    // The order of adding is the drawing order: the shade lowest, then the panel, the page and the
    // buttons on top.
    addChild(shade);
    addChild(panel);
    addChild(container);
    addChild(menu);
    // Lets a fade of the whole layer reach the nested nodes, which would otherwise keep their own
    // opacity.
    setCascadeOpacityEnabled(true);
    panel->setCascadeOpacityEnabled(true);
    menu->setCascadeOpacityEnabled(true);
    container->setCascadeOpacityEnabled(true);

    resetLayout();
    buildPage();
    addActiveNode(menu);
    // Comes last, so that no input arrives before the first page is built.
    activateEvents();
    return true;
}

// Recomputes each position from the current visible area and keeps no earlier values, so it can
// run again when the screen changes. Before setup() has built the container it does nothing.
void LevelInstructionsLayer::resetLayout() {
    if (!container) return;
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Vec2 centre(origin.x + visible.width * 0.5f, origin.y + visible.height * 0.5f);
    container->setPosition(centre);
    shade->setContentSize(visible);
    shade->setPosition(origin);
    panel->setPosition(centre);
    panelLayer->setContentSize(engine::Size(visible.width, PANEL_HEIGHT));
    // The panel node sits at the screen's centre, so its layer starts half a size to the left and
    // below: at a visible width of 1280 it begins at x = -640.
    panelLayer->setPosition(-0.5f * visible.width, -0.5f * PANEL_HEIGHT);
    menu->setPosition(centre);
    const float halfWidth = 0.5f * visible.width;
    const float halfHeight = 0.5f * PANEL_HEIGHT * panel->getScaleY();
    // Menu coordinates also start at the centre. With a visible width of 1280 and scale 1 the
    // arrows stand at 640 - 70 = 570 to either side.
    const float arrowX = halfWidth - kArrowInset * panel->getScaleY();
    if (previousButton) previousButton->setPosition(-arrowX, 0.0f);
    if (nextButton) nextButton->setPosition(arrowX, 0.0f);
    if (skipButton)
        skipButton->setPosition(halfWidth - kSkipInset * panel->getScaleY(),
                                halfHeight - kSkipInset * panel->getScaleY());
}

bool LevelInstructionsLayer::onPanel(const engine::Vec2& point) const {
    if (!panel) return false;
    const float halfHeight = 0.5f * PANEL_HEIGHT * panel->getScaleY();
    // The panel spans the full width, so only the vertical distance from its centre counts.
    return std::fabs(point.y - panel->getPositionY()) <= halfHeight;
}

void LevelInstructionsLayer::touchEnded(const engine::Vec2& from, const engine::Vec2& to) {
    // Events may have been switched off between the start and the end of the touch.
    if (!eventsActive()) return;
    const engine::Vec2 moved = to - from;
    // The swipe test comes first and ignores where the finger was. The sideways part must exceed
    // the vertical part, so a steep drag turns no page, and a drag too short for a swipe can still
    // count as a tap.
    if (std::fabs(moved.x) >= SWIPE_DISTANCE && std::fabs(moved.x) > std::fabs(moved.y)) {
        // The page follows the finger: a swipe to the left brings the next one in.
        orv::AppSound::getInstance()->playSound("btn-press");
        if (moved.x < 0.0f)
            gotoNext();
        else
            gotoPrevious();
        return;
    }
    // A tap on the panel steps on; a tap on the shade around it skips nothing.
    if (onPanel(from) && onPanel(to)) {
        orv::AppSound::getInstance()->playSound("btn-press");
        gotoNext();
    }
}

void LevelInstructionsLayer::buildPage() {
    // An index out of range leaves the page on screen unchanged.
    if (!container || pageIndex < 0 || pageIndex >= static_cast<std::int64_t>(pages.size())) return;
    const LevelInstructionsPageData& page = pages[static_cast<size_t>(pageIndex)];
    orv::AppLanguage* language = orv::AppLanguage::getInstance();

    // Rebuilds the page from nothing. The old dots go with the other children, so the pointer is
    // cleared before anything can use it.
    container->removeAllChildren();
    dots = nullptr;
    float y = kTextTop;
    float height = 0.0f;

    // A page without a picture, or with a frame the sheet lacks, shows its texts alone.
    engine::Sprite* image =
        page.img.empty() ? nullptr : engine::Sprite::createWithSpriteFrameName(page.img);
    // Added before the texts so that they are drawn over it. Its place is set at the end, once the
    // height of the texts is known.
    if (image) container->addChild(image);

    if (!page.title.empty()) {
        engine::Label* title = engine::Label::createWithStyle(
            language->getString("tutorial-page", page.title), pageTextStyle(kTitleFontSize));
        if (title) {
            title->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
            title->setPosition(kTextLeft, y);
            container->addChild(title);
            // Moves the top edge for the content to the title's foot; without a title the content
            // starts at kTextTop.
            y -= title->getContentSize().height;
            height += title->getContentSize().height;
        }
    }

    engine::LabelStyle contentStyle = pageTextStyle(kContentFontSize);
    // A fixed box of 1000 x 160: a translation too long for it is shrunk instead of running down
    // over the picture.
    contentStyle.dimensions = engine::Size(kContentWidth, kContentHeight);
    contentStyle.overflow = engine::LabelOverflow::Shrink;
    engine::Label* content = engine::Label::createWithStyle(
        language->getString("tutorial-page", page.content), contentStyle);
    if (content) {
        content->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
        content->setPosition(kTextLeft, y);
        container->addChild(content);
        height += content->getContentSize().height;
    }

    if (image) {
        image->setScale(kImageScale * AppData::getInstance()->assetScale * page.imgScale);
        // Moves the picture down by half the height of the texts, which take up the top. A title
        // of 40 and a content of 160 give 200, so an offset of 20 ends at 20 - 100 = -80.
        image->setPosition(page.offset.x, page.offset.y - 0.5f * height);
    }

    // The next arrow stays visible on the last page, where it ends the tutorial.
    if (previousButton) previousButton->setVisible(pageIndex > 0);
    if (pageCount > 1) {
        // One dot per page, the current one full white, centred under the page.
        dots = engine::Node::create();
        dots->setPosition(0.0f, kDotsY);
        dots->setCascadeOpacityEnabled(true);
        // Centres the row on x = 0: three pages put the dots at minus one spacing, 0 and plus one
        // spacing.
        const float first = -0.5f * DOT_SPACING * static_cast<float>(pageCount - 1);
        for (std::int64_t i = 0; i < pageCount; ++i) {
            engine::DrawNode* dot = engine::DrawNode::create();
            dot->drawDot(engine::Vec2(0.0f, 0.0f), DOT_RADIUS, engine::Color4F(1, 1, 1, 1));
            dot->setPosition(first + DOT_SPACING * static_cast<float>(i), 0.0f);
            dot->setOpacity(i == pageIndex ? 255 : OTHER_DOT_OPACITY);
            dots->addChild(dot);
        }
        container->addChild(dots);

        engine::LabelStyle counterStyle = pageTextStyle(kContentFontSize);
        counterStyle.vAlign = engine::TextVAlignment::Bottom;
        // The index counts from zero, so the first of three pages reads "1/3".
        const std::string text = std::to_string(pageIndex + 1) + "/" + std::to_string(pageCount);
        engine::Label* counter = engine::Label::createWithStyle(text, counterStyle);
        if (counter) {
            counter->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
            counter->setPosition(kTextLeft, kCounterBottom);
            container->addChild(counter);
        }
    }
}

void LevelInstructionsLayer::btnPress(engine::Ref* sender) {
    if (!eventsActive()) return;
    orv::AppSound::getInstance()->playSound("btn-press");
    auto* node = dynamic_cast<engine::Node*>(sender);
    // A sender that is not a node counts as the skip button, and so does an unknown tag, so an
    // unexpected press ends the pages.
    const int tag = node ? node->getTag() : SKIP_TAG;
    if (tag == NEXT_TAG)
        gotoNext();
    else if (tag == PREVIOUS_TAG)
        gotoPrevious();
    else
        endTutorial();
}

void LevelInstructionsLayer::gotoNext() {
    // Past the last page the pages end; the index stays on it (the end may have to wait).
    if (pageIndex + 1 >= pageCount) {
        endTutorial();
        return;
    }
    ++pageIndex;
    buildPage();
}

void LevelInstructionsLayer::gotoPrevious() {
    // Nothing happens on the first page: a swipe to the right does not wrap round to the last one.
    if (pageIndex <= 0) return;
    --pageIndex;
    buildPage();
}

void LevelInstructionsLayer::onKeyReleased(int keyCode, engine::Event* event) {
    // In the all-instructions mode the key is not consumed here, so the surrounding page can still
    // receive it.
    if (keyCode != engine::EventKeyboard::KEY_BACK || allInstructionsMode || !eventsActive())
        return;
    orv::AppSound::getInstance()->playSound("btn-press");
    endTutorial();
    // The game below starts with this release: it must not take the same key as a pause.
    if (event) event->stopPropagation();
}

// Leaves in one of two ways. Inside a tutorial page it asks that page to go through leaveAction,
// which may not happen yet; over a game it tells the game to start and animates itself out.
void LevelInstructionsLayer::endTutorial() {
    if (allInstructionsMode) {
        auto* page = dynamic_cast<orv::AppLayer*>(getParent());
        // While the tutorial page is still animating in it cannot leave yet; this layer then
        // keeps its input, so the player can end the pages again once the page is shown.
        if (!page || !page->eventsActive() || !leaveAction) return;
        // The page (and this layer in it) may leave the scene inside the call.
        engine::RefPtr<orv::AppLayer> keepPage(page);
        // The call goes through a copy, because leaving may destroy this layer and its leaveAction
        // while the function is still running.
        const std::function<void()> leave = leaveAction;
        leave();
        // Input is switched off only once the page has gone inactive; if it did not leave, the
        // player can try again.
        if (!page->eventsActive()) deactivateEvents();
        return;
    }
    // Done first so that a second tap during the exit cannot reach tutorialReady() again.
    deactivateEvents();
    RunningGame* game = AppData::getInstance()->currentGame;
    if (!game) {
        std::fprintf(stderr, "level instructions: no game to start after the pages\n");
        return;
    }
    // The game is told at the start of the exit, before the layer begins to animate out.
    game->tutorialReady();
    animateOut();
}
