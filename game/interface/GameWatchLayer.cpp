#include "interface/GameWatchLayer.h"

#include "data/AppData.h"
#include "engine/core/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/platform/InputEvent.h"
#include "engine/scene/Label.h"
#include "engine/widgets/Menu.h"
#include "frame/AppScene.h"
#include "frame/RunningGame.h"
#include "menus/CircularButton.h"
#include "services/AppLanguage.h"
#include "services/AppSound.h"

namespace {

constexpr const char* kSection = "watch";

engine::Label* makeLabel(const std::string& text, float size) {
    engine::Label* label = engine::Label::createWithTTF(text, GameWatchLayer::FONT, size);
    if (!label) label = engine::Label::create();
    label->enableOutline(engine::Color4B(0, 0, 0, 255), 3);
    return label;
}

}  // namespace

GameWatchLayer* GameWatchLayer::createGameWatchLayer() {
    return engine::createAutoreleased<GameWatchLayer>();
}

GameWatchLayer::GameWatchLayer() {
    if (orv::AppScene* scene = orv::AppScene::getInstance()) scene->loadSprites(ICONS_SHEET);
}

GameWatchLayer::~GameWatchLayer() {
    if (orv::AppScene* scene = orv::AppScene::getInstance()) scene->unloadSprites(ICONS_SHEET);
}

bool GameWatchLayer::init() {
    if (!orv::AppLayer::init()) return false;
    setName(LAYER_NAME);
    // It stands over the game at once: a caption does not zoom in.
    setAnimationTime(0.0f);
    const orv::AppLanguage* language = orv::AppLanguage::getInstance();
    caption = makeLabel(language->getString(kSection, "replay"), CAPTION_SIZE);
    caption->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
    addChild(caption);

    skipButton =
        CircularButton::createCircularButton(SKIP_ICON, [this](engine::Ref*) { skipPressed(); });
    skipButton->setTag(SKIP_TAG);
    skipButton->setScale(SKIP_SCALE);
    skipLabel = makeLabel(language->getString(kSection, "skip"), CAPTION_SIZE);
    addSkipTitle();
    menu = engine::Menu::create(skipButton);
    // The dispatcher carries the watched game's touches: the menu hears only the viewer's,
    // from userTouch.
    engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(menu);
    addChild(menu);
    resetLayout();
    return true;
}

void GameWatchLayer::addSkipTitle() {
    // The title is a part of the button, as a title is on any of the game's round buttons: the
    // button's area runs on from the icon over the title, so a finger on the word presses the
    // button (and lights its icon) as one on the icon does. It keeps the caption's look: the
    // button's scale is undone on it, and it stands a gap right of the icon, in the button's
    // own (unscaled) space.
    const float unscale = 1.0f / SKIP_SCALE;
    const engine::Size button = skipButton->getContentSize();
    const engine::Size title = skipLabel->getContentSize();
    const float left = button.width + CENTRE_GAP * unscale;
    skipLabel->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    skipLabel->setScale(unscale);
    skipLabel->setPosition(engine::Vec2(left, button.height * 0.5f));
    skipButton->addChild(skipLabel);
    const float width = left + (title.width + CircularButton::ICON_MARGIN) * unscale;
    // The icon's centre stays the button's anchor.
    const float iconCentre = skipButton->getAnchorPoint().x * button.width;
    skipButton->setContentSize(engine::Size(width, button.height));
    skipButton->setAnchorPoint(engine::Vec2(iconCentre / width, 0.5f));
}

void GameWatchLayer::resetLayout() {
    if (!caption || !menu || !skipButton || !skipLabel) return;
    const engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    const float centreX = origin.x + visible.width * 0.5f;
    const float y = origin.y + visible.height - TOP_OFFSET;
    caption->setPosition(engine::Vec2(centreX - CENTRE_GAP, y));
    // The menu's own origin is its position: the button's icon stands right of the centre, its
    // title beyond it. The button's anchor is the icon's centre.
    const float iconLeftHalf =
        skipButton->getContentSize().width * skipButton->getAnchorPoint().x * SKIP_SCALE;
    menu->setPosition(engine::Vec2(0.0f, 0.0f));
    skipButton->setPosition(engine::Vec2(centreX + CENTRE_GAP + iconLeftHalf, y));
}

void GameWatchLayer::userTouch(const engine::InputEvent& event) {
    using Kind = engine::InputEvent::Kind;
    if (event.kind == Kind::TouchBegan) {
        if (touch) return;  // the menu follows one touch at a time
        engine::RefPtr<engine::Touch> begun = engine::Touch::create(event.code, event.point);
        if (menu->onTouchBegan(begun.get(), nullptr)) touch = begun;
        return;
    }
    if (!touch || touch->getID() != event.code) return;
    // The touch is released before the menu hears its end: the end may skip, and so end the
    // watch and this layer.
    const engine::RefPtr<engine::Touch> followed = touch;
    const engine::RefPtr<engine::Menu> keep = menu;
    followed->setLocation(event.point);
    switch (event.kind) {
        case Kind::TouchMoved:
            menu->onTouchMoved(followed.get(), nullptr);
            return;
        case Kind::TouchEnded:
            touch = nullptr;
            menu->onTouchEnded(followed.get(), nullptr);
            return;
        case Kind::TouchCancelled:
            touch = nullptr;
            menu->onTouchCancelled(followed.get(), nullptr);
            return;
        default:
            return;
    }
}

void GameWatchLayer::skipPressed() {
    if (skipped) return;
    orv::AppSound::getInstance()->playSound("btn-press");
    if (RunningGame* game = AppData::getInstance()->currentGame) game->skipWatch();
    showSkipping();
}

void GameWatchLayer::showSkipping() {
    if (skipped) return;
    skipped = true;
    caption->setString(orv::AppLanguage::getInstance()->getString(kSection, "skipping"));
    // The title fades with the button (opacity cascades to it).
    skipButton->setOpacity(SKIPPED_OPACITY);
    skipButton->setEnabled(false);
}
