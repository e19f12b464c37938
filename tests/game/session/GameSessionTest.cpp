// The session of the in-play layer: pause, resume and the back key, replay, the game-over
// screen after a crash, writing the result, and leaving.
#include <algorithm>

#include "GameTestSupport.h"
#include "data/GameStatistics.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "frame/GameApplication.h"
#include "frame/Screens.h"
#include "interface/GameInterface.h"
#include "interface/GameOverLayer.h"
#include "interface/GameOverScore.h"
#include "overlays/GameScore.h"
#include "overlays/LandingLabel.h"
#include "screens/ScreenSetup.h"
#include "services/AppLanguage.h"
#include "services/AppSound.h"
#include "world/Airport.h"
#include "world/Runway.h"

namespace gametest {
namespace {

// A layer standing in for a screen of another module, counting how often it was made.
struct ScreenProbe {
    int made = 0;
    orv::AppLayer* make(const char* name) {
        ++made;
        orv::AppLayer* layer = orv::AppLayer::create();
        layer->setName(name);
        return layer;
    }
};

class GameSession : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Screens::table().pauseLayer = [this] { return pause.make("pause"); };
        Screens::table().gameOverLayer = [this](int) { return gameOver.make("game over"); };
        Screens::table().startPage = [this] { return startPage.make("start page"); };
        ASSERT_NE(start(LEVEL_PLAIN), nullptr);
        step(1.1f);  // the fade-in
    }

    // Lets the grace frame pass and crashes two aircraft of the player into each other.
    void crash() {
        game->update(FRAME);
        addAircraft("airliner-medium", 200.0f, 500.0f);
        addAircraft("airliner-medium", 205.0f, 500.0f, 3.1415927f);
        game->update(FRAME);
    }

    ScreenProbe pause, gameOver, startPage;
};

TEST_F(GameSession, TheFadeInEndsWithTheFieldUncoveredAndTheInputOn) {
    EXPECT_EQ(game->fadeLayer, nullptr);
    EXPECT_TRUE(game->eventsActive());
    EXPECT_EQ(Game::gameStatus, GAME_PLAYING);
}

TEST_F(GameSession, TheBackKeyPausesAndThenResumesAndPauseOutsidePlayDoesNothing) {
    backKey();
    EXPECT_EQ(Game::gameStatus, GAME_PAUSED);
    EXPECT_EQ(pause.made, 1);
    game->pauseGame();  // a second request (the application going to the background)
    EXPECT_EQ(pause.made, 1);
    backKey();
    EXPECT_EQ(Game::gameStatus, GAME_PLAYING);
    game->resumeGame();
    EXPECT_EQ(Game::gameStatus, GAME_PLAYING);
    // While paused the frame does nothing.
    game->pauseGame();
    const double clock = game->gameTime;
    game->update(FRAME);
    EXPECT_DOUBLE_EQ(game->gameTime, clock);
}

TEST_F(GameSession, GoingToTheBackgroundPausesAPlayingGameOnlyAndTheForegroundKeepsItPaused) {
    GameApplication application;
    application.applicationDidEnterBackground();
    EXPECT_EQ(Game::gameStatus, GAME_PAUSED);
    EXPECT_EQ(pause.made, 1);
    application.applicationWillEnterForeground();
    EXPECT_EQ(Game::gameStatus, GAME_PAUSED);
    application.applicationDidEnterBackground();  // already paused: no second pause layer
    application.applicationWillEnterForeground();
    EXPECT_EQ(pause.made, 1);

    // While the game is ending, the background does not pause it, and the game-over screen
    // comes once the engine runs again.
    backKey();
    ASSERT_EQ(Game::gameStatus, GAME_PLAYING);
    crash();
    ASSERT_EQ(Game::gameStatus, GAME_ENDED);
    application.applicationDidEnterBackground();
    EXPECT_EQ(Game::gameStatus, GAME_ENDED);
    EXPECT_EQ(pause.made, 1);
    application.applicationWillEnterForeground();
    step(3.1f);
    EXPECT_EQ(Game::gameStatus, GAME_OVER);
    EXPECT_EQ(gameOver.made, 1);
}

