// The take-off plan of the traffic controller: reading the shares, the default interval, the
// shares of runway groups and of planes (statistically, with a fixed seed), and the request
// timing, which does not follow the game speed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "GameControllerTestSupport.h"

using traffictest::ControllerTest;

TEST_F(ControllerTest, TakeOffPlanReadsCumulativeShares) {
    GameController controller("take-off", &host);
    ASSERT_TRUE(controller.takeOffEnabled);
    ASSERT_EQ(controller.takeOffRunways.size(), 2u);
    EXPECT_FLOAT_EQ(controller.takeOffRunways[0].probability, 0.25f);
    EXPECT_FLOAT_EQ(controller.takeOffRunways[1].probability, 1.0f);
    EXPECT_EQ(controller.takeOffRunways[1].runways, std::vector<int>{2});
    // No interval key: a request every 7.0 s.
    EXPECT_EQ(controller.takeOffIntervals, std::vector<float>{7.0f});
    EXPECT_FLOAT_EQ(controller.takeOffTimer, 7.0f);

    ASSERT_EQ(controller.takeOffPlanes.size(), 3u);
    const GameController::TakeOffPlane& only = controller.takeOffPlanes[0];
    EXPECT_EQ(only.planeId, "airliner-small");
    EXPECT_EQ(only.runwayId, 1);
    EXPECT_EQ(only.destinationRunwayId, 2);
    EXPECT_FLOAT_EQ(only.probability, 1.0f);  // weight 2 of 2
    EXPECT_TRUE(only.lockRunway);
    EXPECT_FLOAT_EQ(only.maxTaxiTime, 8.0f);
    EXPECT_FLOAT_EQ(controller.takeOffPlanes[1].probability, 0.25f);
    EXPECT_TRUE(controller.takeOffPlanes[1].lockRunway);  // the default
    EXPECT_FLOAT_EQ(controller.takeOffPlanes[1].maxTaxiTime, 10.0f);
    EXPECT_FLOAT_EQ(controller.takeOffPlanes[2].probability, 1.0f);
    EXPECT_FALSE(controller.takeOffPlanes[2].lockRunway);
}

TEST_F(ControllerTest, TakeOffGroupsAndPlanesAreChosenByTheirShares) {
    GameController controller("take-off", &host);
    constexpr int kRequests = 8000;
    for (int i = 0; i < kRequests; ++i) EXPECT_TRUE(controller.requestTakeOffRunway());
    ASSERT_EQ(host.takeOffs.size(), static_cast<std::size_t>(kRequests));  // one runway per group
    std::map<std::string, int> byModel;
    int runway1 = 0;
    for (const auto& takeOff : host.takeOffs) {
        ++byModel[takeOff.plane.planeId];
        if (takeOff.plane.runwayId == 1) {
            ++runway1;
            EXPECT_EQ(takeOff.plane.planeId, "airliner-small");  // its only plane, every time
        }
    }
    // Standard deviation of a share p over n draws: sqrt(p (1 - p) / n), about 0.005 here.
    EXPECT_NEAR(runway1 / double(kRequests), 0.25, 0.02);
    const int runway2 = kRequests - runway1;
    EXPECT_NEAR(byModel["heli-light"] / double(runway2), 0.25, 0.02);
    EXPECT_NEAR(byModel["airliner-jumbo"] / double(runway2), 0.75, 0.02);

    // A group of two runways asks once for each.
    host.takeOffs.clear();
    GameController::TakeOffRunways both{1.0f, {2, 1}};
    EXPECT_TRUE(controller.requestTakeOffPlanesForRunwayGroup(both));
    ASSERT_EQ(host.takeOffs.size(), 2u);
    EXPECT_EQ(host.takeOffs[0].plane.runwayId, 2);
    EXPECT_EQ(host.takeOffs[1].plane.runwayId, 1);
    // A runway without planes asks nothing.
    EXPECT_FALSE(controller.requestTakeOffPlanesForRunwayId(4));
    EXPECT_EQ(host.takeOffs.size(), 2u);
}

