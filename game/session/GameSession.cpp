// The in-play layer's session: start and replay, pause and resume, the back key, the end of the
// game and the game-over timer, writing the result, leaving, and the fades from and to black.
//
// [SECTION] Start and replay
// [SECTION] Pause, resume and the back key
// [SECTION] End of the game
// [SECTION] Result
// [SECTION] Stopping and clearing
// [SECTION] Leaving and the fades
#include <cstdio>

#include "data/Achievements.h"
#include "data/AppData.h"
#include "data/AppLevels.h"
#include "data/GameStatistics.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Macros.h"
#include "engine/core/Director.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/LayerColor.h"
#include "frame/AppScene.h"
#include "frame/Screens.h"
#include "interface/GameInterface.h"
#include "menus/Background.h"
#include "overlays/CollisionWarningAnimation.h"
#include "overlays/IncomingWarning.h"
#include "overlays/LandingLabel.h"
#include "services/AppSound.h"
#include "session/Game.h"
#include "session/GameController.h"
#include "world/Airport.h"
#include "world/TarmivaMotionStreak.h"

// [SECTION] Start and replay

void Game::startGame() {
    // A game of its own is recorded from here, before anything draws from the random sources;
    // a watched one plays its recording.
    if (!watching) beginRecording();
    Game::gameStatus = GAME_PLAYING;
    lives = AppData::getInstance()->getLives();
    graceTime = 0.0f;
    gameTime = 0.0;
    resultRecorded = false;
    newRecord = false;
    statistics->start(levelId);
    if (gameInterface) gameInterface->displayGameIcons(true);
    stopGameActions();
    removeIncomingWarnings();
    stopLandingMessages();
    removeDynamicObjects();
    selectablePlanes.clear();
    if (gameInterface)
        gameInterface->updatePlanesLanded(static_cast<long>(statistics->getPlanesLanded()));
    PathControl::Path::clearPathList();
    Game::GAME_SPEED_FAKTOR = 1.0;
    Game::PLANES_SPEED_FAKTOR = 1.0 * Game::LEVEL_SPEED_FAKTOR;
    Achievements::getInstance()->reset();
    Game::gameStatus = GAME_PLAYING;
    engine::Director::getInstance()->resume();
    if (gameInterface) gameInterface->reset();
    for (Airport* airport : airports) airport->reset();
    controller->start();
    orv::AppSound::getInstance()->resumeSoundsInLoop();
    cleanObjectsArray();
    removeGameTrails();
    removeLandingMessages();
    removeCollisionWarningAnimations();
    removeCrashEffects();
}

void Game::retryGame() {
    startGame();
}

// [SECTION] Pause, resume and the back key

void Game::pauseGame() {
    if (Game::gameStatus != GAME_PLAYING || leaving) return;
    if (gameInterface) gameInterface->displayGameIcons(false);
    Game::gameStatus = GAME_PAUSED;
    // Without a pause layer the game pauses with no overlay; the back key or the pause button
    // resumes it.
    orv::AppLayer* pause = Screens::make(Screens::table().pauseLayer);
    if (orv::AppScene* scene = orv::AppScene::getInstance(); scene && pause) scene->addLayer(pause);
    orv::AppSound::getInstance()->pauseSoundsInLoop();
}

void Game::resumeGame() {
    // A game that is fading out after a quit from pause stays paused to its end.
    if (Game::gameStatus != GAME_PAUSED || leaving) return;
    activateEvents();
    if (gameInterface) gameInterface->displayGameIcons(true);
    Game::gameStatus = GAME_PLAYING;
    orv::AppSound::getInstance()->resumeSoundsInLoop();
}

void Game::onKeyReleased(int keyCode, engine::Event* event) {
    (void)event;
    if (keyCode != engine::EventKeyboard::KEY_BACK || leaving) return;
    if (Game::gameStatus == GAME_PLAYING) {
        orv::AppSound::getInstance()->playSound("btn-press");
        pauseGame();
    } else if (Game::gameStatus == GAME_PAUSED) {
        orv::AppSound::getInstance()->playSound("btn-press");
        resumeGame();
    }
}

// [SECTION] End of the game

