// The arrival side of the traffic controller on the fixtures of tests/fixtures/game/traffic
// and on the shipped traffic files: schedule lines, entry points, time-outs, game speed,
// difficulty, substitutions, low fuel, friendly turns and malformed files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include "GameControllerTestSupport.h"
#include "engine/base/Value.h"

using traffictest::ControllerTest;
using traffictest::kFrame;

namespace {

std::vector<double> arrivalTimes(const traffictest::RecordingHost& host) {
    std::vector<double> times;
    for (const auto& arrival : host.arrivals) times.push_back(arrival.time);
    return times;
}

// Each timer event (an arrival or a friendly turn) comes on the first frame after its timer
// passed 0, so it may be one frame late, and the lateness adds up: allow two frames per arrival.
void expectTimes(const std::vector<double>& actual, const std::vector<double>& expected) {
    ASSERT_GE(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_GE(actual[i], expected[i]) << "arrival " << i;
        EXPECT_LE(actual[i], expected[i] + 2.0 * static_cast<double>(i + 1) * kFrame + 1e-9)
            << "arrival " << i;
    }
}

}  // namespace

// Line 0 ("4,10,3,0,1"): three arrivals 4 s apart, run once, then its own delay of 10 s.
// Line 1 ("1,3,2,0,2"): two arrivals 1 s apart, twice per game, then 3 s. Line 2 ("2,5,1,0"):
// one arrival, no limit, then 5 s. The first arrival comes at 0.5 s whatever line 0 says.
TEST_F(ControllerTest, ScheduleRunsLinesWithTheirDelaysAndRepeats) {
    GameController controller("schedule", &host);
    ASSERT_EQ(controller.incomingLines.size(), 3u);
    const std::vector<double> expected = {0.5,  4.5,  8.5,          // line 0
                                          18.5, 19.5,               // line 1, first run
                                          22.5,                     // line 2
                                          27.5, 28.5,               // line 1, second run
                                          31.5, 36.5, 41.5, 46.5};  // line 2 only
    controller.start();
    run(controller, 47.0);
    expectTimes(arrivalTimes(host), expected);
    EXPECT_EQ(host.arrivals.size(), expected.size());
    EXPECT_EQ(controller.incomingCount, expected.size());

    // A new game on the same controller starts the schedule and the repeats afresh.
    host.arrivals.clear();
    host.clock = 0.0;
    controller.start();
    run(controller, 47.0);
    expectTimes(arrivalTimes(host), expected);
}

TEST_F(ControllerTest, DoubleSpeedBringsArrivalsTwiceAsOften) {
    GameController controller("schedule", &host);
    GameGlobals::GAME_SPEED_FAKTOR = 2.0;
    controller.start();
    run(controller, 12.0);
    const std::vector<double> expected = {0.25, 2.25, 4.25, 9.25, 9.75, 11.25};
    const std::vector<double> times = arrivalTimes(host);
    ASSERT_EQ(times.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(times[i], expected[i], static_cast<double>(i + 1) * kFrame) << "arrival " << i;
    }
    EXPECT_NEAR(controller.elapsedTime, 24.0f, 2 * kFrame);
}

// Three entry points and one arrival a second: no point twice in a row or within 5 s of
// controller time, so some arrivals find no point. They are skipped and the schedule goes on.
TEST_F(ControllerTest, EntryPointsRestAndAreNeverUsedTwiceInARow) {
    GameController controller("entry-points", &host);
    ASSERT_EQ(controller.incomingPositions.size(), 3u);
    controller.start();
    run(controller, 120.0);
    ASSERT_GT(host.arrivals.size(), 30u);
    EXPECT_LT(host.arrivals.size(), 120u);
    EXPECT_EQ(controller.incomingCount, 120u);  // skipped arrivals are counted as scheduled
    std::map<std::pair<int, float>, double> lastUse;
    std::pair<int, float> previous{-1, -1.0f};
    for (const auto& arrival : host.arrivals) {
        const std::pair<int, float> point{arrival.data.edge, arrival.data.position};
        EXPECT_NE(point, previous) << "at " << arrival.time;
        auto it = lastUse.find(point);
        if (it != lastUse.end()) {
            EXPECT_GE(arrival.time - it->second, 5.0) << "at " << arrival.time;
        }
        lastUse[point] = arrival.time;
        previous = point;
        // The runway is the one of the point's model.
        EXPECT_EQ(arrival.runwayId, arrival.data.planeIndex == 0 ? 1 : 2);
        EXPECT_FLOAT_EQ(arrival.data.inversePosition, 1.0f - arrival.data.position);
    }
    EXPECT_EQ(lastUse.size(), 3u);
}

