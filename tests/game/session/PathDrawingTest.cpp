// Path drawing on real paths and world objects: which strips a frame draws, their opacity,
// colour and blending, the texture fixed to the path, the stroke width, the edition values
// and the promise that drawing allocates nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "../menus/UiTestSupport.h"
#include "PathDrawingTestSupport.h"
#include "bench/AllocationCounter.h"
#include "engine/render/Renderer.h"
#include "session/PathDrawing.h"

using engine::Vec2;
using PathControl::Path;

// Every allocation of the test binary is counted (bench/AllocationCounter), so a frame can
// show it allocated nothing; not under AddressSanitizer.

namespace {

// These tests put path drawings, aircraft and paths on a small field, run a frame with step() and
// read back what the drawing recorded: strip records, centres, vertices and texture coordinates. A
// path is tied to its aircraft only by objectId, and the drawing finds paths through the shared
// path list, not by being handed them. That list outlives a test, so it is emptied before and
// after each one. Changes to a path or aircraft show in the records only after the next step().
class PathDrawingTest : public uitest::UiTest {
protected:
    void SetUp() override {
        uitest::UiTest::SetUp();
        Path::clearPathList();
        field_ = pathtest::TestField::create();
        scene_->addChild(field_);
    }
    void TearDown() override {
        Path::clearPathList();
        uitest::UiTest::TearDown();
    }
    // The field owns the returned drawing. Its z-order of 1 puts the strips below the aircraft,
    // which the field adds at 10.
    PathDrawing* addDrawing() {
        PathDrawing* drawing = PathDrawing::create();
        field_->addChild(drawing, 1);
        return drawing;
    }
    /// The strips of the last frame as (object, continuous, alpha) triples.
    static std::vector<PathDrawing::DrawRecord> records(const PathDrawing* drawing) {
        std::vector<PathDrawing::DrawRecord> out;
        for (int i = 0; i < drawing->getDrawRecordCount(); ++i)
            out.push_back(drawing->getDrawRecord(i));
        return out;
    }
    pathtest::TestField* field_ = nullptr;
};

TEST_F(PathDrawingTest, BandAndLineCrossFadeWithTheFade) {
    PathDrawing* drawing = addDrawing();
    GameObject* plane = field_->addObject(Vec2(100, 300));
    Path* path = pathtest::straightPath(plane, Vec2(700, 300));
    ASSERT_GT(path->pointCount, 3);
    struct Case {
        float fade;
        int band;  // -1: not drawn
        int line;
    };
    const Case cases[] = {
        {0.0f, 255, -1},  {0.03f, 247, -1}, {0.04f, 244, 10}, {0.5f, 127, 127},
        {0.96f, 10, 244}, {0.97f, -1, 247}, {1.0f, -1, 255},
    };
    for (const Case& c : cases) {
        path->fade = c.fade;
        step();
        // A strip with no record this frame keeps -1, the table's mark for not drawn.
        int band = -1, line = -1;
        for (const auto& r : records(drawing)) (r.continuous ? line : band) = r.alpha;
        EXPECT_EQ(band, c.band) << "fade " << c.fade;
        EXPECT_EQ(line, c.line) << "fade " << c.fade;
    }
}

TEST_F(PathDrawingTest, AllBandsComeBeforeAllLinesNewestPathFirst) {
    PathDrawing* drawing = addDrawing();
    GameObject* older = field_->addObject(Vec2(100, 200));
    GameObject* newer = field_->addObject(Vec2(100, 400));
    pathtest::straightPath(older, Vec2(700, 200), 1)->fade = 0.5f;
    pathtest::straightPath(newer, Vec2(700, 400), 2)->fade = 0.5f;
    step();
    const auto drawn = records(drawing);
    // Half fade gives each of the two paths a band and a line. The assert also keeps the indexing
    // below in bounds.
    ASSERT_EQ(drawn.size(), 4u);
    const std::int64_t order[] = {newer->objectId, older->objectId, newer->objectId,
                                  older->objectId};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(drawn[i].objectId, order[i]) << i;
        EXPECT_EQ(drawn[i].continuous, i >= 2) << i;
    }
}

