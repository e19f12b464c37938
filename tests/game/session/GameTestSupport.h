// Shared set-up of the in-play layer's tests: a fresh director on the null renderer at the
// phone design resolution, the real assets behind the fixture levels of
// tests/fixtures/game/session (a one-group level catalogue), a key-value store of the test's
// own, and helpers to build a game, put aircraft on the field, run frames and send touches and
// keys through the engine's event dispatcher.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "data/Achievements.h"
#include "data/AppData.h"
#include "data/AppLevels.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/platform/Application.h"
#include "engine/platform/InputInjector.h"
#include "engine/render/SpriteFrameCache.h"
#include "frame/AppScene.h"
#include "frame/GameApplication.h"
#include "frame/SafeArea.h"
#include "frame/Screens.h"
#include "screens/ScreenSetup.h"
#include "services/AppInformation.h"
#include "session/Game.h"
#include "tests/game/ScratchDir.h"
#include "world/Airplane.h"
#include "world/GameGlobals.h"
#include "world/PathControl.h"

namespace gametest {

// Fixture levels of tests/fixtures/game/session/levels/classic/index.xml.
enum FixtureLevel : int {
    LEVEL_ORDER = 1,     // drawing order and every level flag
    LEVEL_PLAIN = 2,     // one airport in the middle, no flags
    LEVEL_RUNWAYS = 3,   // two airports with runways of the same id
    LEVEL_NO_SPEED = 4,  // malformed levels
    LEVEL_NO_BACKGROUND = 5,
    LEVEL_NO_AIRPORTS = 6,
    LEVEL_NO_TYPE = 7,
    LEVEL_NO_TRAFFIC = 8,  // level files that build, with traffic that gives no arrivals
    LEVEL_TRAFFIC_NOT_A_DICTIONARY = 9,
    LEVEL_TRAFFIC_NO_SCHEDULE = 10,
    LEVEL_TRAFFIC_UNKNOWN_MODELS = 11,
    LEVEL_GROUPED = 12,     // a level folder with another level and traffic in "alt"
    LEVEL_TEXT_SPEED = 13,  // "levelSpeedFaktor" is the text "fast"
};

// Seconds of one test frame.
constexpr float FRAME = 1.0f / 60.0f;

inline std::string scratchDir() {
    return testsupport::scratchDir(true);
}

class GameTest : public ::testing::Test {
protected:
    // Drops the engine's singletons and points the files at the fixtures and the assets.
    static void resetEngine() {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        orv::AppScene::destroyAppScene();
        engine::Director::destroyInstance();
        engine::SpriteFrameCache::destroyInstance();
        engine::FileUtils::destroyInstance();
        useFixtureAssets();
        engine::UserDefault::setDataPath(scratchDir());
        engine::UserDefault::destroyInstance();
        // The field these tests were laid out for is framed (the step a phone with rounded
        // corners starts with); a square desktop window would start without a frame.
        engine::UserDefault::getInstance()->setIntegerForKey(
            SafeArea::VALUE_KEY, AppInformation::ROUND_SCREEN_SAFE_AREA);
        SafeArea::destroyInstance();
        GameGlobals::resetGlobals();
        PathControl::Path::clearPathList();
        ScreenSetup::install();
        // The first games of a player open with instruction pages; these tests start at once.
        Screens::table().levelInstructions = nullptr;
    }

    // The fixture levels first, then the game's assets; the catalogues read from them.
    static void useFixtureAssets() {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setAssetRoot(TARMIVA_ASSETS_DIR);
        files->setSearchPaths(
            {TARMIVA_FIXTURES_DIR "/game/session", std::string(TARMIVA_ASSETS_DIR) + "/2.0"});
        AppLevels::getInstance()->readData();
        AppData::getInstance()->loadData();
    }

    void SetUp() override {
        resetEngine();
        openView(engine::Size(960.0f, 640.0f), engine::Size(960.0f, 640.0f));
    }

