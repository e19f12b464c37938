// What world objects see of the running game: the level's flags, the containers aircraft and
// trails move into, the orphaned damage trails, and a few look-ups. `Game` derives from it, so
// these are the in-play layer's own fields and operations.
//
// At most one context exists at a time: its construction makes it the data store's
// `currentGame` and its destruction clears that again. World objects read the running game
// through `GameContext::current()`, the screens above it through AppData::currentGame (as a
// RunningGame); both are that one pointer, null when no game exists. A context that stands in
// for a game (tests, benchmarks) ignores the screens' requests unless it overrides them.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/RefPtr.h"
#include "engine/widgets/MotionStreak.h"
#include "frame/RunningGame.h"

namespace engine {
class Node;
}

class Airplane;
class GameObject;
class Runway;

class GameContext : public RunningGame {
public:
    // The running game, or null.
    static GameContext* current();

    GameContext(const GameContext&) = delete;
    GameContext& operator=(const GameContext&) = delete;
    virtual ~GameContext();

    // The object with `objectId` among the aircraft in play, or null.
    virtual GameObject* findObjectWithId(std::int64_t objectId) {
        (void)objectId;
        return nullptr;
    }
    // The first open runway with `runwayId` over all airports, or null.
    virtual Runway* getRunwayWithId(int runwayId) {
        (void)runwayId;
        return nullptr;
    }
    // A crash costs a life.
    virtual void removeLive() {}
    // Lives left in this game (an aircraft that hits the ground explodes while some are left,
    // and blinks when it took the last one).
    virtual int getLives() const { return 1; }
    // A proximity-warning ring for `aircraft`, which has just got its warning marker. The
    // running game creates it (CollisionWarningAnimation joins collisionWarningsNode itself).
    virtual void addCollisionWarningAnimation(Airplane* aircraft) { (void)aircraft; }
    // Seconds played in this game.
    double getGameTime() const override { return 0.0; }
    // Body radius (design points) of an aircraft whose crash has size 1.
    static constexpr float CRASH_UNIT_RADIUS = 30.0f;
    // A crash at `at` (design points): an explosion of `size` (1 for a medium airliner) seeded
    // by `seed`, and a marker that stays on the spot until the next game starts.
    virtual void addCrashEffects(const engine::Vec2& at, float size, std::uint32_t seed) {
        (void)at;
        (void)size;
        (void)seed;
    }

    // [SECTION] The screens' requests (see RunningGame): none does anything here
    void pauseGame() override {}
    void resumeGame() override {}
    void quitGame() override {}
    void retryGame() override {}
    void leaveGame() override {}
    bool displayNewRecordMessage() override { return false; }
    void tutorialReady() override {}
    bool canWatchLastGame() const override { return false; }
    void watchLastGame() override {}
    void skipWatch() override {}
    bool isWatching() const override { return false; }
    GameStatistics* getStatistics() const override { return nullptr; }

    // [SECTION] Level flags, read from the level file
    bool isHdLevel = false;              // key "hd": world objects keep scale 1
    bool isNight = false;                // key "night"
    bool hasLights = false;              // key "lights"
    bool lowOnFuel = false;              // key "lowOnFuel"
    bool frozenRunways = false;          // key "frozenRunways": landed planes wobble
    float wind[3] = {0.0f, 0.0f, 0.0f};  // x, y (design points per second), angle (radians)
    float combatDamageFaktor = 1.0f;

    // [SECTION] Containers (children of the layer, which keeps them alive; null until built)
    engine::Node* collisionWarningsNode = nullptr;
    engine::Node* damageTrailsNode = nullptr;
    engine::Node* cruisingPlanesNode = nullptr;
    engine::Node* groundPlanesNode = nullptr;
    engine::Node* takeOffPlanesNode = nullptr;
    engine::Node* warningsNode = nullptr;
    engine::Node* labelsNode = nullptr;
    engine::Node* crashEffectsNode = nullptr;  // explosions and crash markers, over the aircraft

    // Damage trails whose aircraft is gone (each a TarmivaMotionStreak, which includes this
    // header, so the list holds them as the engine's streaks); each removes itself from here
    // when it has faded. The list keeps them alive; walk it from the last element to the first.
    std::vector<engine::RefPtr<engine::MotionStreak>> orphanTrails;

protected:
    GameContext();
};
