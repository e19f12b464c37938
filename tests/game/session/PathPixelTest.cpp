// One frame of path drawing on the software backend, over a plain field: a path a finger is
// drawing shows the dashed band (dashes and gaps along it), a finished path the thin line
// (bright all along its centre, nothing beside it), each starting at its aircraft.
#include <gtest/gtest.h>

#include <cstdlib>

#include "../menus/UiTestSupport.h"
#include "PathDrawingTestSupport.h"
#include "engine/scene/LayerColor.h"
#include "session/PathDrawing.h"

using engine::Color4B;
using engine::Vec2;
using PathControl::Path;

namespace {

constexpr Color4B kField(30, 70, 40, 255);

class PathPixelTest : public ::testing::Test, public uitest::UiFixture {
protected:
    void SetUp() override {
        setUpUi(engine::BackendKind::Software);
        if (HasFatalFailure()) return;
        Path::clearPathList();
        scene_->addChild(engine::LayerColor::create(kField, kWidth, kHeight));
        field_ = pathtest::TestField::create();
        scene_->addChild(field_);
        field_->addChild(PathDrawing::create(), 1);
    }
    void TearDown() override {
        Path::clearPathList();
        tearDownUi();
    }
    /// Whether the pixel at (x, y) is clearly lit above the field.
    bool lit(float x, float y) {
        const Color4B c = at(x, y);
        return c.r > kField.r + 80 && c.g > kField.g + 80;
    }
    pathtest::TestField* field_ = nullptr;
};

TEST_F(PathPixelTest, DrawnPathIsADashedBandAndAFinishedPathAThinLine) {
    GameObject* drawing = field_->addObject(Vec2(100, 450));
    GameObject* finished = field_->addObject(Vec2(100, 200));
    Path* band = pathtest::straightPath(drawing, Vec2(800, 450), 1);
    band->setTouchActive(true);
    band->fade = 0.0f;
    Path* line = pathtest::straightPath(finished, Vec2(800, 200), 2);
    line->setTouchActive(false);
    line->fade = 1.0f;
    drawing->setVisible(false);  // the strips alone
    finished->setVisible(false);
    step();
    if (const char* shot = std::getenv("TARMIVA_PATH_SCREENSHOT"))
        director_->getRenderer()->screenshot(shot);

    // The band: dashes and gaps alternate along its middle, 30 points per repeat.
    int dashes = 0, gaps = 0;
    for (float x = 200.0f; x < 260.0f; x += 1.0f) (lit(x, 450.0f) ? dashes : gaps) += 1;
    EXPECT_GE(dashes, 15) << "dash pixels along two repeats";
    EXPECT_GE(gaps, 15) << "gap pixels along two repeats";
    // It is about 8 points wide: lit 2 points off its middle somewhere, never 8 points off.
    bool wide = false;
    for (float x = 200.0f; x < 260.0f; x += 1.0f) wide = wide || lit(x, 452.0f);
    EXPECT_TRUE(wide);
    for (float x = 200.0f; x < 260.0f; x += 1.0f) EXPECT_FALSE(lit(x, 458.0f)) << x;

    // The line: continuous along its middle, nothing 4 points beside it, no band there.
    for (float x = 150.0f; x < 750.0f; x += 7.0f) {
        EXPECT_TRUE(lit(x, 200.0f)) << x;
        EXPECT_TRUE(uitest::colorNear(at(x, 205.0f), kField)) << x;
    }
    // Nothing before the aircraft or past the end of either path, nor between them.
    for (const Vec2 p :
         {Vec2(90, 450), Vec2(90, 200), Vec2(850, 450), Vec2(850, 200), Vec2(480, 325)}) {
        EXPECT_TRUE(uitest::colorNear(at(p.x, p.y), kField)) << p.x << "," << p.y;
    }
}

}  // namespace
