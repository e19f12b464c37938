// The built-in pilot: installation, the frame, drawing strokes, and the lines it prints.
//
// [SECTION] Installation
// [SECTION] Frame
// [SECTION] Play
// [SECTION] Reports
#include "pilot/Autopilot.h"

#include <cstdio>
#include <limits>
#include <string>

#include "data/AppData.h"
#include "data/GameStatistics.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/InputInjector.h"
#include "engine/platform/ProcessMemory.h"
#include "replay/WorldHash.h"
#include "session/Game.h"
#include "session/GameController.h"
#include "world/Airplane.h"

using engine::Vec2;

namespace {

std::unique_ptr<Autopilot> installed;

// Frames the pause lasts in a road run.
constexpr int kPauseFrames = 90;
// Frames between two aimed strokes of a road run's crash.
constexpr int kCrashCooldownFrames = 150;

// "landed N time T hash H" of `game` as it stands.
std::string stateLine(const Game* game) {
    char line[96];
    std::snprintf(line, sizeof line, "landed %lld time %.1f hash %016llx",
                  static_cast<long long>(
                      game->getStatistics() ? game->getStatistics()->getPlanesLanded() : 0),
                  game->gameTime, static_cast<unsigned long long>(WorldHash::of(game)));
    return line;
}

}  // namespace

// [SECTION] Installation

Autopilot* Autopilot::install(const Options& options) {
    uninstall();
    installed = std::make_unique<Autopilot>(options);
    // After every other update of the frame: the pilot sees the field as the frame left it,
    // and its input is handled before the next frame's update.
    engine::Director::getInstance()->getScheduler()->scheduleUpdate(
        installed.get(), std::numeric_limits<int>::max() - 1, false, [](float dt) {
            if (installed) installed->step(dt);
        });
    return installed.get();
}

Autopilot* Autopilot::current() {
    return installed.get();
}

void Autopilot::uninstall() {
    if (!installed) return;
    installed->reportRunningGame();
    if (engine::Director* director = engine::Director::getInstance())
        if (engine::Scheduler* scheduler = director->getScheduler())
            scheduler->unscheduleUpdate(installed.get());
    installed.reset();
}

Autopilot::Autopilot(const Options& o) : options(o) {}

Autopilot::~Autopilot() = default;

// [SECTION] Frame

void Autopilot::step(float dt) {
    ++frame;
    if (wantQuit) {
        if (!quitSent) quitSent = engine::InputInjector::quit();
        return;
    }
    if (stepInstructions()) return;

    Game* game = Game::current();
    if (!game) {
        if (lastGame && !gameReported) finishGame(lastGame, false);
        lastGame = nullptr;
        lastStatus = -1;
        watchFrames = -1;
        strokes.clear();
        traffic.clear();
        fingerDown = false;
        stepMenus();
        return;
    }
    if (game != lastGame) {
        lastGame = game;
        lastStatus = -1;
        plans.clear();
        strokes.clear();
        traffic.clear();
        fingerDown = false;
        gameReported = true;  // nothing to report until this layer's game starts
    }

    // A game watched again plays itself: the pilot only looks (its last status stays that of
    // the game over it came from).
    if (game->isWatching()) {
        stepWatch(game);
        return;
    }
    if (watchFrames >= 0) {
        watchFrames = -1;
        std::printf("autoplay: watched the last game: %s\n", stateLine(game).c_str());
        std::fflush(stdout);
    }

    const GameStatus status = Game::gameStatus;
    if (status == GAME_PLAYING && lastStatus != GAME_PLAYING && lastStatus != GAME_PAUSED) {
        // A game starts on this layer (first start or replay).
        gameReported = false;
        plans.clear();
        strokes.clear();
        traffic.clear();
        pausedOnce = false;
        watchedThisGame = false;
        gameOverWait = 0;
        crashCooldown = 0;
        lowOnFuel.clear();
        falls.clear();
    }
    if (status == GAME_PAUSED && lastStatus == GAME_PLAYING) {
        ++pauses;
        std::printf("autoplay: paused at %.1f\n", game->gameTime);
        std::fflush(stdout);
    }
    if (status == GAME_PLAYING && lastStatus == GAME_PAUSED) {
        std::printf("autoplay: resumed at %.1f\n", game->gameTime);
        std::fflush(stdout);
    }

    if (status == 1 || (status == 3 && !gameReported)) watchFalls(game);
    switch (status) {
        case GAME_PLAYING: {
            const double played = dt * Game::GAME_SPEED_FAKTOR;
            playedTime += played;
            if (playedTime >= nextMemoryReport) {
                reportMemory();
                nextMemoryReport += MEMORY_REPORT_PERIOD;
            }
            stepGame(game);
            break;
        }
        case GAME_PAUSED:
            // A road run pauses once; it resumes with the back key after a while.
            if (fingerDown) {
                engine::InputInjector::touchEnded(
                    0, strokes.empty() ? Vec2() : strokes.front().points.back());
                fingerDown = false;
                strokes.clear();
            }
            if (options.road && ++pauseFrames > kPauseFrames) {
                engine::InputInjector::backKey();
                pauseFrames = -1000;  // one key only
            }
            break;
        case GAME_ENDED:
            if (!gameReported) finishGame(game, true);
            strokes.clear();
            if (fingerDown) {
                engine::InputInjector::touchEnded(0, Vec2());
                fingerDown = false;
            }
            break;
        case GAME_OVER:
            if (!gameReported) finishGame(game, true);
            if (lastStatus != GAME_OVER && (options.watch || options.road)) {
                std::printf("autoplay: game over %s\n", stateLine(game).c_str());
                std::fflush(stdout);
            }
            stepGameOver();
            break;
        default:
            break;
    }
    lastStatus = status;
}