TEST_F(GameSession, WhenNoPauseScreenCanBeMadeTheGameStillPausesAndResumes) {
    Screens::table().pauseLayer = []() -> orv::AppLayer* { return nullptr; };
    backKey();
    EXPECT_EQ(Game::gameStatus, GAME_PAUSED);
    backKey();
    EXPECT_EQ(Game::gameStatus, GAME_PLAYING);
}

TEST_F(GameSession, TheGameOverScreenComesThreeSecondsAfterTheCrashAtEitherSpeed) {
    for (double speed : {1.0, 2.0}) {
        game->startGame();
        Game::GAME_SPEED_FAKTOR = speed;
        Game::PLANES_SPEED_FAKTOR = speed;
        const int shown = gameOver.made;
        crash();
        ASSERT_EQ(Game::gameStatus, GAME_ENDED) << speed;
        backKey();  // does nothing while the game is ending
        EXPECT_EQ(Game::gameStatus, GAME_ENDED);
        step(2.9f);
        EXPECT_EQ(Game::gameStatus, GAME_ENDED) << speed;
        EXPECT_EQ(gameOver.made, shown) << speed;
        step(0.15f);
        EXPECT_EQ(Game::gameStatus, GAME_OVER) << speed;
        EXPECT_EQ(gameOver.made, shown + 1) << speed;
    }
}

TEST_F(GameSession, ReplayClearsEverythingOfTheGameButKeepsTheLevel) {
    const size_t decorations = game->decorations.size();
    const size_t obstacles = game->obstacles.size();
    Airplane* plane = addAircraft("airliner-medium", 300.0f, 300.0f);
    ASSERT_NE(plane, nullptr);
    touchBegan(0, engine::Vec2(300.0f, 300.0f));
    touchMoved(0, engine::Vec2(360.0f, 300.0f));
    game->labelsNode->addChild(LandingLabel::createLandingLabel(engine::Vec2(300.0f, 300.0f), -1));
    game->warningsNode->addChild(engine::Node::create());
    game->collisionWarningsNode->addChild(engine::Node::create());
    Runway* runway = game->getRunwayWithId(1);
    ASSERT_NE(runway, nullptr);
    runway->open = false;
    game->statistics->planesLanded = 3;
    crash();
    step(3.2f);
    ASSERT_EQ(Game::gameStatus, GAME_OVER);

    game->retryGame();
    EXPECT_EQ(Game::gameStatus, GAME_PLAYING);
    EXPECT_EQ(game->lives, 1);
    EXPECT_DOUBLE_EQ(game->gameTime, 0.0);
    EXPECT_TRUE(game->objects.empty());
    EXPECT_TRUE(game->selectablePlanes.empty());
    EXPECT_EQ(PathControl::Path::size(), 0);
    EXPECT_EQ(game->labelsNode->getChildrenCount(), 0u);
    EXPECT_EQ(game->warningsNode->getChildrenCount(), 0u);
    EXPECT_EQ(game->collisionWarningsNode->getChildrenCount(), 0u);
    EXPECT_EQ(game->cruisingPlanesNode->getChildrenCount(), 0u);
    EXPECT_EQ(game->getStatistics()->getPlanesLanded(), 0);
    EXPECT_TRUE(runway->isOpen());
    EXPECT_EQ(game->decorations.size(), decorations);
    EXPECT_EQ(game->obstacles.size(), obstacles);
    EXPECT_EQ(game->airports.size(), 1u);
    EXPECT_DOUBLE_EQ(Game::GAME_SPEED_FAKTOR, 1.0);
}