// Requests every 7 s of real time, whether the game runs at normal or double speed, and
// whether or not the game could place the aircraft.
TEST_F(ControllerTest, TakeOffRequestsIgnoreTheGameSpeed) {
    struct Case {
        double speed;
        bool accept;
    };
    for (const Case c : {Case{1.0, true}, Case{2.0, true}, Case{1.0, false}}) {
        GameGlobals::GAME_SPEED_FAKTOR = c.speed;
        host.takeOffs.clear();
        host.arrivals.clear();
        host.clock = 0.0;
        host.acceptTakeOffs = c.accept;
        GameController controller("take-off", &host);
        controller.start();
        run(controller, 70.5);
        ASSERT_EQ(host.takeOffs.size(), 10u) << "speed " << c.speed;
        for (std::size_t i = 0; i < host.takeOffs.size(); ++i) {
            EXPECT_NEAR(host.takeOffs[i].time, 7.0 * double(i + 1), 0.01 * double(i + 1))
                << "speed " << c.speed;
        }
        // Arrivals, unlike take-offs, follow the speed: one every 4 s of game time.
        EXPECT_NEAR(double(host.arrivals.size()), 70.5 * c.speed / 4.0, 1.5) << "speed " << c.speed;
    }
}

TEST_F(ControllerTest, TakeOffPlanWithoutPlanesOrIntervalsIsOff) {
    for (const char* folder : {"take-off-no-planes", "take-off-no-times", "schedule"}) {
        GameController controller(folder, &host);
        EXPECT_FALSE(controller.takeOffEnabled) << folder;
        controller.start();
        run(controller, 30.0);
        EXPECT_TRUE(host.takeOffs.empty()) << folder;
    }
}

// Weights that a whole-number running total cannot hold (negative, huge, past the range of int,
// or pushing the runway's total past the limit) skip their plane; the others keep their shares.
TEST_F(ControllerTest, TakeOffWeightsOutOfRangeAreSkipped) {
    GameController controller("take-off-bad-weights", &host);
    ASSERT_TRUE(controller.takeOffEnabled);
    ASSERT_EQ(controller.takeOffPlanes.size(), 2u);
    EXPECT_EQ(controller.takeOffPlanes[0].planeId, "airliner-small");
    EXPECT_FLOAT_EQ(controller.takeOffPlanes[0].probability, 1.0f);
    EXPECT_EQ(controller.takeOffPlanes[1].planeId, "heli-light");
    EXPECT_FLOAT_EQ(controller.takeOffPlanes[1].probability, 1.0f);
}

namespace {

// A playable traffic file in a scratch folder whose take-off plan has runway groups of
// `groups` (weight, runways) and planes of `planes` (model, runway, weight); the folder name.
struct Group {
    const char* weight;  // as written in the file
    const char* runways;
};
struct Plane {
    const char* model;
    int runway;
    const char* weight;
};
std::string writeTakeOffPlan(const std::string& name, const std::vector<Group>& groups,
                             const std::vector<Plane>& planes) {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
        "<key>planes</key><string>airliner-small</string><key>runways</key><string>1</string>"
        "<key>incomingPositions</key><array><string>T,0,0.5</string></array>"
        "<key>incomingSequences</key><array><string>9,9,3,0</string></array>"
        "<key>take-off</key><dict><key>runways-frecuency</key><array>";
    for (const Group& g : groups)
        xml += std::string("<dict><key>probability</key><real>") + g.weight +
               "</real><key>runways</key><string>" + g.runways + "</string></dict>";
    xml += "</array><key>time</key><string>2</string><key>planes</key><array>";
    for (const Plane& p : planes)
        xml += std::string("<dict><key>planeId</key><string>") + p.model +
               "</string><key>runwayId</key><integer>" + std::to_string(p.runway) +
               "</integer><key>destinationRunwayId</key><integer>1</integer>"
               "<key>probability</key><real>" +
               p.weight + "</real></dict>";
    xml += "</array></dict></dict></plist>\n";
    const std::filesystem::path dir = std::filesystem::path(TARMIVA_TEST_TMP) / "plans" / name;
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "incomings.xml") << xml;
    return "plans/" + name;
}

}  // namespace