TEST_F(PathDrawingTest, EnemyPathsAreNeverDrawnAndFriendlyOnesBlendNormally) {
    PathDrawing* drawing = addDrawing();
    struct Case {
        Player player;
        bool drawn;
        engine::Color3B color;
        engine::BlendFunc blend;
    };
    // The colour and blend of the ENEMY row are placeholders; the loop moves on before comparing
    // them.
    const Case cases[] = {
        {USER, true, engine::Color3B::white(), engine::BlendFunc::additive()},
        {FRIENDLY, true, engine::Color3B(187, 95, 102), engine::BlendFunc::alphaNonPremultiplied()},
        {ENEMY, false, {}, {}},
    };
    for (const Case& c : cases) {
        // Aircraft of earlier cases stay on the field, but without a path they add no record to
        // the count.
        Path::clearPathList();
        GameObject* plane = field_->addObject(Vec2(100, 300), c.player);
        // At full fade only the line is drawn, so a visible path gives one record instead of two.
        pathtest::straightPath(plane, Vec2(600, 300))->fade = 1.0f;
        step();
        const auto drawn = records(drawing);
        ASSERT_EQ(drawn.size(), c.drawn ? 1u : 0u) << c.player;
        if (!c.drawn) continue;
        EXPECT_EQ(drawn[0].color, c.color) << c.player;
        EXPECT_EQ(drawn[0].blend, c.blend) << c.player;
    }
}

TEST_F(PathDrawingTest, UsedUpHiddenEmptyAndOrphanedPathsDrawNothing) {
    PathDrawing* drawing = addDrawing();
    GameObject* plane = field_->addObject(Vec2(100, 300));
    Path* path = pathtest::straightPath(plane, Vec2(600, 300));
    path->fade = 1.0f;
    step();
    // Without this starting record the zero counts below would prove nothing.
    ASSERT_EQ(drawing->getDrawRecordCount(), 1);

    path->segmentIndex = path->pointCount - 1;  // the aircraft is on its last segment
    step();
    EXPECT_EQ(drawing->getDrawRecordCount(), 0);
    // Each cause is undone before the next is set, so every zero count has a single reason.
    path->segmentIndex = 0;
    path->setDraw(false);
    step();
    EXPECT_EQ(drawing->getDrawRecordCount(), 0);
    path->setDraw(true);
    path->objectId = 99999;  // its object is gone
    step();
    EXPECT_EQ(drawing->getDrawRecordCount(), 0);
    path->objectId = plane->objectId;
    path->setFree();
    step();
    EXPECT_EQ(drawing->getDrawRecordCount(), 0);
}

TEST_F(PathDrawingTest, TextureStaysFixedToThePathAsTheAircraftAdvances) {
    PathDrawing* drawing = addDrawing();
    GameObject* plane = field_->addObject(Vec2(100, 300));
    Path* path = pathtest::straightPath(plane, Vec2(900, 300));
    // With fade 0 only the band is drawn, so the buffers read below hold the dashed strip alone.
    path->fade = 0.0f;
    const float scale = drawing->getDashTextureScale();
    // v of every sample is its distance along the path; the strip starts at the aircraft.
    auto vOfSample = [&](int sample) -> float {
        // Centre 0 is the aircraft and each centre has two texture coordinates, left and right.
        // With segmentIndex 0, sample 30 is centre 30 and its left coordinate is entry 60. The
        // sample must still lie ahead of the aircraft, or k turns negative.
        const int k = sample - path->segmentIndex;
        return drawing->getTexCoords()[2 * k].y;
    };
    step();
    const int sample = 30;
    const float before = vOfSample(sample);
    // A point's cumulativeLength includes the segment that starts at it, so the distance to sample
    // 30 is stored in point 29.
    EXPECT_NEAR(before, path->points[sample - 1].cumulativeLength * scale, 1e-5f);
    // The first sample lies a little ahead of the aircraft, whose v is its distance before it.
    const float toSecond =
        plane->getPosition().distance(Vec2(path->points[1].x, path->points[1].y));
    EXPECT_NEAR(drawing->getTexCoords()[0].y, (path->points[0].cumulativeLength - toSecond) * scale,
                1e-5f);
    // 20 frames of 6 points make the 120 points flown that are expected below.
    for (int frame = 0; frame < 20; ++frame) {
        const PathControl::PathPosition at = path->updatePositionOnPath(6.0f);
        plane->setPosition(Vec2(at.x, at.y));
    }
    // Once segments are used up, the same sample sits at a lower buffer index, so the next check
    // compares two different slots.
    ASSERT_GT(path->segmentIndex, 0);
    step();
    EXPECT_NEAR(vOfSample(sample), before, 1e-5f);  // the dashes did not slide
    // The start of the band follows the aircraft: its v is the distance flown.
    EXPECT_NEAR(drawing->getTexCoords()[0].y, 120.0f * scale, 0.5f * scale);
    EXPECT_EQ(drawing->getCentres()[0], plane->getPosition());
    EXPECT_FLOAT_EQ(drawing->getTexCoords()[0].x, 0.0f);
    EXPECT_FLOAT_EQ(drawing->getTexCoords()[1].x, 1.0f);
}

