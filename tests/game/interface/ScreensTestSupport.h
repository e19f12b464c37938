// Shared set-up of the pause and game-over screen tests: the interface fixture (shipped assets,
// fresh store, 960 x 640 design) with the application scene running, the shipped English
// texts, sound on, and a stand-in for the in-play layer. The stand-in is a real AppLayer in the
// scene that answers the back key as the game does (paused resumes), listens for touches at
// the game's fixed priority, and, being the running game while it exists, records what the
// screens ask of it through AppData::currentGame.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../menus/UiTestSupport.h"
#include "data/AppData.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "frame/AppLayer.h"
#include "frame/AppScene.h"
#include "frame/SafeArea.h"
#include "services/AppLanguage.h"
#include "services/AppSound.h"
#include "world/GameContext.h"
#include "world/GameGlobals.h"

namespace screenstest {

/// The in-play layer's part in the session, as far as the screens see it.
class StandInGame : public orv::AppLayer, public GameContext {
public:
    static StandInGame* create() { return engine::createAutoreleased<StandInGame>(); }

    GameStatus status = GAME_PAUSED;  // the game's status
    bool newRecord = false;           // what the game-over screen is told about the ended game
    std::vector<std::string> calls;
    int touches = 0;

    /// The game's back key: resume while paused, pause while playing.
    void onKeyReleased(int keyCode, engine::Event*) override {
        if (keyCode != engine::EventKeyboard::KEY_BACK) return;
        if (status == GAME_PAUSED)
            resumeGame();
        else if (status == GAME_PLAYING)
            status = GAME_PAUSED;
    }
    void resumeGame() override {
        if (status != GAME_PAUSED) return;
        status = GAME_PLAYING;
        calls.push_back("resumeGame");
    }
    void quitGame() override { calls.push_back("quitGame"); }
    void leaveGame() override { calls.push_back("leaveGame"); }
    void retryGame() override {
        calls.push_back("retryGame");
        status = GAME_PLAYING;
    }
    bool displayNewRecordMessage() override { return newRecord; }
    /// Whether the ended game was recorded, so that the game-over screen offers to watch it.
    bool canWatch = false;
    bool canWatchLastGame() const override { return canWatch; }
    void watchLastGame() override { calls.push_back("watchLastGame"); }
    /// Listens for touches at the game's fixed priority.
    void listen() {
        engine::EventListenerTouchAllAtOnce* listener =
            engine::EventListenerTouchAllAtOnce::create();
        listener->onTouchesBegan = [this](const std::vector<engine::Touch*>& t, engine::Event*) {
            touches += static_cast<int>(t.size());
        };
        addEvent(listener, 100);
    }
    int count(const std::string& call) const {
        int n = 0;
        for (const std::string& c : calls) n += c == call;
        return n;
    }

protected:
    StandInGame() = default;
    template <typename T, typename... A>
    friend T* engine::createAutoreleased(A&&...);
};

class ScreensFixture : public uitest::UiFixture {
public:
    /// The scene, texts and sound; with `standIn` also the stand-in game, bound to the session.
    void setUpScreens(engine::BackendKind kind = engine::BackendKind::Null, bool standIn = true) {
        setUpUi(kind);
        orv::AppScene* scene = orv::AppScene::createAppScene();
        ASSERT_TRUE(scene);
        director_->replaceScene(scene);
        step();
        scene_ = scene;
        appScene = scene;
        orv::AppLanguage::getInstance()->init();
        orv::AppSound* sound = orv::AppSound::getInstance();
        sound->setSound(true);
        sound->setMusic(true);
        SafeArea::destroyInstance();
        AppData::getInstance()->tableScale = 1.0f;
        if (!standIn) return;
        game = StandInGame::create();
        appScene->addChild(game);
        game->listen();
    }
    void tearDownScreens() {
        SafeArea::destroyInstance();
        AppData::getInstance()->tableScale = 2.4f;
        orv::AppScene::destroyAppScene();
        tearDownUi();
    }

    void backKey() {
        engine::EventKeyboard key(engine::EventKeyboard::KEY_BACK, false);
        director_->getEventDispatcher()->dispatchEvent(&key);
    }
    /// The id the next sound would get: two reads with no sound between differ by one.
    static int nextSoundId() {
        const int id = orv::AppSound::getInstance()->playSound("btn-press");
        return id;
    }
    /// Runs `action` and tells whether it played any sound.
    template <typename F>
    static bool playsSound(F&& action) {
        const int before = nextSoundId();
        action();
        const int after = nextSoundId();
        return after - before > 1;
    }
    /// With TARMIVA_SCREENS_SCREENSHOT set to a folder, writes the last frame there as
    /// <name>.png.
    void capture(const std::string& name) {
        const char* dir = std::getenv("TARMIVA_SCREENS_SCREENSHOT");
        if (!dir) return;
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(view_->getRenderer()->screenshot(std::string(dir) + "/" + name + ".png"))
            << name;
    }
    /// Whether a layer named `name` is a child of the scene.
    bool inScene(const engine::Node* layer) const {
        for (engine::Node* child : appScene->getChildren())
            if (child == layer) return true;
        return false;
    }

    orv::AppScene* appScene = nullptr;
    StandInGame* game = nullptr;  // child of the scene
};

}  // namespace screenstest
