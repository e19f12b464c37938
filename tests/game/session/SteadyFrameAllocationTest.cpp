// The frames of a running game allocate nothing unless something happens in them. Level 1 at
// difficulty 1, played by the built-in pilot on the null renderer in the game's own application
// loop, as bench_game plays it; every operator new of this test executable is counted (the
// benchmarks' counter). After ten seconds of play, a frame may allocate only when something
// comes or goes (an arrival, a landing label, a path, a selection): those are a few frames in a
// hundred. Code that allocates on every frame, or on every frame of some state that lasts (a
// finger down, a path being drawn, an aircraft low on fuel), makes most frames allocate.
//
// The pilot's own update stands for the player and is left out, by two updates scheduled just
// before and just after it (it runs after every update of the game).
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/Application.h"
#include "pilot/Autopilot.h"
#include "screens/ScreenSetup.h"
#include "session/Game.h"
#include "tests/game/ScriptedRun.h"

namespace {

constexpr int kWarmUpFrames = 600;    // ten seconds of play
constexpr int kSteadyFrames = 3600;   // one minute more
constexpr double kMostFrames = 0.90;  // share of steady frames that must allocate nothing

TEST(SteadyFrameAllocationTest, AFrameOfARunningGameAllocatesOnlyWhenSomethingHappens) {
    if (!allocationsCounted()) GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
    scriptedrun::prepareRun(std::string(TARMIVA_TEST_TMP) + "/steady-frames");
    engine::seedRandom(7u);

    // Allocations between two calls of the script (one frame), less the pilot's.
    std::vector<std::uint64_t> perFrame;
    perFrame.reserve(kWarmUpFrames + kSteadyFrames + 1);
    std::uint64_t frameStart = 0, beforePilot = 0, pilotAllocations = 0;
    int probeBefore = 0, probeAfter = 0;  // scheduler targets
    bool inGame = true;
    auto script = [&](int frame) {
        const std::uint64_t now = allocationCount();
        if (frame == 1) {
            engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
            scheduler->scheduleUpdate(&probeBefore, INT_MAX - 2, false,
                                      [&](float) { beforePilot = allocationCount(); });
            scheduler->scheduleUpdate(&probeAfter, INT_MAX, false, [&](float) {
                pilotAllocations += allocationCount() - beforePilot;
            });
        } else {
            perFrame.push_back(now - frameStart - pilotAllocations);
        }
        inGame = inGame && Game::current() != nullptr;
        pilotAllocations = 0;
        frameStart = allocationCount();
    };

    {
        scriptedrun::ScriptedGame run([] { return ScreenSetup::startLevelDirectly(1, 1); }, script);
        Autopilot::Options pilot;
        pilot.seed = 7u;
        pilot.replay = true;
        Autopilot::install(pilot);
        engine::ApplicationOptions options =
            scriptedrun::runOptions(kWarmUpFrames + kSteadyFrames + 1);
        options.backend = engine::BackendKind::Null;
        EXPECT_EQ(engine::Application::getInstance()->run(run, options), 0);
        if (engine::Director* director = engine::Director::getInstance()) {
            director->getScheduler()->unscheduleUpdate(&probeBefore);
            director->getScheduler()->unscheduleUpdate(&probeAfter);
        }
        Autopilot::uninstall();
        engine::Application::shutdown();
    }

    ASSERT_TRUE(inGame) << "the level did not start or its game left the screen";
    ASSERT_GE(perFrame.size(), static_cast<std::size_t>(kWarmUpFrames + kSteadyFrames - 1));
    int allocating = 0;
    std::uint64_t total = 0;
    std::string first;  // the first allocating frames, to say where to look
    for (std::size_t i = kWarmUpFrames; i < perFrame.size(); ++i) {
        if (perFrame[i] == 0) continue;
        ++allocating;
        total += perFrame[i];
        if (allocating <= 10)
            first += " frame " + std::to_string(i + 1) + ": " + std::to_string(perFrame[i]) + ";";
    }
    const double steady = static_cast<double>(perFrame.size() - kWarmUpFrames);
    EXPECT_LE(allocating, static_cast<int>((1.0 - kMostFrames) * steady))
        << allocating << " of " << steady << " steady frames allocated (" << total
        << " allocations in all; first ones:" << first
        << "). bench_game --alloc-sites shows where.";
}

}  // namespace
