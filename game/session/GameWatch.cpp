// The in-play layer's recording of the game in progress, and watching the last game again.
//
// Every game is recorded while it is played (GameRecording): where it started from, the user's
// input and the frame times, up to its game over. From the game-over screen the game can be
// watched: the layer goes back to that start (the random sources, the next object id, the
// airports' headings), starts the game again as a replay does, and the application's input
// player (RecordingPlayer) hands the recorded input in before the same updates with the same
// frame times, two steps a shown frame. The game plays itself out as it did, to the same
// landings and the same crash, and reaches its game over again; then the game-over screen comes
// back. A watched game writes no result: it was written when the game ended.
//
// [SECTION] Recording
// [SECTION] Watching
// [SECTION] The viewer's input
#include <cstdio>

#include "engine/core/Director.h"
#include "engine/events/Event.h"
#include "engine/platform/Application.h"
#include "frame/AppScene.h"
#include "frame/Screens.h"
#include "interface/GameWatchLayer.h"
#include "services/AppSound.h"
#include "session/Game.h"
#include "world/Airport.h"

// [SECTION] Recording

void Game::beginRecording() {
    engine::Application* app = engine::Application::getInstance();
    if (recorderId == 0)
        recorderId = app->addInputRecorder(
            [this](const engine::InputEvent& event) { recording.input(event); });
    recording.begin();
    GameRecording::Start& start = recording.start();
    start.random = engine::saveRandomState();
    start.nextObjectId = GameObject::OBJECT_ID;
    start.airportHeadings.clear();
    for (const Airport* airport : airports) start.airportHeadings.push_back(airport->heading);
    start.controller.reset();
    if (controller) start.controller.emplace(*controller);
}

void Game::noteFrameForWatch(float dt) {
    if (!watching) {
        recording.frame(dt);
        return;
    }
    watchPlayer.frameDone();
    if (!watchPlayer.isPastEnd()) return;
    // The game went on past the end of its recording: it did not play as it was played.
    // Back to the game-over screen as it stands.
    std::fprintf(stderr,
                 "tarmiva: the watched game on level %d went on past its recording (%lld frames); "
                 "it ends here\n",
                 levelId, static_cast<long long>(recording.getFrames()));
    unschedule(GAME_OVER_TIMER);
    captureScreenCallBack(false, std::string());
}

void Game::recordingReachedGameOver() {
    if (watching)
        endWatch();
    else
        recording.end();
}

// [SECTION] Watching

bool Game::canWatchLastGame() const {
    return !watching && recording.isComplete() &&
           recording.start().airportHeadings.size() == airports.size();
}

void Game::watchLastGame() {
    if (!canWatchLastGame()) return;
    // The user's touches in progress end here; from now on the input is the recording's.
    engine::Application::getInstance()->setInputPlayer(&watchPlayer);
    watching = true;
    skipping = false;

    // Back to where the game started.
    const GameRecording::Start& start = recording.start();
    engine::restoreRandomState(start.random);
    GameObject::OBJECT_ID = start.nextObjectId;
    for (std::size_t i = 0; i < airports.size(); ++i)
        airports[i]->setHeading(start.airportHeadings[i]);
    if (controller && start.controller) *controller = *start.controller;

    // The game starts again as a replay starts it; its result stays the one written.
    const bool wasNewRecord = newRecord;
    startGame();
    resultRecorded = true;
    newRecord = wasNewRecord;

    watchPlayer.start(recording);
    watchPlayer.setStepsPerFrame(WATCH_STEPS_PER_FRAME);
    watchPlayer.onUserInput = [this](const engine::InputEvent& event) { watchUserInput(event); };
    orv::AppLayer* layer = Screens::make(Screens::table().watchLayer);
    if (orv::AppScene* scene = orv::AppScene::getInstance(); scene && layer) {
        watchLayer = layer;
        scene->addLayer(layer);
    }
}

void Game::skipWatch() {
    if (!watching || skipping) return;
    skipping = true;
    watchPlayer.setStepsPerFrame(SKIP_STEPS_PER_FRAME);
    orv::AppSound::getInstance()->setEffectsHeld(true);
    if (auto* layer = dynamic_cast<GameWatchLayer*>(watchLayer.get())) layer->showSkipping();
}

void Game::endWatch() {
    if (!watching) return;
    watching = false;
    engine::Application* app = engine::Application::getInstance();
    if (app->getInputPlayer() == &watchPlayer) app->setInputPlayer(nullptr);
    watchPlayer.onUserInput = nullptr;
    if (skipping) orv::AppSound::getInstance()->setEffectsHeld(false);
    skipping = false;
    if (watchLayer) {
        const engine::RefPtr<orv::AppLayer> layer = std::move(watchLayer);
        layer->removeFromParent();
    }
}

// [SECTION] The viewer's input

void Game::watchUserInput(const engine::InputEvent& event) {
    using Kind = engine::InputEvent::Kind;
    switch (event.kind) {
        case Kind::Background:
            // Nothing moves while nobody looks; the sound stops too.
            if (watchPlayer.isHeld()) break;
            watchPlayer.setHeld(true);
            orv::AppSound::getInstance()->pauseAllAudio();
            break;
        case Kind::Foreground:
            if (!watchPlayer.isHeld()) break;
            watchPlayer.setHeld(false);
            orv::AppSound::getInstance()->resumeAllAudio();
            break;
        case Kind::KeyReleased:
            if (event.code == engine::EventKeyboard::KEY_BACK) skipWatch();
            break;
        case Kind::KeyPressed:
            break;
        case Kind::TouchBegan:
        case Kind::TouchMoved:
        case Kind::TouchEnded:
        case Kind::TouchCancelled:
            if (auto* layer = dynamic_cast<GameWatchLayer*>(watchLayer.get()))
                layer->userTouch(event);
            break;
    }
}