void Game::endGame() {
    // The result is kept the moment the game is lost: a window closed (or a process killed)
    // on the game-over screen loses nothing, and the best shown from now on includes it.
    updateScores();
    if (gameInterface) gameInterface->gameOver();
    Game::gameStatus = GAME_ENDED;
    orv::AppSound::getInstance()->playSound("plane-crash");
    // The scheduler's own time: the game speed does not shorten the wait.
    scheduleOnce([this](float dt) { captureScreen(dt); }, GAME_OVER_DELAY, GAME_OVER_TIMER);
    orv::AppSound::getInstance()->pauseSoundsInLoop();
}

void Game::captureScreen(float dt) {
    (void)dt;
    captureScreenCallBack(false, std::string());
}

void Game::captureScreenCallBack(bool succeeded, const std::string& fileName) {
    (void)succeeded;
    (void)fileName;
    Game::gameStatus = GAME_OVER;
    recordingReachedGameOver();
    if (gameInterface) gameInterface->displayGameIcons(false);
    showGameOverInterface();
}

void Game::showGameOverInterface() {
    orv::AppScene* scene = orv::AppScene::getInstance();
    orv::AppLayer* gameOver = Screens::make(Screens::table().gameOverLayer, levelId);
    if (scene && gameOver) {
        scene->addLayer(gameOver);
        return;
    }
    // No game-over screen to choose from: the result is kept already; play the level again.
    std::fprintf(
        stderr,
        "tarmiva: game over on level %d with %lld landed; no game-over screen, playing again\n",
        levelId, static_cast<long long>(statistics->getPlanesLanded()));
    retryGame();
}

// [SECTION] Result

void Game::updateScores() {
    if (resultRecorded) return;
    // Whether this game beats the stored best is only known before the best is stored.
    newRecord = displayNewRecordMessage();
    resultRecorded = true;
    storeNewRecord();
    Achievements::getInstance()->gameOver(levelId);
    // Flushes the store: the high score, the games played and the group's landings.
    statistics->updateParametersOnGameEnd();
}

void Game::storeNewRecord() {
    // The record of the map at the difficulty played, and with it the map's best over all.
    AppLevels::getInstance()->setHighScoreForLevel(levelId, GameController::getDifficultyLevel(),
                                                   statistics->getPlanesLanded(), 0, 0);
}

bool Game::displayNewRecordMessage() {
    // Once the result is stored the stored best is this game's own: answer for the game.
    if (resultRecorded) return newRecord;
    const RunningGame* current = AppData::getInstance()->currentGame;
    const GameStatistics* stats = current ? current->getStatistics() : statistics.get();
    const std::int64_t landed = stats ? stats->getPlanesLanded() : 0;
    const std::vector<std::int64_t> record = AppLevels::getInstance()->getHighScoreForLevel(
        levelId, GameController::getDifficultyLevel());
    const std::int64_t best = record.empty() ? 0 : record[0];
    return best > 0 && best < landed;
}

void Game::quitGame() {
    updateScores();
    leaveGame();
}

// [SECTION] Stopping and clearing

void Game::stopGameActions() {
    if (orv::AppScene* scene = orv::AppScene::getInstance()) scene->stopAllActions();
    stopAllActions();
    stopGameObjects();
    stopIncomingWarnings();
}

void Game::stopGameObjects() {
    for (const auto& object : objects) object->stop();
    for (const auto& obstacle : obstacles) obstacle->stop();
}

namespace {

// The children of `parent` that are of type T, as a copy that stays valid while they leave.
template <typename T>
std::vector<engine::RefPtr<T>> childrenOf(engine::Node* parent) {
    std::vector<engine::RefPtr<T>> found;
    if (!parent) return found;
    for (engine::Node* child : parent->getChildren())
        if (T* typed = dynamic_cast<T*>(child)) found.emplace_back(typed);
    return found;
}

}  // namespace

void Game::stopIncomingWarnings() {
    for (const auto& warning : childrenOf<IncomingWarning>(warningsNode))
        warning->stopIncomingWarning();
}

void Game::removeIncomingWarnings() {
    for (const auto& warning : childrenOf<IncomingWarning>(warningsNode))
        warning->removeIncomingWarning();
    if (warningsNode) warningsNode->removeAllChildren();
}

void Game::stopLandingMessages() {
    for (const auto& label : childrenOf<LandingLabel>(labelsNode)) label->stopAllActions();
}

