/*
 * Shows a black screen with a row of ships, a title, a logo and a caption, then swaps itself for
 * the game once a countdown runs out. The factory stores the level and its file before build(),
 * which loads the sprite sheet, creates the nodes, lays them out and schedules update(). When the
 * countdown ends, update() calls startGameWhenReady(), which asks the Screens table for the game,
 * or else for a page to go back to.
 */
#include "pages/LoadingGameLayer.h"

#include <algorithm>
#include <cstdio>

#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "frame/AppScene.h"
#include "frame/Screens.h"
#include "menus/InterfaceUtils.h"
#include "pages/MeetTheFleet.h"
#include "pages/MeetTheFleetCell.h"
#include "services/AppLanguage.h"

namespace {

constexpr float kLoadingFontSize = 35.0f;
constexpr float kBackgroundSide = 100.0f;

}  // namespace

LoadingGameLayer* LoadingGameLayer::createLoadingGameLayer(int level,
                                                           const std::string& levelFile) {
    LoadingGameLayer* layer = engine::createAutoreleased<LoadingGameLayer>();
    if (!layer) return nullptr;
    layer->level = level;
    layer->levelFile = levelFile;
    return layer->build() ? layer : nullptr;
}

// The flag pairs this unload with the load in build(), so a layer that never loaded the sheet does
// not release it. It is set before build() can fail, so a half-built layer gives the sheet back
// too.
LoadingGameLayer::~LoadingGameLayer() {
    if (!sheetLoaded) return;
    if (orv::AppScene* scene = orv::AppScene::getInstance())
        scene->unloadSprites(MeetTheFleetCell::SHEET);
}

bool LoadingGameLayer::build() {
    setName(LAYER_NAME);
    orv::AppScene* scene = orv::AppScene::getInstance();
    if (scene) {
        // Must come before the sprites below, since the logo is looked up by frame name.
        scene->loadSprites(MeetTheFleetCell::SHEET);
        sheetLoaded = true;
    }
    orv::AppLanguage* language = orv::AppLanguage::getInstance();

    background =
        engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), kBackgroundSide, kBackgroundSide);
    background->setAnchorPoint(engine::Vec2(0.0f, 0.0f));

    loadingLabel = engine::Label::createWithTTF(language->getString("loading", "loading"), FONT,
                                                kLoadingFontSize);
    // A missing label fails the build, whereas a missing logo is only reported and left out; later
    // code therefore checks the logo alone for null.
    if (!loadingLabel) return false;

    logo = engine::Sprite::createWithSpriteFrameName(MeetTheFleet::LOGO_FRAME);
    if (logo)
        logo->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
    else
        std::fprintf(stderr, "%s: no frame \"%s\"; the loading layer shows no logo\n",
                     MeetTheFleetCell::SHEET, MeetTheFleet::LOGO_FRAME);
    cells = engine::Sprite::create();
    cells->setCascadeOpacityEnabled(true);
    MeetTheFleetCell::fillFleetRow(cells);

    title =
        engine::Label::createWithStyle(language->getString("meet-the-fleet-page", "MEET THE FLEET"),
                                       InterfaceUtils::getTitleStyle());
    if (!title) return false;
    title->setAnchorPoint(engine::Vec2(0.0f, 0.5f));

    addChild(background);
    addChild(cells);
    addChild(loadingLabel);
    addChild(title);
    if (logo) addChild(logo);
    setCascadeOpacityEnabled(true);
    background->setCascadeOpacityEnabled(true);
    resetLayout();
    // Scheduled last, so a build that failed earlier never starts counting.
    scheduleUpdate();
    return true;
}

void LoadingGameLayer::resetLayout() {
    orv::AppScene* scene = orv::AppScene::getInstance();
    if (!scene) return;
    const orv::AppScene::Margin margin = scene->getMargin();
    cells->setPosition(margin.center);
    loadingLabel->setPosition(margin.center.x, margin.bottom);
    title->setPosition(margin.left, margin.topEdge);
    if (logo) logo->setPosition(margin.rightEdge, margin.topEdge);
    // The square is stretched to the page: a width of 1920 gives a horizontal scale of 19.2.
    background->setScale(margin.width / kBackgroundSide, margin.height / kBackgroundSide);
    // The whole row is shown: scaled down to the visible width.
    cells->setScale(std::min(1.0f, margin.width / MeetTheFleet::FULL_ROW_WIDTH));
    background->setPosition(0.0f, 0.0f);
}

void LoadingGameLayer::update(float dt) {
    // With steps of 0.5 the tenth call brings 5.0 to exactly 0 and the eleventh starts the game.
    delay -= dt;
    // The wait is over only once the delay has fallen strictly below zero.
    if (delay < 0.0f) {
        unscheduleUpdate();
        startGameWhenReady();
    }
}

void LoadingGameLayer::startGameWhenReady() {
    // The flag is never cleared, so a second call does nothing, even when the first one found no
    // page to show.
    if (started) return;
    started = true;
    orv::AppLayer* game = Screens::make(Screens::table().game, level, levelFile);
    if (game) {
        replaceAppLayer(game);
        return;
    }
    // Back to where the map was chosen; without a map page, to the start page.
    const Screens& screens = Screens::table();
    const bool maps = static_cast<bool>(screens.mapPage);
    std::fprintf(
        stderr, "loading layer: the game of level %d (\"%s\") could not be built; back to the %s\n",
        level, levelFile.c_str(), maps ? "map page" : "start page");
    orv::AppLayer* back = maps ? Screens::make(screens.mapPage) : Screens::make(screens.startPage);
    if (!back) {
        std::fprintf(stderr, "loading layer: no page to go back to; the layer stays\n");
        return;
    }
    replaceAppLayer(back);
}