// [SECTION] Play

void Autopilot::stepGame(Game* game) {
    if (fingerDown || !strokes.empty()) {
        drawStroke();
        return;
    }
    if (!game->getStatistics()) return;
    const std::int64_t landed = game->getStatistics()->getPlanesLanded();
    if (options.road) {
        if (!pausedOnce && landed >= options.pauseAfterLandings) {
            pausedOnce = true;
            pauseFrames = 0;
            engine::InputInjector::backKey();
            return;
        }
        if (landed >= options.crashAfterLandings) {
            if (crashCooldown-- <= 0) {
                if (planCrash(game)) crashCooldown = kCrashCooldownFrames;
                if (!strokes.empty()) drawStroke();
            }
            return;
        }
    }
    planTraffic(game);
    if (!strokes.empty()) drawStroke();
}

void Autopilot::drawStroke() {
    if (strokes.empty()) return;
    Stroke& stroke = strokes.front();
    int budget = STEPS_PER_FRAME;
    if (!fingerDown) {
        engine::InputInjector::touchBegan(0, stroke.points[0]);
        fingerDown = true;
        stroke.next = 1;
        --budget;
    }
    while (budget-- > 0 && stroke.next < stroke.points.size())
        engine::InputInjector::touchMoved(0, stroke.points[stroke.next++]);
    if (stroke.next >= stroke.points.size()) {
        engine::InputInjector::touchEnded(0, stroke.points.back());
        fingerDown = false;
        traffic.drawn(stroke.objectId);
        strokes.pop_front();
    }
}

// [SECTION] Reports

const char* Autopilot::endingName(Ending ending) {
    switch (ending) {
        case Ending::Collision:
            return "collision";
        case Ending::Obstacle:
            return "obstacle";
        case Ending::Fuel:
            return "fuel";
        case Ending::Unknown:
            return "unknown";
        case Ending::None:
            break;
    }
    return "-";
}

void Autopilot::watchFalls(Game* game) {
    for (const auto& object : game->objects) {
        const auto* plane = dynamic_cast<const Airplane*>(object.get());
        if (!plane || plane->player != USER) continue;
        const std::int64_t id = plane->objectId;
        if (plane->status == FALLING && !falls.count(id)) {
            // The fuel countdown ends in a fall; any other fall of a player's aircraft comes
            // from the damage of an obstacle (a collision with another aircraft crashes both).
            auto seen = lowOnFuel.find(id);
            falls[id] = seen != lowOnFuel.end() && seen->second ? Ending::Fuel : Ending::Obstacle;
        }
        lowOnFuel[id] = plane->status == FLYING && plane->extras.lowOnFuel;
    }
}

Autopilot::Ending Autopilot::endingOf(Game* game) const {
    // A crash ends the game in the frame it happens: the crashed aircraft still touches what it
    // hit.
    for (const auto& object : game->objects) {
        if (object->player != USER || object->status != CRASHED) continue;
        for (const auto& other : game->objects)
            if (other->kind == PLANE || other->kind == HELICOPTER)
                if (game->checkCollision(object.get(), other.get())) return Ending::Collision;
        for (const auto& obstacle : game->obstacles)
            if (game->checkCollision(object.get(), obstacle.get())) return Ending::Obstacle;
    }
    // A fall ends it when the aircraft reaches the ground.
    for (const auto& object : game->objects) {
        auto fall = falls.find(object->objectId);
        if (fall != falls.end() && object->status == REMOVED) return fall->second;
    }
    return Ending::Unknown;
}

void Autopilot::finishGame(Game* game, bool finished) {
    gameReported = true;
    GameResult result;
    result.level = game->getLevelId();
    result.difficulty = GameController::getDifficultyLevel();
    result.landed = game->getStatistics() ? game->getStatistics()->getPlanesLanded() : 0;
    result.time = game->gameTime;
    result.finished = finished;
    result.ending = finished ? endingOf(game) : Ending::None;
    results.push_back(result);
    char seed[16] = "-";
    if (options.seed) std::snprintf(seed, sizeof seed, "%u", *options.seed);
    std::printf("autoplay: level %d difficulty %d seed %s landed %lld time %.1f%s%s\n",
                result.level, result.difficulty, seed, static_cast<long long>(result.landed),
                result.time, finished ? " end " : " (unfinished)",
                finished ? endingName(result.ending) : "");
    std::fflush(stdout);
}

void Autopilot::reportRunningGame() {
    if (lastGame && !gameReported && AppData::getInstance()->currentGame == lastGame &&
        Game::gameStatus >= GAME_PLAYING)
        finishGame(lastGame, Game::gameStatus >= GAME_ENDED);
}

void Autopilot::reportMemory() {
    std::printf("autoplay: played %.0f min rss %ld kB\n", playedTime / 60.0,
                engine::residentMemoryKilobytes());
    std::fflush(stdout);
}