// One entry point and one arrival due a second: the point is not given up after its first
// use; it serves again each time its 5 s of rest are over.
TEST_F(ControllerTest, ASingleEntryPointIsUsedAgainOnceItsRestIsOver) {
    GameController controller("single-entry-point", &host);
    ASSERT_EQ(controller.incomingPositions.size(), 1u);
    controller.start();
    run(controller, 60.0);
    ASSERT_GE(host.arrivals.size(), 10u);
    EXPECT_LE(host.arrivals.size(), 12u);
    for (std::size_t i = 1; i < host.arrivals.size(); ++i) {
        const double gap = host.arrivals[i].time - host.arrivals[i - 1].time;
        EXPECT_GE(gap, 5.0) << i;
        EXPECT_LE(gap, 6.0 + 1e-6) << i;  // the first due arrival after the rest takes it
    }
}

TEST_F(ControllerTest, ModelWithTimeOutArrivesAtMostOnceEveryThirtySeconds) {
    GameController controller("time-outs", &host);
    ASSERT_EQ(controller.incomingTimeOuts.count(1), 1u);
    EXPECT_FLOAT_EQ(controller.incomingTimeOuts[1].timeOut, 30.0f);
    controller.start();
    run(controller, 150.0);
    std::vector<double> heli;
    for (const auto& arrival : host.arrivals) {
        if (arrival.data.planeIndex == 1) heli.push_back(arrival.time);
    }
    ASSERT_GE(heli.size(), 4u);
    EXPECT_LT(heli.front(), 10.0);  // no time-out runs at the start of a game
    for (std::size_t i = 1; i < heli.size(); ++i) EXPECT_GE(heli[i] - heli[i - 1], 30.0 - 1e-6);
    // The other model fills the gaps.
    EXPECT_GT(host.arrivals.size(), 100u);
}

TEST_F(ControllerTest, DifficultyPicksItsScheduleAndTakeOffTimes) {
    struct Case {
        int difficulty;  // -1: nothing stored
        const char* folder;
        float interval;
        float takeOffTime;
    };
    const Case cases[] = {
        {0, "difficulty", 1.0f, 10.0f},  {1, "difficulty", 2.0f, 20.0f},
        {2, "difficulty", 3.0f, 30.0f},  {7, "difficulty", 3.0f, 30.0f},
        {-1, "difficulty", 2.0f, 20.0f},  // medium unless a group was played
        {0, "full-only", 3.0f, 0.0f},    {1, "full-only", 3.0f, 0.0f},
    };
    for (const Case& c : cases) {
        if (c.difficulty == -1) {
            const std::string empty = std::string(TARMIVA_TEST_TMP) + "/store-difficulty-unset";
            std::filesystem::remove_all(empty);
            engine::UserDefault::destroyInstance();
            engine::UserDefault::setDataPath(empty);
        } else {
            setDifficulty(c.difficulty);
        }
        GameController controller(c.folder, &host);
        ASSERT_EQ(controller.incomingLines.size(), 1u) << c.folder << " " << c.difficulty;
        EXPECT_FLOAT_EQ(controller.incomingLines[0].interval, c.interval)
            << c.folder << " " << c.difficulty;
        if (c.takeOffTime > 0.0f) {
            ASSERT_EQ(controller.takeOffIntervals.size(), 1u);
            EXPECT_FLOAT_EQ(controller.takeOffIntervals[0], c.takeOffTime) << c.difficulty;
            EXPECT_FLOAT_EQ(controller.takeOffTimer, c.takeOffTime);
        }
    }
}

// Model 0 becomes model 1 from the start ("min-planes" absent) and model 2 once more than 10
// arrivals were scheduled: the later file entry is tried first.
TEST_F(ControllerTest, SubstitutionAppliesFromTheTwelfthArrival) {
    setDifficulty(2);
    GameController controller("substitution", &host);
    ASSERT_EQ(controller.exceptions.size(), 2u);
    EXPECT_EQ(controller.exceptions[0].to, 2);
    EXPECT_EQ(controller.exceptions[0].minPlanes, 10);
    controller.start();
    run(controller, 20.0);
    ASSERT_GE(host.arrivals.size(), 15u);
    for (std::size_t i = 0; i < host.arrivals.size(); ++i) {
        const auto& arrival = host.arrivals[i];
        const std::int64_t model = i < 11 ? 1 : 2;
        EXPECT_EQ(arrival.data.planeIndex, model) << "arrival " << i + 1;
        EXPECT_EQ(arrival.data.planeId, model == 1 ? "heli-light" : "airliner-jumbo");
        EXPECT_EQ(arrival.runwayId, model == 1 ? 2 : 3);
    }
}