TEST_F(GameSession, QuittingFromPauseWritesTheHighScoreAndFadesBackToTheStartPage) {
    const int level = game->getLevelId();
    game->statistics->planesLanded = 7;
    game->pauseGame();
    game->quitGame();
    EXPECT_EQ(AppLevels::getInstance()->getHighScoreForLevel(level)[0], 7);
    EXPECT_NE(game->fadeLayer, nullptr);
    step(0.5f);
    EXPECT_EQ(startPage.made, 0);  // still fading to black
    step(0.6f);
    EXPECT_EQ(startPage.made, 1);
    EXPECT_EQ(orv::AppScene::getInstance()->getLayerWithName(Game::LAYER_NAME), nullptr);
}

TEST_F(GameSession, ANewRecordNeedsAStoredHighScoreThatThisGameBeats) {
    const int level = game->getLevelId();
    game->statistics->planesLanded = 4;
    EXPECT_FALSE(game->displayNewRecordMessage());  // no stored score yet
    AppLevels::getInstance()->setHighScoreForLevel(level, 2, 0, 0);
    EXPECT_TRUE(game->displayNewRecordMessage());
    game->updateScores();
    // Stored, and still this game's record: the game-over screen asks after the store.
    EXPECT_TRUE(game->displayNewRecordMessage());
    EXPECT_EQ(AppLevels::getInstance()->getHighScoreForLevel(level)[0], 4);
    // The next game on the layer starts without one.
    game->startGame();
    game->statistics->planesLanded = 4;
    EXPECT_FALSE(game->displayNewRecordMessage());
}

TEST_F(GameSession, TheResultIsWrittenAndFlushedOnceTheMomentTheGameEnds) {
    const int level = game->getLevelId();
    const int group = AppLevels::getInstance()->getLevelGroupId(level);
    const std::int64_t landedBefore = AppLevels::getInstance()->getPlanesLandedForGroup(group);
    AppLevels::getInstance()->setHighScoreForLevel(level, 5, 0, 0);
    // What a fresh process would read from the store's file.
    auto onDisk = [] {
        engine::UserDefault::destroyInstance();
        return engine::UserDefault::getInstance();
    };
    struct Round {
        std::int64_t landed;
        std::int64_t best;        // stored after the game
        const char* gamesPlayed;  // stored after the game
        bool newRecord;
    } rounds[] = {{6, 6, "1", true}, {2, 6, "2", false}, {6, 6, "3", false}};
    std::int64_t landedInAll = landedBefore;
    for (const Round& r : rounds) {
        game->startGame();
        game->statistics->planesLanded = r.landed;
        crash();
        ASSERT_EQ(Game::gameStatus, GAME_ENDED);
        // Kept at the crash, before any screen: the window may close right now.
        landedInAll += r.landed;
        engine::UserDefault* store = onDisk();
        EXPECT_EQ(store->getStringForKey("high-score-level-2", "0,0,0"),
                  std::to_string(r.best) + ",0,0")
            << r.landed;
        EXPECT_EQ(store->getStringForKey("totalGamesPlayed", "0"), r.gamesPlayed) << r.landed;
        EXPECT_EQ(AppLevels::getInstance()->getPlanesLandedForGroup(group), landedInAll);
        EXPECT_EQ(game->displayNewRecordMessage(), r.newRecord) << r.landed;
        // The game-over screen, replay, home or quit write nothing more.
        step(3.2f);
        ASSERT_EQ(Game::gameStatus, GAME_OVER);
        game->updateScores();
        game->quitGame();
        store = onDisk();
        EXPECT_EQ(store->getStringForKey("totalGamesPlayed", "0"), r.gamesPlayed) << r.landed;
        EXPECT_EQ(AppLevels::getInstance()->getPlanesLandedForGroup(group), landedInAll);
        // quitGame() left the layer: bring a fresh one for the next round.
        step(1.1f);
        ASSERT_NE(start(LEVEL_PLAIN), nullptr);
        step(1.1f);
    }
}