// Weights that do not add up are shared out as they are, or their entries skipped, with one
// line naming the file and the entry: no share is ever endless or not a number.
TEST_F(ControllerTest, TakeOffWeightsThatDoNotAddUpAreNormalisedOrSkippedAndSaid) {
    engine::FileUtils::getInstance()->setAssetRoot(TARMIVA_TEST_TMP);
    struct Case {
        const char* name;
        std::vector<Group> groups;
        std::vector<Plane> planes;
        std::vector<float> groupShares;  // cumulative, in file order of the groups kept
        std::vector<float> planeShares;  // cumulative per runway, in file order of those kept
        const char* said;                // the one line's text after the file name; null: none
    } cases[] = {
        {"whole",
         {{"1", "1"}, {"3", "2"}},
         {{"a", 1, "1"}, {"b", 1, "3"}, {"c", 2, "2"}},
         {0.25f, 1.0f},
         {0.25f, 1.0f, 1.0f},
         nullptr},
        {"below one",
         {{"1", "1"}},
         {{"a", 1, "0.3"}, {"b", 1, "0.5"}},
         {1.0f},
         {0.375f, 1.0f},
         "take-off plane \"a\" of runway 1 has the weight 0.3, not a whole number"},
        {"fractions",
         {{"1", "1"}},
         {{"a", 1, "1.5"}, {"b", 1, "0.5"}},
         {1.0f},
         {0.75f, 1.0f},
         "take-off plane \"a\" of runway 1 has the weight 1.5, not a whole number"},
        {"zero weights of a runway",
         {{"1", "1,2"}},
         {{"a", 1, "0"}, {"b", 1, "0"}, {"c", 2, "4"}},
         {1.0f},
         {1.0f},
         "the take-off planes of runway 1 have weights adding up to 0; none departs from it"},
        {"groups adding up to 0",
         {{"0", "1"}, {"0", "2"}},
         {{"a", 1, "1"}},
         {},
         {1.0f},
         "the weights of \"runways-frecuency\" add up to 0; no departures"},
        {"a negative group",
         {{"-2", "1"}, {"2", "2"}},
         {{"a", 2, "1"}},
         {1.0f},
         {1.0f},
         "the \"runways-frecuency\" entry for runways \"1\" has the weight -2, not a number of "
         "0 or more; skipped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = writeTakeOffPlan(c.name, c.groups, c.planes);
        testing::internal::CaptureStderr();
        GameController controller(folder, &host);
        const std::string err = testing::internal::GetCapturedStderr();
        if (c.said) {
            EXPECT_EQ(err.rfind(folder + "/incomings.xml: " + c.said, 0), 0u) << err;
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        } else {
            EXPECT_EQ(err, "");
        }
        std::vector<float> groups;
        for (const auto& g : controller.takeOffRunways) groups.push_back(g.probability);
        std::vector<float> planes;
        for (const auto& p : controller.takeOffPlanes) planes.push_back(p.probability);
        ASSERT_EQ(groups.size(), c.groupShares.size());
        for (std::size_t i = 0; i < groups.size(); ++i)
            EXPECT_FLOAT_EQ(groups[i], c.groupShares[i]) << i;
        ASSERT_EQ(planes.size(), c.planeShares.size());
        for (std::size_t i = 0; i < planes.size(); ++i)
            EXPECT_FLOAT_EQ(planes[i], c.planeShares[i]) << i;
        EXPECT_EQ(controller.takeOffEnabled, !groups.empty());
        // Every request of a kept group finds a plane of each of its runways that has some.
        controller.start();
        run(controller, 20.0);
        EXPECT_EQ(host.takeOffs.empty(), !controller.takeOffEnabled);
        host.takeOffs.clear();
    }
}
