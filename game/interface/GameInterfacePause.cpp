#include "interface/GameInterfacePause.h"

#include "data/AppData.h"
#include "engine/events/Event.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Menu.h"
#include "frame/AppScene.h"
#include "frame/RunningGame.h"
#include "interface/GameInterface.h"
#include "menus/CircularButton.h"
#include "services/AppLanguage.h"
#include "services/AppSound.h"

namespace {
constexpr const char* TITLE_FONT = "fonts/LilitaOne.ttf";

// A label in `font`, or an empty label when the font cannot be read (the layout stays whole).
engine::Label* makeLabel(const std::string& text, const char* font, float size) {
    engine::Label* label = engine::Label::createWithTTF(text, font, size);
    return label ? label : engine::Label::create();
}
}  // namespace

GameInterfacePause* GameInterfacePause::createGameInterfacePause() {
    GameInterfacePause* layer = engine::createAutoreleased<GameInterfacePause>();
    if (!layer) return nullptr;
    layer->setName(GameInterface::PAUSE_LAYER_NAME);
    layer->buildLayout();
    return layer;
}

GameInterfacePause::GameInterfacePause() {
    if (orv::AppScene* scene = orv::AppScene::getInstance()) scene->loadSprites(ICONS_SHEET);
}

GameInterfacePause::~GameInterfacePause() {
    if (orv::AppScene* scene = orv::AppScene::getInstance()) scene->unloadSprites(ICONS_SHEET);
}

void GameInterfacePause::buildLayout() {
    // Only a fade on the way out: the field underneath should not see the panel shrink.
    scaleOnAnimateOut = false;

    dimming = engine::LayerColor::create(engine::Color4B(0, 0, 0, DIM_OPACITY), DIM_SIZE, DIM_SIZE);
    dimming->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    band = engine::LayerColor::create(engine::Color4B(0, 0, 0, DIM_OPACITY), DIM_SIZE, BAND_HEIGHT);
    band->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    title = makeLabel(orv::AppLanguage::getInstance()->getString("game-interface", "paused"),
                      TITLE_FONT, TITLE_FONT_SIZE);

    auto press = [this](engine::Ref* sender) { btnPress(sender); };
    navigationButton = CircularButton::createCircularButton("navigation", press);
    navigationButton->setTag(NAVIGATION_TAG);
    musicButton = CircularButton::createCircularButton("music", press);
    musicButton->setTag(MUSIC_TAG);
    soundButton = CircularButton::createCircularButton("sound", press);
    soundButton->setTag(SOUND_TAG);
    playButton = CircularButton::createCircularButton("play", press);
    playButton->setTag(PLAY_TAG);
    orv::AppSound* sound = orv::AppSound::getInstance();
    soundButton->set(sound->getSoundStatus());
    musicButton->set(sound->getMusicStatus());

    menu = engine::Menu::create(navigationButton, musicButton, soundButton, playButton);
    menu->alignItemsHorizontally();

    root = engine::Sprite::create();
    for (engine::Node* node :
         {static_cast<engine::Node*>(root), static_cast<engine::Node*>(this),
          static_cast<engine::Node*>(menu), static_cast<engine::Node*>(dimming),
          static_cast<engine::Node*>(band)}) {
        node->setCascadeOpacityEnabled(true);
    }
    addChild(root);
    root->addChild(dimming);
    root->addChild(band);
    root->addChild(title);
    root->addChild(menu);

    AppData::getInstance()->setTableScale(root);
    addActiveNode(menu);
    resetLayout();
}

void GameInterfacePause::resetLayout() {
    orv::AppScene* scene = orv::AppScene::getInstance();
    if (!scene || !root) return;
    const orv::AppScene::Margin margin = scene->getMargin();
    const float w = margin.width;
    const float h = margin.height;
    root->setPosition(margin.center);
    title->setPosition(engine::Vec2(0.0f, TITLE_Y));
    menu->setPosition(engine::Vec2(0.0f, MENU_Y));
    dimming->setScale(w / DIM_SIZE, h / DIM_SIZE);
    dimming->setPosition(engine::Vec2(-w * 0.5f, -h * 0.5f));
    band->setScaleX(w / DIM_SIZE);
    band->setPosition(engine::Vec2(-w * 0.5f, -BAND_HEIGHT * 0.5f));
}

CircularButton* GameInterfacePause::getButton(int tag) const {
    switch (tag) {
        case MUSIC_TAG:
            return musicButton;
        case SOUND_TAG:
            return soundButton;
        case PLAY_TAG:
            return playButton;
        case NAVIGATION_TAG:
            return navigationButton;
        default:
            return nullptr;
    }
}

void GameInterfacePause::btnPress(engine::Ref* sender) {
    if (!eventsActive()) return;
    auto* button = dynamic_cast<CircularButton*>(sender);
    if (!button) return;
    orv::AppSound* sound = orv::AppSound::getInstance();
    sound->playSound("btn-press");
    // A game watched again presses what its player pressed: the toggles show the press but
    // leave the viewer's own settings as they are.
    const RunningGame* current = AppData::getInstance()->currentGame;
    if (current && current->isWatching() &&
        (button->getTag() == MUSIC_TAG || button->getTag() == SOUND_TAG)) {
        button->set(!button->getStatus());
        return;
    }
    switch (button->getTag()) {
        case MUSIC_TAG: {
            const bool on = !sound->getMusicStatus();
            sound->setMusic(on);
            button->set(on);
            break;
        }
        case SOUND_TAG: {
            const bool on = !sound->getSoundStatus();
            sound->setSound(on);
            button->set(on);
            break;
        }
        // Both act on the game that is current at the time of the press; without one the layer
        // still removes itself.
        case PLAY_TAG:
            deactivateEvents();
            removeAppLayer();
            if (RunningGame* game = AppData::getInstance()->currentGame) game->resumeGame();
            break;
        case NAVIGATION_TAG:
            deactivateEvents();
            removeAppLayer();
            if (RunningGame* game = AppData::getInstance()->currentGame) game->quitGame();
            break;
        default:
            break;
    }
}

void GameInterfacePause::onKeyReleased(int keyCode, engine::Event* event) {
    (void)event;
    if (keyCode != engine::EventKeyboard::KEY_BACK || leaving) return;
    // The game resumes on this same key whatever the layer's input. While the layer is still
    // fading in its input is off, and ignoring the key then would leave the dimmed panel over
    // a running game; once shown, input off means a button already acted.
    if (!eventsActive() && appeared) return;
    deactivateEvents();
    removeAppLayer();
}

void GameInterfacePause::layerDidAppear() {
    appeared = true;
    AppLayer::layerDidAppear();
}

void GameInterfacePause::layerWillDisappear() {
    leaving = true;
    AppLayer::layerWillDisappear();
}