TEST_F(GameSession, TheBackKeyDoesNothingWhileAGameLeavesAndTheNextGameStartsClean) {
    backKey();
    ASSERT_EQ(Game::gameStatus, GAME_PAUSED);
    game->quitGame();
    const double clock = game->gameTime;
    // Fading to black: the back key neither resumes the leaving game nor pauses it again.
    backKey();
    step(0.3f);
    backKey();
    EXPECT_EQ(Game::gameStatus, GAME_PAUSED);
    EXPECT_EQ(pause.made, 1);
    EXPECT_DOUBLE_EQ(game->gameTime, clock);
    step(0.8f);
    ASSERT_EQ(startPage.made, 1);
    game = nullptr;
    step(0.0f);

    // The next game shows its instruction pages first: it has not started, and the back key
    // over them neither "resumes" it nor pauses it.
    Screens::table().levelInstructions = [](int) -> engine::Node* {
        return engine::Node::create();
    };
    ASSERT_NE(start(LEVEL_PLAIN), nullptr);
    step(1.1f);
    EXPECT_EQ(Game::gameStatus, GAME_NOT_STARTED);
    backKey();
    backKey();
    EXPECT_EQ(Game::gameStatus, GAME_NOT_STARTED);
    EXPECT_EQ(pause.made, 1);
    game->update(FRAME);
    EXPECT_DOUBLE_EQ(game->gameTime, 0.0);
    game->tutorialReady();
    EXPECT_EQ(Game::gameStatus, GAME_PLAYING);
}

TEST_F(GameSession, LeavingWhenNoStartPageCanBeMadeEmptiesTheSceneAndSaysSo) {
    Screens::table().startPage = []() -> orv::AppLayer* { return nullptr; };
    testing::internal::CaptureStderr();
    game->leaveGame();
    step(1.1f);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("no start page"), std::string::npos) << err;
    EXPECT_EQ(orv::AppScene::getInstance()->getLayerWithName(Game::LAYER_NAME), nullptr);
}

// The game's own pause and game-over screens over a real game.
class GameScreensOverAGame : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_NE(start(LEVEL_PLAIN), nullptr);
        step(1.1f);
    }
    static orv::AppLayer* shown(const std::string& name) {
        return orv::AppScene::getInstance()->getLayerWithName(name);
    }
};

TEST_F(GameScreensOverAGame, TheBackKeyShowsThePauseScreenAndASecondOneResumesAndTakesItAway) {
    backKey();
    EXPECT_EQ(Game::gameStatus, GAME_PAUSED);
    ASSERT_NE(shown(GameInterface::PAUSE_LAYER_NAME), nullptr);
    step(0.6f);  // the pause screen is in
    backKey();
    EXPECT_EQ(Game::gameStatus, GAME_PLAYING);
    step(0.6f);
    EXPECT_EQ(shown(GameInterface::PAUSE_LAYER_NAME), nullptr);
}

TEST_F(GameScreensOverAGame, QuittingFromThePauseScreenWritesTheResultAndLeaves) {
    game->statistics->planesLanded = 5;
    game->pauseGame();
    step(0.6f);
    ASSERT_NE(AppData::getInstance()->currentGame, nullptr);
    AppData::getInstance()->currentGame->quitGame();
    EXPECT_EQ(AppLevels::getInstance()->getHighScoreForLevel(game->getLevelId())[0], 5);
    step(1.2f);
    EXPECT_EQ(shown(Game::LAYER_NAME), nullptr);
}