TEST_F(ControllerTest, SubstitutionsKeepTheirInterval) {
    setDifficulty(0);  // the easy schedule allows one substitution every 5 s
    GameController controller("substitution", &host);
    controller.start();
    run(controller, 60.0);
    std::vector<double> substituted;
    for (const auto& arrival : host.arrivals) {
        if (arrival.data.planeIndex != 0) substituted.push_back(arrival.time);
    }
    ASSERT_GE(substituted.size(), 8u);
    EXPECT_GT(host.arrivals.size(), substituted.size() * 3);
    EXPECT_GE(substituted.front(), 5.0);
    for (std::size_t i = 1; i < substituted.size(); ++i)
        EXPECT_GE(substituted[i] - substituted[i - 1], 5.0);
}

TEST_F(ControllerTest, LowOnFuelEveryThirdOrFifthArrival) {
    GameController controller("schedule", &host);
    engine::ValueMap level;
    level["lowOnFuel"] = engine::Value("3,5");
    controller.setLowOnFuel(level);
    ASSERT_TRUE(controller.lowOnFuelEnabled);
    std::set<int> gaps;
    int last = 0;
    for (int i = 1; i <= 200; ++i) {
        const GameController::IncomingExtras extras = controller.getPlaneExtras();
        EXPECT_EQ(extras.fuelTime, 0);
        if (extras.lowOnFuel) {
            gaps.insert(i - last);
            last = i;
        }
    }
    EXPECT_EQ(gaps, (std::set<int>{3, 5}));

    // Arrivals carry the extras.
    controller.start();
    run(controller, 47.0);
    const auto lowOnFuel = std::count_if(host.arrivals.begin(), host.arrivals.end(),
                                         [](const auto& a) { return a.extras.lowOnFuel; });
    EXPECT_GE(lowOnFuel, 2);
}

TEST_F(ControllerTest, EmptyOrAbsentLowOnFuelListSwitchesItOff) {
    GameController controller("schedule", &host);
    engine::ValueMap level;
    level["lowOnFuel"] = engine::Value("");
    testing::internal::CaptureStderr();
    controller.setLowOnFuel(level);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("schedule/level.xml: \"lowOnFuel\" lists no turn counts"), std::string::npos)
        << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
    EXPECT_FALSE(controller.lowOnFuelEnabled);
    for (int i = 0; i < 20; ++i) EXPECT_FALSE(controller.getPlaneExtras().lowOnFuel);

    controller.setLowOnFuel(engine::ValueMap());
    EXPECT_FALSE(controller.lowOnFuelEnabled);
}

TEST_F(ControllerTest, FriendlyFileAsDictionary) {
    GameController controller("friendly-dict", &host);
    testing::internal::CaptureStderr();
    controller.loadFriendlyData();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("flight line \"L,3,1,2\" needs 10 or 11 items; skipped"), std::string::npos)
        << err;
    EXPECT_TRUE(controller.friendlyMode);
    EXPECT_EQ(controller.friendlyTurns, std::vector<int>{2});
    EXPECT_EQ(controller.maxFriendlies, 1);
    ASSERT_EQ(controller.friendlyIncomingPlanes.size(), 2u);
    EXPECT_EQ(controller.friendlyIncomingPlanes[0].planeId, "heli-light");
    EXPECT_EQ(controller.friendlyIncomingPlanes[0].runwayId, 3);
    ASSERT_EQ(controller.friendlyPaths.size(), 2u);
    const auto& first = controller.friendlyPaths[0];  // the last valid line of the file
    EXPECT_EQ(first.edge, 1);
    EXPECT_EQ(first.value, 2);
    EXPECT_EQ(first.p1, Geometrics::Point(1, 2));
    EXPECT_EQ(first.p4, Geometrics::Point(7, 8));
    EXPECT_EQ(first.runwayId, 4);
    EXPECT_EQ(controller.friendlyPaths[1].edge, 0);
    EXPECT_EQ(controller.friendlyPaths[1].runwayId, -1);
    EXPECT_EQ(controller.friendlyPaths[1].p3, Geometrics::Point(50, 60));

    // Turns of 2: two arrivals, then a friendly turn, which takes the place of an arrival and
    // pauses for interval + 1 s. A host that cannot announce the friendly counts none in play.
    host.acceptFriendlies = false;
    controller.start();
    run(controller, 10.0);
    expectTimes(arrivalTimes(host), {0.5, 1.5, 4.5, 5.5, 8.5, 9.5});
    EXPECT_EQ(host.arrivals.size(), 6u);
    EXPECT_EQ(controller.incomingCount, 6u);  // a friendly turn is no arrival
    ASSERT_EQ(host.friendlies.size(), 2u);
    // Each event comes a frame after its timer runs out, and the lateness adds up.
    EXPECT_NEAR(host.friendlies[0].time, 2.5, 0.01);
    EXPECT_NEAR(host.friendlies[1].time, 6.5, 0.01);
    EXPECT_EQ(controller.activeFriendlies, 0);

    // Announced, the friendly is in play: at max-friendlies 1 the turns stop counting down
    // until it is gone, so the arrivals go on at their interval.
    host.acceptFriendlies = true;
    host.arrivals.clear();
    host.friendlies.clear();
    host.clock = 0.0;
    controller.start();
    run(controller, 10.0);
    ASSERT_EQ(host.friendlies.size(), 1u);
    EXPECT_EQ(controller.activeFriendlies, 1);
    expectTimes(arrivalTimes(host), {0.5, 1.5, 4.5, 5.5, 6.5, 7.5, 8.5, 9.5});

    // While the friendly limit is reached the turns do not count down.
    host.arrivals.clear();
    host.clock = 0.0;
    controller.start();
    controller.activeFriendlies = 1;
    run(controller, 6.0);
    EXPECT_EQ(host.arrivals.size(), 6u);
    controller.friendlyPlaneGone();
    EXPECT_EQ(controller.activeFriendlies, 0);
    controller.friendlyPlaneGone();  // a friendly dropped after a restart counted none
    EXPECT_EQ(controller.activeFriendlies, 0);
}

