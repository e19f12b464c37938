#include "interface/GameOverLayer.h"

#include <vector>

#include "data/Achievements.h"
#include "data/AppData.h"
#include "data/AppLevels.h"
#include "data/GameStatistics.h"
#include "engine/actions/EaseBackIn.h"
#include "engine/actions/MoveTo.h"
#include "engine/core/Director.h"
#include "engine/events/Event.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItemSprite.h"
#include "frame/AppScene.h"
#include "frame/RunningGame.h"
#include "frame/SafeArea.h"
#include "interface/GameOverNavigation.h"
#include "interface/GameOverScore.h"
#include "menus/DifficultyLayer.h"
#include "services/AppSound.h"

GameOverLayer* GameOverLayer::createGameOverLayer(int levelId) {
    GameOverLayer* layer = engine::createAutoreleased<GameOverLayer>();
    if (!layer) return nullptr;
    layer->levelId = levelId;
    layer->buildLayout();
    return layer;
}

GameOverLayer::GameOverLayer() {
    if (orv::AppScene* scene = orv::AppScene::getInstance()) scene->loadSprites(ICONS_SHEET);
}

GameOverLayer::~GameOverLayer() {
    if (orv::AppScene* scene = orv::AppScene::getInstance()) scene->unloadSprites(ICONS_SHEET);
}

void GameOverLayer::buildLayout() {
    root = engine::Sprite::create();
    // The best of this map at the difficulty just played.
    const std::vector<std::int64_t> stored = AppLevels::getInstance()->getHighScoreForLevel(
        levelId, DifficultyLayer::getDifficultyLevel());
    highScore = stored.empty() ? 0 : stored[0];
    // The ended game's landings and whether they made a new record, through the store's
    // current-game reference (none: 0, no record). The game wrote its result when it ended,
    // so the stored best above already counts it.
    RunningGame* game = AppData::getInstance()->currentGame;
    const GameStatistics* statistics = game ? game->getStatistics() : nullptr;
    planesLanded = statistics ? statistics->getPlanesLanded() : 0;
    newRecord = game && game->displayNewRecordMessage();
    navigationState = 0;
    tableSize = AppData::getInstance()->getTableWinSize();
    halfTableSize = engine::Size(tableSize.width * 0.5f, tableSize.height * 0.5f);

    // The dimming is one menu item over the whole table: it takes every touch that misses the
    // band's buttons, so the frozen field underneath never sees one.
    engine::LayerColor* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, DIM_OPACITY),
                                                         tableSize.width, tableSize.height);
    engine::MenuItemSprite* shield = engine::MenuItemSprite::create(
        dim, nullptr, [this](engine::Ref* sender) { doNothing(sender); });
    shield->setPosition(engine::Vec2(halfTableSize.width, halfTableSize.height));
    dimmingMenu = engine::Menu::create(shield);
    // In the root's space, not at the screen's centre: the root carries the table scale.
    dimmingMenu->setPosition(engine::Vec2(0.0f, 0.0f));

    scoreNode = GameOverScore::createGameOverScore(planesLanded, highScore, newRecord);
    scoreNode->setPosition(
        engine::Vec2(halfTableSize.width, tableSize.height * SCORE_HEIGHT_FRACTION));

    AppData::getInstance()->setTableScale(root);
    addChild(root);
    root->addChild(dimmingMenu);
    root->addChild(scoreNode);

    showGameOverLayers();
    if (newRecord) orv::AppSound::getInstance()->playSound(NEW_RECORD_SOUND);
    Achievements::getInstance()->checkAchievementsEndOfGame(
        AppLevels::getInstance()->getTotalLandingsInAllGroups());
}

void GameOverLayer::showGameOverLayers() {
    navigationHolder = engine::Layer::create();
    navigationHolder->setPosition(engine::Vec2(0.0f, 0.0f));
    root->addChild(navigationHolder);
    const RunningGame* game = AppData::getInstance()->currentGame;
    navigation = GameOverNavigation::createGameOverNavigation(game && game->canWatchLastGame());
    navigation->setPosition(
        engine::Vec2(0.0f, SafeArea::getInstance()->getSafeArea().height + BAND_OFFSET));
    navigation->setTarget(this);
    navigationHolder->addChild(navigation);
    moveGameOverScoreTo(0.0f);
    navigationState = 1;
}

void GameOverLayer::moveGameOverScoreTo(float dx) {
    if (!scoreNode) return;
    scoreNode->stopAllActions();
    scoreNode->runAction(engine::EaseBackIn::create(engine::MoveTo::create(
        SCORE_MOVE_TIME, engine::Vec2(halfTableSize.width + dx, scoreNode->getPositionY()))));
}

void GameOverLayer::leaveScene() {
    deactivateEvents();
    retain();
    autorelease();
    removeFromParent();
}

// Both buttons act on the game that is current at the time of the press; a layer built without
// a game (a test, a preview) still removes itself.
void GameOverLayer::gotoGameMenu() {
    AppData* data = AppData::getInstance();
    engine::Director::getInstance()->resume();
    leaveScene();
    if (data->currentGame) data->currentGame->leaveGame();
}

void GameOverLayer::restartGame() {
    AppData* data = AppData::getInstance();
    engine::Director::getInstance()->resume();
    leaveScene();
    if (data->currentGame) data->currentGame->retryGame();
}

void GameOverLayer::watchLastGame() {
    AppData* data = AppData::getInstance();
    engine::Director::getInstance()->resume();
    leaveScene();
    if (data->currentGame) data->currentGame->watchLastGame();
}

void GameOverLayer::onKeyReleased(int keyCode, engine::Event* event) {
    (void)event;
    if (keyCode == engine::EventKeyboard::KEY_BACK && eventsActive() && navigationState == 1)
        gotoGameMenu();
}