    // A null-renderer window of `frame` pixels showing a new scene laid out for the phone
    // design `design` (640 points high, as wide as the window's shape makes it).
    static void openView(engine::Size frame, engine::Size design) {
        engine::View* view = engine::View::create("game test", frame, engine::BackendKind::Null);
        ASSERT_NE(view, nullptr);
        view->setDesignResolutionSize(frame.width * design.height / frame.height, design.height,
                                      engine::ResolutionPolicy::FixedHeight);
        engine::Director::getInstance()->setView(view);
        orv::AppScene* scene = orv::AppScene::createAppScene();
        scene->setDesignResolutionMobile(design);
        scene->setDesignResolutionTablet(engine::Size(2048.0f, 1536.0f));
        scene->setDesignRatio(design.width, design.height);
        engine::Director::getInstance()->runWithScene(scene);
    }

    void TearDown() override {
        if (game) {
            game->removeFromParent();
            game = nullptr;
        }
        PathControl::Path::clearPathList();
        ScreenSetup::install();
        step(0.0f);  // drains the pool
    }

    // Builds the fixture level and adds it to the scene (its fade-in runs with the frames).
    Game* start(int level) {
        game = Game::createGame(level, "");
        if (game) orv::AppScene::getInstance()->addLayer(game.get());
        return game.get();
    }

    // Puts an aircraft of `model` on `game`'s field as an arrival does, exactly at (x, y).
    static Airplane* putAircraft(Game* game, const std::string& model, float x, float y,
                                 float heading = 0.0f, int runwayId = 1, Player player = USER) {
        GameObject::IncomingObjectData data;
        data.x = x;
        data.y = y;
        data.heading = heading;
        data.planeId = model;
        data.runwayId = runwayId;
        data.player = player;
        Airplane* aircraft = game->addPlane(data);
        // An arrival starts a little outside its entry point; tests want it exactly there.
        if (aircraft) aircraft->setPosition(x, y);
        return aircraft;
    }
    Airplane* addAircraft(const std::string& model, float x, float y, float heading = 0.0f,
                          int runwayId = 1, Player player = USER) {
        return putAircraft(game.get(), model, x, y, heading, runwayId, player);
    }

    // Runs the director for `seconds` in test frames (one frame for 0).
    static void step(float seconds) {
        engine::Director* director = engine::Director::getInstance();
        int frames = seconds <= 0.0f ? 1 : static_cast<int>(seconds / FRAME + 0.5f);
        for (int i = 0; i < frames; ++i) director->step(FRAME);
    }

    // Sends one touch phase through the event dispatcher, as the platform does.
    static void touch(engine::EventTouch::EventCode code, int id, engine::Vec2 at) {
        static std::vector<engine::RefPtr<engine::Touch>> live;
        engine::Touch* t = nullptr;
        for (auto& known : live)
            if (known->getID() == id) t = known.get();
        if (code == engine::EventTouch::EventCode::Began || !t) {
            std::erase_if(
                live, [id](const engine::RefPtr<engine::Touch>& k) { return k->getID() == id; });
            t = engine::Touch::create(id, at);
            live.emplace_back(t);
        } else {
            t->setLocation(at);
        }
        engine::Director::getInstance()->getEventDispatcher()->dispatchTouches(code, {t});
        if (code == engine::EventTouch::EventCode::Ended ||
            code == engine::EventTouch::EventCode::Cancelled)
            std::erase_if(
                live, [id](const engine::RefPtr<engine::Touch>& k) { return k->getID() == id; });
    }
    static void touchBegan(int id, engine::Vec2 at) {
        touch(engine::EventTouch::EventCode::Began, id, at);
    }
    static void touchMoved(int id, engine::Vec2 at) {
        touch(engine::EventTouch::EventCode::Moved, id, at);
    }
    static void touchEnded(int id, engine::Vec2 at) {
        touch(engine::EventTouch::EventCode::Ended, id, at);
    }

    // The back key released, through the event dispatcher.
    static void backKey() {
        engine::EventKeyboard released(engine::EventKeyboard::KEY_BACK, false);
        engine::Director::getInstance()->getEventDispatcher()->dispatchEvent(&released);
    }

    engine::RefPtr<Game> game;
};

}  // namespace gametest