void Game::removeLandingMessages() {
    for (const auto& label : childrenOf<LandingLabel>(labelsNode)) {
        label->stopAllActions();
        label->removeFromParent();
    }
}

void Game::removeGameTrails() {
    // Each trail takes itself out of orphanTrails when it is removed: walk a copy.
    const std::vector<engine::RefPtr<engine::MotionStreak>> trails = orphanTrails;
    for (auto it = trails.rbegin(); it != trails.rend(); ++it)
        static_cast<TarmivaMotionStreak*>(it->get())->removeMotionStreak();
    orphanTrails.clear();
}

void Game::stopCollisionWarningAnimations() {
    for (const auto& ring : childrenOf<CollisionWarningAnimation>(collisionWarningsNode))
        ring->stopAllActions();
}

void Game::removeCollisionWarningAnimations() {
    for (const auto& ring : childrenOf<CollisionWarningAnimation>(collisionWarningsNode)) {
        ring->stopAllActions();
        ring->removeFromParent();
    }
    // The aircraft's warning markers live here too.
    if (collisionWarningsNode) collisionWarningsNode->removeAllChildren();
}

void Game::clearGame() {
    removeDynamicObjects();
    selectablePlanes.clear();
    airports.clear();
    orv::AppSound::getInstance()->stopSoundsInLoop();
    PathControl::Path::clearPathList();
    if (gameInterface) gameInterface->reset();
}

// [SECTION] Leaving and the fades

void Game::leaveGame() {
    endWatch();
    recording.discard();
    leaving = true;
    stopGameActions();
    stopCollisionWarningAnimations();
    stopLandingMessages();
    clearGame();
    removeAppLayer();
}

void Game::animateIn() {
    stopAllActions();
    setAnimationTime(FADE_TIME, FADE_TIME);
    if (fadeLayer) fadeLayer->removeFromParent();
    fadeLayer = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255));
    addChild(fadeLayer);
    engine::Action* fade =
        engine::Sequence::create({engine::FadeOut::create(animationTimeIn),
                                  engine::CallFunc::create([this] { animateInDone(); })});
    fade->setTag(FADE_ACTION_TAG);
    fadeLayer->runAction(fade);
}

void Game::animateInDone() {
    if (fadeLayer) {
        fadeLayer->removeFromParent();
        fadeLayer = nullptr;
    }
    coverLayersBelow(true);
    layerDidAppear();
}

void Game::coverLayersBelow(bool covered) {
    orv::AppScene* scene = orv::AppScene::getInstance();
    if (!scene) return;
    orv::AppLayer* water = scene->getLayerWithName(Background::LAYER_NAME);
    if (!water) return;
    // Only a field with its ground sprite covers the screen.
    const bool ground = backgroundNode && backgroundNode->getChildrenCount() > 0;
    water->setVisible(!(covered && ground));
}

void Game::onExit() {
    coverLayersBelow(false);
    orv::AppLayer::onExit();
}

void Game::animateOut() {
    coverLayersBelow(false);
    if (fadeLayer) fadeLayer->removeFromParent();
    fadeLayer = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0));
    addChild(fadeLayer);
    engine::Action* fade =
        engine::Sequence::create({engine::FadeIn::create(animationTimeOut),
                                  engine::CallFunc::create([this] { animateOutDone(); })});
    fade->setTag(FADE_ACTION_TAG);
    fadeLayer->runAction(fade);
}

void Game::animateOutDone() {
    layerDidDisappear();
}

void Game::layerDidDisappear() {
    // The menus get their design for the window as it is now (upright or landscape), and the
    // layers under the game (the menus' water) lay themselves out for it again: the window may
    // have changed while the game covered them.
    orv::AppScene* scene = orv::AppScene::getInstance();
    if (scene) scene->layOutForMenus();
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        orv::AppLayer::SCREEN_SIZE_CHANGED);
    orv::AppLayer* startPage = scene ? Screens::make(Screens::table().startPage) : nullptr;
    if (startPage)
        scene->addLayer(startPage);
    else
        std::fprintf(stderr, "tarmiva: left level %d; no start page to return to\n", levelId);
    orv::AppLayer::layerDidDisappear();
}