TEST_F(PathDrawingTest, StripIsAsWideAsTheLookOfTheEdition) {
    struct Case {
        int deviceMode;
        float dash, dashScale, line, lineScale;
    };
    for (const Case& c :
         {Case{2, 8.0f, 1.0f / 30.0f, 2.0f, 1.0f}, Case{1, 16.0f, 1.0f / 60.0f, 4.0f, 2.0f}}) {
        // Set before the drawing is created, because its widths and scales are read straight
        // after, with no frame in between.
        AppData::getInstance()->deviceMode = c.deviceMode;
        PathDrawing* drawing = addDrawing();
        EXPECT_FLOAT_EQ(drawing->getDashWidth(), c.dash);
        EXPECT_FLOAT_EQ(drawing->getDashTextureScale(), c.dashScale);
        EXPECT_FLOAT_EQ(drawing->getLineWidth(), c.line);
        EXPECT_FLOAT_EQ(drawing->getLineTextureScale(), c.lineScale);
        ASSERT_TRUE(drawing->getDashTexture());
        ASSERT_TRUE(drawing->getLineTexture());

        Path::clearPathList();
        GameObject* plane = field_->addObject(Vec2(100, 300));
        pathtest::straightPath(plane, Vec2(600, 300))->fade = 0.0f;
        step();
        ASSERT_EQ(drawing->getDrawRecordCount(), 1);
        const Vec2* v = drawing->getVertices();
        // Vertices come in pairs, one per edge, so 4 and 5 are the two sides of centre 2.
        EXPECT_NEAR(v[4].distance(v[5]), c.dash, 1e-3f);  // a straight stretch
        // v runs far past 1, so the texture has to repeat: 500 points at 1/30 is nearly 17 dash
        // periods.
        EXPECT_EQ(drawing->getDashTexture()->getWrapS(), engine::TextureWrap::Repeat);
        EXPECT_EQ(drawing->getDashTexture()->getWrapT(), engine::TextureWrap::Repeat);
        drawing->removeFromParent();
    }
}

TEST_F(PathDrawingTest, LongestPathsFitTheFixedBuffersAndDrawingAllocatesNothing) {
    PathDrawing* drawing = addDrawing();
    GameObject* a = field_->addObject(Vec2(100, 100));
    GameObject* b = field_->addObject(Vec2(100, 600), FRIENDLY);
    Path* first =
        pathtest::straightPath(a, Vec2(3900, 100), 1);  // more finger points than a path keeps
    Path* second = pathtest::straightPath(b, Vec2(3900, 600), 2);
    // Half fade on both paths makes four strips, two for each path.
    first->fade = 0.5f;
    second->fade = 0.5f;
    ASSERT_GE(first->pointCount, 285);  // as long as a finger can make a path
    ASSERT_LE(first->pointCount, 294);
    step();  // the renderer's own queues settle in the first frame
    step();
    ASSERT_EQ(drawing->getDrawRecordCount(), 4);
    // Record 0 is the band of the newest path. The aircraft's own centre does not push the count
    // above the number of path points.
    EXPECT_EQ(drawing->getDrawRecord(0).centreCount, static_cast<unsigned>(second->pointCount));

    // Skipping only here keeps the buffer checks above running under AddressSanitizer too.
    if (!allocationsCounted()) GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
    const std::uint64_t atStart = allocationCount();
    // A counter stuck at one value would make the zero at the end pass for nothing.
    EXPECT_TRUE(PathDrawing::create());  // the counter sees allocations at all
    ASSERT_GT(allocationCount(), atStart);

    engine::Renderer* renderer = director_->getRenderer();
    // Worked out before the loop so that its cost stays outside the measured span.
    const engine::AffineTransform transform = drawing->getNodeToWorldTransform();
    std::uint64_t allocated = 0;
    for (int frame = 0; frame < 10; ++frame) {
        renderer->beginFrame();
        // Only onDraw lies between the two readings; what the renderer allocates in beginFrame or
        // endFrame is not counted.
        const std::uint64_t before = allocationCount();
        drawing->onDraw(renderer, transform, 0);
        allocated += allocationCount() - before;
        renderer->endFrame();
    }
    EXPECT_EQ(allocated, 0u);
}

}  // namespace
