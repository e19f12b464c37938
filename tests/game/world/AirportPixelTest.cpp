// An airport with a runway, a helipad and an exit point drawn on the software backend: the
// markings show the runway colours, and a closed runway shows its closed look.
#include <gtest/gtest.h>

#include <filesystem>

#include "WorldTestSupport.h"
#include "data/GameColors.h"
#include "world/Airport.h"

namespace {

constexpr int kTolerance = 6;

::testing::AssertionResult colorNear(const engine::Color4B& actual,
                                     const engine::Color3B& expected) {
    auto off = [](int a, int b) { return a - b > kTolerance || b - a > kTolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b)) {
        return ::testing::AssertionFailure()
               << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
               << "), expected (" << int(expected.r) << ", " << int(expected.g) << ", "
               << int(expected.b) << ")";
    }
    return ::testing::AssertionSuccess();
}

class AirportPixelTest : public ::testing::TestWithParam<std::string>,
                         public worldtest::WorldFixture {
protected:
    void SetUp() override {
        setUpWorld(engine::BackendKind::Software, GetParam() == "raster");
        if (HasFatalFailure()) return;
        ASSERT_TRUE(view_->getRenderer()->getBackend()->hasPixels());
    }
    void TearDown() override { tearDownWorld(); }
};

TEST_P(AirportPixelTest, MarkingsShowRunwayColoursAndClosingShowsTheClosedLook) {
    Airport* airport = Airport::createAirport(worldtest::readFixture("airport.plist"));
    ASSERT_NE(airport, nullptr);
    scene_->addChild(airport);
    step();
    const engine::Color3B red = GameColors::get("RED");
    const engine::Color3B turquoise = GameColors::get("TURQUOISE");
    const engine::Color3B green = GameColors::get("GREEN");
    const engine::Color3B grey = GameColors::get("DARK_GREY");
    const engine::Color3B black(0, 0, 0);

    // Runway 1, touchdown (368, 320): lines from x 383 to 483, lights around x 363.
    EXPECT_TRUE(colorNear(at(430, 320), red));
    EXPECT_TRUE(colorNear(at(363, 320), red));
    EXPECT_TRUE(colorNear(at(363, 328.5f), red));
    // Helipad 2, touchdown (718, 420): lines 60 x 60 round the lights.
    EXPECT_TRUE(colorNear(at(742, 444), turquoise));
    EXPECT_TRUE(colorNear(at(718, 420), turquoise));
    // Exit point 3, touchdown (1022.4, 320): its background beside the turning ring.
    EXPECT_TRUE(colorNear(at(1034, 320), green));
    EXPECT_TRUE(colorNear(at(1022, 300), black));
    EXPECT_EQ(GameGlobals::RUNWAY_COLOR[2], turquoise);

    for (auto& runway : airport->runways) {
        if (runway->runwayId == 1) runway->closeRunway(Runway::TAXIING);
    }
    step();
    if (const char* dir = std::getenv("TARMIVA_WORLD_SCREENSHOT")) {
        view_->getRenderer()->screenshot(std::string(dir) + "/airport-closed-" + GetParam() +
                                         ".png");
    }
    // Closed: the lines take the closed colour, the lights give way to the closed mark.
    EXPECT_TRUE(colorNear(at(430, 320), grey));
    EXPECT_TRUE(colorNear(at(363, 320), grey));
    EXPECT_TRUE(colorNear(at(363, 328.5f), black));
    // The others stay open.
    EXPECT_TRUE(colorNear(at(718, 420), turquoise));

    for (auto& runway : airport->runways) runway->resetRunway();
    step();
    EXPECT_TRUE(colorNear(at(430, 320), red));
    EXPECT_TRUE(colorNear(at(363, 328.5f), red));
}

INSTANTIATE_TEST_SUITE_P(Backends, AirportPixelTest, ::testing::Values("gl", "raster"),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

}  // namespace