TEST_F(GameScreensOverAGame, TheGameOverScreenFollowsTheCrashAndItsReplayStartsAgain) {
    game->update(FRAME);
    addAircraft("airliner-medium", 200.0f, 500.0f);
    addAircraft("airliner-medium", 205.0f, 500.0f);
    game->statistics->planesLanded = 2;
    game->update(FRAME);
    ASSERT_EQ(Game::gameStatus, GAME_ENDED);
    step(3.1f);
    ASSERT_EQ(Game::gameStatus, GAME_OVER);
    GameOverLayer* over = nullptr;
    for (engine::Node* child : orv::AppScene::getInstance()->getChildren())
        if (auto* layer = dynamic_cast<GameOverLayer*>(child)) over = layer;
    ASSERT_NE(over, nullptr);
    over->restartGame();
    EXPECT_EQ(Game::gameStatus, GAME_PLAYING);
    EXPECT_EQ(AppLevels::getInstance()->getHighScoreForLevel(game->getLevelId())[0], 2);
    EXPECT_TRUE(game->objects.empty());
}

TEST_F(GameScreensOverAGame, TheGameOverScreenCountsThisGameInItsBestAndAnnouncesANewRecord) {
    orv::AppLanguage::getInstance()->init();
    orv::AppSound* sound = orv::AppSound::getInstance();
    ASSERT_GE(sound->playSound("btn-press"), 0) << "no audio device";
    struct Case {
        std::int64_t stored;  // best before the game
        std::int64_t landed;
        const char* best;  // the screen's high-score line
        bool newRecord;
    } cases[] = {
        {0, 3, "BEST: 3", false},  // a first score is no record broken
        {2, 5, "BEST: 5", true},
        {9, 4, "BEST: 9", false},
        {5, 5, "BEST: 5", false},
    };
    const std::string key = AppLevels::highScoreKey(game->getLevelId());
    for (const Case& c : cases) {
        // The best as a store from before the records per difficulty holds it: the level's one
        // triple, shown under every difficulty.
        engine::UserDefault* store = engine::UserDefault::getInstance();
        store->setStringForKey(key, std::to_string(c.stored) + ",0,0");
        for (int d = 0; d < AppLevels::DIFFICULTIES; ++d)
            store->deleteValueForKey(AppLevels::highScoreKey(game->getLevelId(), d));
        game->startGame();
        game->update(FRAME);
        addAircraft("airliner-medium", 200.0f, 500.0f);
        addAircraft("airliner-medium", 205.0f, 500.0f);
        game->statistics->planesLanded = c.landed;
        game->update(FRAME);
        ASSERT_EQ(Game::gameStatus, GAME_ENDED);
        // The screen is built 3 s later; what it plays is the only sound then.
        step(2.9f);
        ASSERT_EQ(Game::gameStatus, GAME_ENDED);
        const int before = sound->playSound("btn-press");
        step(0.2f);
        const int after = sound->playSound("btn-press");
        ASSERT_EQ(Game::gameStatus, GAME_OVER);
        GameOverLayer* over = nullptr;
        for (engine::Node* child : orv::AppScene::getInstance()->getChildren())
            if (auto* layer = dynamic_cast<GameOverLayer*>(child)) over = layer;
        ASSERT_NE(over, nullptr);
        GameOverScore* score = over->getScoreNode();
        EXPECT_EQ(score->getScore()->getString(), "LANDED: " + std::to_string(c.landed));
        EXPECT_EQ(score->getHighScore()->getString(), c.best) << c.stored << " " << c.landed;
        // The in-play best panel under the screen says the same.
        ASSERT_NE(game->gameInterface, nullptr);
        EXPECT_EQ(game->gameInterface->getTopScorePanel()->getValues()[0],
                  std::max(c.stored, c.landed));
        EXPECT_EQ(over->isNewRecord(), c.newRecord) << c.stored << " " << c.landed;
        ASSERT_EQ(score->getNewRecord() != nullptr, c.newRecord);
        if (c.newRecord) {
            EXPECT_EQ(score->getNewRecord()->getString(), "NEW RECORD!");
        }
        EXPECT_EQ(after - before > 1, c.newRecord) << "the new-record sound";
        over->restartGame();
    }
}

}  // namespace
}  // namespace gametest