TEST_F(ControllerTest, FriendlyFileAsList) {
    GameController controller("friendly-list", &host);
    controller.loadFriendlyData();
    EXPECT_TRUE(controller.friendlyMode);
    EXPECT_EQ(controller.friendlyTurns, (std::vector<int>{3, 4}));
    EXPECT_EQ(controller.maxFriendlies, 0);
    ASSERT_EQ(controller.friendlyIncomingPlanes.size(), 2u);
    EXPECT_EQ(controller.friendlyIncomingPlanes[0].planeId, "heli-light");
    EXPECT_EQ(controller.friendlyIncomingPlanes[0].runwayId, 1);
    EXPECT_EQ(controller.friendlyIncomingPlanes[1].planeId, "prop-light");
    EXPECT_EQ(controller.friendlyIncomingPlanes[1].runwayId, 2);
    ASSERT_EQ(controller.friendlyPaths.size(), 2u);
    EXPECT_EQ(controller.friendlyPaths[0].edge, 0);
    EXPECT_EQ(controller.friendlyPaths[0].runwayId, 2);
    EXPECT_EQ(controller.friendlyPaths[1].edge, 3);
    EXPECT_EQ(controller.friendlyPaths[1].p2, Geometrics::Point(2, 2));

    // Friendly turns fly every line; the line that names runway 2 flies the model of runway 2.
    controller.start();
    run(controller, 200.0);
    ASSERT_GT(host.friendlies.size(), 10u);
    std::set<int> edges;
    for (const auto& friendly : host.friendlies) {
        edges.insert(friendly.line.edge);
        if (friendly.line.runwayId == 2) {
            EXPECT_EQ(friendly.plane.planeId, "prop-light");
        }
    }
    EXPECT_EQ(edges, (std::set<int>{0, 3}));
}

TEST_F(ControllerTest, EmptyOrMissingFriendlyTurnsSwitchFriendlyTurnsOff) {
    for (const char* folder : {"friendly-empty", "schedule"}) {
        GameController controller(folder, &host);
        testing::internal::CaptureStderr();
        controller.loadFriendlyData();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(std::string(folder) + "/friendly-incomings.xml: "), std::string::npos)
            << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_FALSE(controller.friendlyMode) << folder;
        host.arrivals.clear();
        host.clock = 0.0;
        controller.start();
        run(controller, 5.0);
        EXPECT_FALSE(host.arrivals.empty()) << folder;
    }
}

