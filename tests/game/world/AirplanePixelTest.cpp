// An aircraft drawn on the software backend over a white field: the body shows its runway's
// colour, the shadow lies below it as a faint dark copy, and a runway id of -1 leaves the
// body's own colour.
#include <gtest/gtest.h>

#include "AirplaneTestSupport.h"
#include "data/GameColors.h"
#include "engine/scene/LayerColor.h"

namespace {

constexpr int kTolerance = 8;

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

class AirplanePixelTest : public aircrafttest::AirplaneTest {
protected:
    engine::BackendKind backend() const override { return engine::BackendKind::Software; }
};

TEST_F(AirplanePixelTest, BodyInRunwayColourShadowBelowItTextureColourWithoutARunway) {
    ASSERT_TRUE(view_->getRenderer()->getBackend()->hasPixels());
    engine::LayerColor* field = engine::LayerColor::create(engine::Color4B(255, 255, 255, 255));
    scene_->addChild(field, -1);
    runway(1, "runway", 100, 100, 180);
    const engine::Color3B red = GameColors::get("RED");

    // The 40 x 30 white body entering at (520, 300) heading east sits centred on (500, 300).
    Airplane* tinted = plane("test-body", 520, 300, 0, 1);
    Airplane* own = plane("test-body", 820, 300, 0, -1);
    ASSERT_NE(tinted, nullptr);
    ASSERT_NE(own, nullptr);
    step();

    EXPECT_TRUE(colorNear(at(500, 300), red));
    EXPECT_TRUE(colorNear(at(800, 300), engine::Color3B::white()));
    // Shadow: 0.85 of the body, 20 points lower, black at opacity 100 over white.
    const uint8_t shade = static_cast<uint8_t>(255 - 255 * 100 / 255);
    EXPECT_TRUE(colorNear(at(500, 272), engine::Color3B(shade, shade, shade)));
    EXPECT_TRUE(colorNear(at(500, 262), engine::Color3B::white()));
    // Beside the body: the field.
    EXPECT_TRUE(colorNear(at(530, 300), engine::Color3B::white()));
}

}  // namespace
