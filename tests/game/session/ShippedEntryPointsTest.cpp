// Where the shipped levels let aircraft in. Entry points are shares of the window's edges while
// obstacles stand at fixed places from the middle of the field, so a window of another shape
// moves the one against the other: an entry that is clear on a 16:9 phone can lie beside an
// obstacle on a 4:3 window. An arrival cannot be steered before it is on the field, so its
// first stretch, straight along the course of its marker, must keep clear of every obstacle
// on every window shape a player may have.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "GameTestSupport.h"
#include "overlays/IncomingWarning.h"
#include "pilot/TrafficPrediction.h"
#include "session/GameController.h"

namespace {

using gametest::GameTest;

// The window shapes checked: 4:3, the 16:9 phone the levels were drawn for and a long phone
// (19.5:9), each as a desktop window (no safe area) and as a phone with rounded corners.
struct Window {
    engine::Size frame;
    int safeArea;
};
const Window kWindows[] = {{{800.0f, 600.0f}, 0},
                           {{1136.0f, 640.0f}, 0},
                           {{1386.0f, 640.0f}, 0},
                           {{800.0f, 600.0f}, AppInformation::ROUND_SCREEN_SAFE_AREA},
                           {{1136.0f, 640.0f}, AppInformation::ROUND_SCREEN_SAFE_AREA},
                           {{1386.0f, 640.0f}, AppInformation::ROUND_SCREEN_SAFE_AREA}};
// Seconds an arrival flies straight in before a player can have turned it.
constexpr float kReactionSeconds = 2.0f;
// Gap kept between the aircraft's collision circles and the obstacle's, design points.
constexpr float kGap = 8.0f;

class ShippedEntryPoints : public GameTest {
protected:
    void SetUp() override {}

    // A fresh director on a window of `frame`, the shipped assets alone, the field framed by
    // the safe area `safeArea` (0 on a desktop window).
    void openWindow(engine::Size frame, int safeArea) {
        resetEngine();
        engine::UserDefault::getInstance()->setIntegerForKey(SafeArea::VALUE_KEY, safeArea);
        SafeArea::destroyInstance();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setSearchPaths({std::string(TARMIVA_ASSETS_DIR) + "/2.0"});
        AppLevels::getInstance()->readData();
        AppData::getInstance()->loadData();
        openView(frame, engine::Size(1136.0f, 640.0f));
    }
};

TEST_F(ShippedEntryPoints, NoArrivalFliesIntoAnObstacleBeforeItCanBeSteered) {
    int obstaclesSeen = 0;
    for (const auto& [frame, safeArea] : kWindows) {
        openWindow(frame, safeArea);
        const int levels = static_cast<int>(AppLevels::getInstance()->getMaps().size());
        ASSERT_GE(levels, 6);
        for (int level = 1; level <= levels; ++level) {
            std::ostringstream where;
            where << "level " << level << " in a " << frame.width << " x " << frame.height
                  << " window, safe area " << safeArea;
            SCOPED_TRACE(where.str());
            ASSERT_NE(start(level), nullptr);
            step(0.0f);
            const float scale = game->isHdLevel ? 1.0f : AppData::getInstance()->hdScale;
            const std::vector<TrafficPrediction::Circle> circles =
                TrafficPrediction::obstacleCircles(game.get());
            obstaclesSeen += static_cast<int>(circles.size());
            for (const auto& entry : game->controller->incomingPositions) {
                const PlaneData& model = AppData::getInstance()->getPlaneData(entry.planeId);
                engine::RefPtr<IncomingWarning> warning =
                    IncomingWarning::createIncomingPlaneWarning(entry.planeId, USER, nullptr);
                ASSERT_NE(warning, nullptr);
                warning->calculateWarningPosition(entry);
                const float h = warning->getHeading();
                const engine::Vec2 dir(std::cos(h), -std::sin(h));
                // It appears its own size outside the entry point and flies straight in.
                const engine::Vec2 from = warning->getEntryPoint() - dir * (model.rSize * scale);
                const float length = model.speed * scale * kReactionSeconds;
                const float reach = TrafficPrediction::reachOfModel(model, scale);
                for (const TrafficPrediction::Circle& c : circles) {
                    const float t = std::clamp((c.centre - from).dot(dir), 0.0f, length);
                    const float miss = (from + dir * t - c.centre).length() - c.radius - reach;
                    EXPECT_GE(miss, kGap)
                        << entry.planeId << " entering at edge " << entry.edge << ", "
                        << entry.position << " of its length, passes "
                        << "an obstacle circle at (" << c.centre.x << ", " << c.centre.y << ")";
                }
            }
            game->removeFromParent();
            game = nullptr;
            step(0.0f);
        }
    }
    EXPECT_GT(obstaclesSeen, 0);  // the shipped levels do have obstacles to check against
}

}  // namespace
