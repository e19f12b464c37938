// Shared set-up of the traffic controller tests: the traffic fixtures under
// tests/fixtures/game/traffic as assets, a key-value store of the test's own (for the
// difficulty), a fixed random seed, and a running game that records what it is asked to do.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "session/GameController.h"
#include "world/GameGlobals.h"

namespace traffictest {

// The game side of the controller: records every announcement and take-off request.
class RecordingHost : public GameController::Host {
public:
    struct Arrival {
        GameController::IncomingData data;
        int runwayId = -1;
        GameController::IncomingExtras extras;
        double time = 0.0;  // real seconds since the run began
    };
    struct TakeOff {
        GameController::TakeOffPlane plane;
        double time = 0.0;
    };

    void addIncomingPlane(const GameController::IncomingData& data, int runwayId,
                          const GameController::IncomingExtras& extras) override {
        arrivals.push_back({data, runwayId, extras, clock});
    }
    void addPlane(const GameObject::IncomingObjectData& data,
                  const GameController::IncomingExtras& extras) override {
        planes.push_back(data);
        planeExtras.push_back(extras);
    }
    bool requestTakeOffPlane(GameController::TakeOffPlane& plane) override {
        takeOffs.push_back({plane, clock});
        return acceptTakeOffs;
    }
    bool addFriendlyIncomingPlane(const GameController::FriendlyIncomingPlane& plane,
                                  const GameController::AutoPlaneIncomingPoints& line) override {
        friendlies.push_back({plane, line, clock});
        return acceptFriendlies;
    }

    std::vector<Arrival> arrivals;
    std::vector<TakeOff> takeOffs;
    std::vector<GameObject::IncomingObjectData> planes;
    std::vector<GameController::IncomingExtras> planeExtras;
    struct Friendly {
        GameController::FriendlyIncomingPlane plane;
        GameController::AutoPlaneIncomingPoints line;
        double time = 0.0;
    };
    std::vector<Friendly> friendlies;
    bool acceptTakeOffs = true;
    bool acceptFriendlies = true;
    double clock = 0.0;  // advanced by run()
};

// A frame time that adds up without rounding, so schedule times are exact multiples of it.
inline constexpr float kFrame = 1.0f / 1024.0f;

class ControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setAssetRoot(TARMIVA_FIXTURES_DIR "/game/traffic");
        files->setSearchPaths({});
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string dir = std::string(TARMIVA_TEST_TMP) + "/store-" +
                                test->test_suite_name() + "." + test->name();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::UserDefault::destroyInstance();
        engine::UserDefault::setDataPath(dir);
        GameGlobals::resetGlobals();
        engine::seedRandom(20261223);
    }
    void TearDown() override {
        engine::UserDefault::destroyInstance();
        GameGlobals::resetGlobals();
    }

    static void setDifficulty(int d) {
        engine::UserDefault::getInstance()->setIntegerForKey("game-difficulty", d);
    }

    // Plays `seconds` of real time in frames of `dt`.
    void run(GameController& controller, double seconds, float dt = kFrame) {
        const double end = host.clock + seconds;
        while (host.clock < end) {
            host.clock += dt;
            controller.update(dt);
        }
    }

    RecordingHost host;
};

}  // namespace traffictest
