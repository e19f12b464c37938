/*
 * Runs the launch sequence. update() counts the time down and, once it has run out, the shared
 * assets are loaded, the menu background is added and the start page is made and swapped in, in
 * that order and within one call. The two static helpers use no splash state, so a launch that
 * skips the splash can call them too.
 */
#include "menus/SplashScreen.h"

#include "data/AppData.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/EaseIn.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "frame/AppScene.h"
#include "frame/Screens.h"
#include "menus/Background.h"
#include "services/AppLanguage.h"
#include "services/AppSound.h"

namespace {

// The sheets every screen draws from, loaded once for the whole process.
constexpr const char* kSharedSheets[] = {"sprites.plist", "game-interface/game-interface.plist",
                                         "safe-area.plist"};
// The background goes below every page.
constexpr int kBackgroundZ = -1;

}  // namespace

SplashScreen::SplashScreen() {
    // Loaded in the constructor so that the sheet is there before setup() sets the logo's frame.
    orv::AppScene::getInstance()->loadSprites(SHEET);
}

SplashScreen::~SplashScreen() {
    // The scene may already be gone when the splash is destroyed, hence the test.
    if (orv::AppScene* scene = orv::AppScene::getInstance()) scene->unloadSprites(SHEET);
}

SplashScreen* SplashScreen::createSplashScreen() {
    SplashScreen* splash = engine::createAutoreleased<SplashScreen>();
    if (!splash) return nullptr;
    splash->setName(LAYER_NAME);
    splash->setup();
    return splash;
}

void SplashScreen::setup() {
    countdown = splashTime;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    background = engine::LayerColor::create(BACKGROUND_COLOR, visible.width, visible.height);
    logo = engine::Sprite::create();
    logo->setSpriteFrame(LOGO_FRAME);
    logo->setPosition(orv::AppScene::getInstance()->getMargin().center);
    // Starts clear, so the logo is not seen at full strength before the fade's first step.
    logo->setOpacity(0);
    logo->runAction(engine::FadeIn::create(LOGO_FADE_TIME));
    addChild(background);
    addChild(logo);
    scheduleUpdate();
}

void SplashScreen::animateIn() {
    AppLayer::animateIn();
    orv::AppSound::createAppSound();
}

void SplashScreen::animateOut() {
    // An in-animation still under way would compete with the fade-out for the same node.
    if (animationTimeIn > 0.0f) {
        stopActionByTag(animationInFadeTag);
        stopActionByTag(animationInScaleTag);
    }
    // An ease rate of 1 leaves the fade linear. The callback stands last in the sequence, so
    // animateOutDone() waits for the fade to finish.
    runAction(engine::Sequence::create(
        {engine::EaseIn::create(engine::FadeOut::create(animationTimeOut), 1.0f),
         engine::CallFunc::create([this] { animateOutDone(); })}));
}

void SplashScreen::update(float dt) {
    countdown -= dt;
    if (countdown < 0.0f) splashScreenReady();
}

void SplashScreen::splashScreenReady() {
    // Stopped first: another update would find the countdown still below 0 and load everything
    // again.
    unscheduleUpdate();
    initializeGameAssets_2();
    closeSplashScreen();
}

void SplashScreen::initializeGameAssets_2() {
    loadSharedAssets();
}

void SplashScreen::closeSplashScreen() {
    addMenuBackground();
    // make() can give null; the splash then stays on screen with its countdown already stopped.
    if (orv::AppLayer* start = Screens::make(Screens::table().startPage))
        replaceAppLayer(start);
    else
        Screens::reportMissing("splash screen", "start page");
}

void SplashScreen::loadSharedAssets() {
    orv::AppLanguage::getInstance()->init();
    AppData::getInstance()->loadData();
    if (orv::AppScene* scene = orv::AppScene::getInstance())
        for (const char* sheet : kSharedSheets) scene->loadSprites(sheet);
}

void SplashScreen::addMenuBackground() {
    if (orv::AppScene* scene = orv::AppScene::getInstance())
        scene->addLayer(Background::createBackground(), kBackgroundZ);
}