// Each broken entry is skipped with one line naming the file; what is left plays without
// reading out of bounds.
TEST_F(ControllerTest, MalformedTrafficFileIsSkippedEntryByEntry) {
    testing::internal::CaptureStderr();
    GameController controller("malformed", &host);
    const std::string err = testing::internal::GetCapturedStderr();
    for (const char* line :
         {"malformed/incomings.xml: an entry point names model index 5",
          "malformed/incomings.xml: a substitution names model index 5",
          "malformed/incomings.xml: entry point \"B,0\" needs edge, model index and position",
          "malformed/incomings.xml: \"incomingSequences\" line \"1,1,3\" needs",
          "malformed/incomings.xml: no usable schedule \"incomingSequences\"; no arrivals",
          "malformed/incomings.xml: take-off plane \"airliner-small\" departs from runway 8, "
          "outside 0-5"}) {
        EXPECT_NE(err.find(line), std::string::npos) << line << "\n" << err;
    }
    ASSERT_EQ(controller.incomingPositions.size(), 1u);
    EXPECT_EQ(controller.incomingPositions[0].planeId, "heli-light");
    EXPECT_TRUE(controller.exceptions.empty());
    EXPECT_TRUE(controller.incomingLines.empty());
    EXPECT_FALSE(controller.hasArrivals());
    EXPECT_TRUE(controller.takeOffPlanes.empty());
    EXPECT_FALSE(controller.takeOffEnabled);
    controller.start();
    run(controller, 10.0);
    EXPECT_TRUE(host.arrivals.empty());
    EXPECT_TRUE(host.takeOffs.empty());
}

TEST_F(ControllerTest, ModelWithoutRunwayAndMissingFileAreReported) {
    testing::internal::CaptureStderr();
    GameController shortRunways("short-runways", &host);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("short-runways/incomings.xml: an entry point names model index 1, but "
                       "\"planes\" has 2 and \"runways\" 1; skipped"),
              std::string::npos)
        << err;
    EXPECT_EQ(shortRunways.incomingPositions.size(), 2u);
    shortRunways.start();
    run(shortRunways, 4.0);
    for (const auto& arrival : host.arrivals) EXPECT_EQ(arrival.runwayId, 1);

    testing::internal::CaptureStderr();
    GameController missing("nowhere", &host);
    err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "nowhere/incomings.xml: missing; no arrivals, so the level is not played\n");
    EXPECT_FALSE(missing.isPlayable());
    EXPECT_FALSE(missing.hasArrivals());
    missing.start();
    missing.update(1.0f);
}

TEST(GameControllerAxis, EdgeWords) {
    const std::pair<const char*, int> cases[] = {{"TOP", 0},   {"T", 0}, {"LEFT", 2}, {"L", 2},
                                                 {"RIGHT", 3}, {"R", 3}, {"B", 1},    {"BOTTOM", 1},
                                                 {"", 1},      {"t", 1}};
    for (const auto& [text, edge] : cases) EXPECT_EQ(GameController::getAxis(text), edge) << text;
}

// The shipped traffic files read without a message and keep a game busy at every difficulty.
TEST_F(ControllerTest, ShippedTrafficFilesRead) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setAssetRoot(TARMIVA_ASSETS_DIR);
    files->setSearchPaths({"2.0"});
    const std::filesystem::path classic =
        std::filesystem::path(TARMIVA_ASSETS_DIR) / "2.0/levels/classic";
    int levels = 0;
    for (const auto& entry : std::filesystem::directory_iterator(classic)) {
        if (!std::filesystem::exists(entry.path() / "incomings.xml")) continue;
        const std::string folder = "levels/classic/" + entry.path().filename().string();
        ++levels;
        for (int difficulty : {0, 1, 2}) {
            setDifficulty(difficulty);
            testing::internal::CaptureStderr();
            GameController controller(folder, &host);
            EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << folder;
            EXPECT_TRUE(controller.hasArrivals()) << folder;
            EXPECT_EQ(controller.planes.size(), controller.runways.size()) << folder;
            for (const auto& plane : controller.takeOffPlanes) {
                EXPECT_GE(plane.runwayId, 0);
                EXPECT_LE(plane.runwayId, 5);
                EXPECT_GT(plane.probability, 0.0f) << folder;
                EXPECT_LE(plane.probability, 1.0f) << folder;
            }
            host.arrivals.clear();
            host.takeOffs.clear();
            host.clock = 0.0;
            controller.start();
            run(controller, 180.0, 1.0f / 60.0f);
            EXPECT_GE(host.arrivals.size(), 10u) << folder << " difficulty " << difficulty;
            if (controller.takeOffEnabled) {
                EXPECT_FALSE(host.takeOffs.empty()) << folder;
            }
            for (const auto& arrival : host.arrivals) {
                EXPECT_FALSE(arrival.data.planeId.empty());
                EXPECT_GE(arrival.runwayId, 0);
            }
        }
    }
    EXPECT_GE(levels, 6);
}
