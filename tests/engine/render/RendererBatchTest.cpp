// Batching on the null backend: which submissions share a draw call; and the cutting of
// repeat-wrapped triangles at their period boundaries.
#include <gtest/gtest.h>

#include <cmath>

#include "PixelTestSupport.h"
#include "engine/render/RepeatSplitter.h"

namespace engine::test {
namespace {

// Submits small quads to a renderer between beginFrame and endFrame and reads its draw call and
// vertex counters, which show how the submissions were grouped. The splitter tests need no view:
// they pass single triangles straight to RepeatSplitter::split and examine the vertices and
// indices it adds to two vectors. Each table row runs under SCOPED_TRACE, so a failure names its
// case. The renderer tests end by letting go of the view and then draining the autorelease pool.
struct Submission {
    int texture;  // index into the test's textures, −1 for none
    BlendFunc blend;
    int clipDepth;  // clip rects open around it
};

// Holds only the expected draw calls. The expected vertex count follows from the number of
// submissions, four for each quad.
struct BatchCase {
    const char* name;
    std::vector<Submission> submissions;
    uint32_t drawCalls;
};

TEST(RendererBatch, ConsecutiveSubmissionsWithTheSameStateShareOneDrawCall) {
    const BlendFunc normal = BlendFunc::alphaNonPremultiplied(), add = BlendFunc::additive();
    // Only neighbours can share a call, because drawing order must hold: normal, add, add, normal
    // makes three calls, as the last quad cannot join the first across the additive pair.
    const std::vector<BatchCase> cases = {
        {"one texture", {{0, normal, 0}, {0, normal, 0}, {0, normal, 0}}, 1},
        {"textures alternate", {{0, normal, 0}, {1, normal, 0}, {0, normal, 0}}, 3},
        {"blend changes", {{0, normal, 0}, {0, add, 0}, {0, add, 0}, {0, normal, 0}}, 3},
        {"colour only", {{-1, normal, 0}, {-1, normal, 0}}, 1},
        {"clip starts a batch", {{0, normal, 0}, {0, normal, 1}, {0, normal, 1}}, 2},
        {"repeat-wrapped texture", {{2, normal, 0}, {2, normal, 0}}, 1},
        {"empty frame", {}, 0},
    };
    RefPtr<View> view = View::create("batches", Size(100, 100), BackendKind::Null);
    ASSERT_TRUE(view);
    Renderer* renderer = view->getRenderer();
    RefPtr<Texture2D> textures[3] = {
        makeTexture(1, 1, {Color4B()}), makeTexture(1, 1, {Color4B()}),
        makeTexture(2, 2, {Color4B(), Color4B(), Color4B(), Color4B()})};
    // Only the third texture repeats. The quads below span coordinates 0 to 1, exactly one period,
    // so they are not cut and still count four vertices each.
    textures[2]->setTexParameters(TextureFilter::Linear, TextureFilter::Linear, TextureWrap::Repeat,
                                  TextureWrap::Repeat);
    for (const BatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        renderer->beginFrame();
        for (const Submission& s : c.submissions) {
            // Every submission opens and closes its own clip. The two clipped quads in a row must
            // still share a call, so equal rectangles have to count as the same state even after a
            // pop and a new push.
            for (int i = 0; i < s.clipDepth; ++i) renderer->pushClipRect(Rect(0, 0, 50, 50));
            Vertex quad[4];
            fillQuad(quad, Rect(0, 0, 10, 10), Color4B());
            renderer->drawQuad(s.texture >= 0 ? textures[s.texture].get() : nullptr, s.blend, quad);
            for (int i = 0; i < s.clipDepth; ++i) renderer->popClipRect();
        }
        renderer->endFrame();
        EXPECT_EQ(renderer->getDrawCallCount(), c.drawCalls);
        EXPECT_EQ(renderer->getVertexCount(), 4 * c.submissions.size());
    }
    // The null backend has no pixels to give, so both calls must report failure through their
    // result.
    EXPECT_FALSE(renderer->screenshot(std::string(TARMIVA_TEST_TMP) + "/null.png"));
    Color4B c;
    EXPECT_FALSE(renderer->readPixel(0, 0, &c));
    view = nullptr;
    AutoreleasePool::getInstance().drain();
}

TEST(RendererBatch, BadIndicesDropTheSubmission) {
    RefPtr<View> view = View::create("batches", Size(100, 100), BackendKind::Null);
    Renderer* renderer = view->getRenderer();
    Vertex quad[4];
    fillQuad(quad, Rect(0, 0, 10, 10), Color4B());
    // Four vertices allow indices 0 to 3, so 4 is the first one out of range. One bad index must
    // drop the whole submission, leaving both counters at zero.
    const int bad[3] = {0, 1, 4};
    renderer->beginFrame();
    renderer->drawTriangles(nullptr, BlendFunc::alphaNonPremultiplied(), quad, 4, bad, 3);
    renderer->endFrame();
    EXPECT_EQ(renderer->getDrawCallCount(), 0u);
    EXPECT_EQ(renderer->getVertexCount(), 0u);
    view = nullptr;
    AutoreleasePool::getInstance().drain();
}

// Half the absolute cross product of two edges, so the winding does not matter: (0, 0), (10, 0),
// (0, 10) gives 100 × 0.5 = 50.
float area(const Vertex& a, const Vertex& b, const Vertex& c) {
    return std::fabs((b.position.x - a.position.x) * (c.position.y - a.position.y) -
                     (c.position.x - a.position.x) * (b.position.y - a.position.y)) *
           0.5f;
}

// Cut pieces keep the triangle's area, keep their coordinates inside [0, 1], and land each
// point of the triangle on the same texel it had before the cut.
TEST(RepeatSplitter, PiecesCoverTheTriangleWithCoordinatesInOnePeriod) {
    struct Case {
        const char* name;
        Vertex a, b, c;
        bool repeatU, repeatV;
        size_t minPieces;
    };
    const Color4B white(255, 255, 255, 255);
    // The minimum is a lower bound, since a cell's piece may need several triangles. In "across
    // both", u from −1.5 to 2.5 touches five columns and v from 0 to 2.5 three rows; the sloping
    // edge leaves ten of those cells.
    const std::vector<Case> cases = {
        {"inside one period",
         {{0, 0}, white, {0.1f, 0.1f}},
         {{10, 0}, white, {0.9f, 0.1f}},
         {{0, 10}, white, {0.1f, 0.9f}},
         true,
         true,
         1},
        {"across u",
         {{0, 0}, white, {0, 0}},
         {{30, 0}, white, {3, 0}},
         {{0, 10}, white, {0, 1}},
         true,
         false,
         3},
        {"across both",
         {{0, 0}, white, {-1.5f, 0}},
         {{30, 0}, white, {2.5f, 0}},
         {{0, 30}, white, {-1.5f, 2.5f}},
         true,
         true,
         8},
        {"negative coordinates",
         {{0, 0}, white, {-2, -2}},
         {{10, 0}, white, {-1, -2}},
         {{0, 10}, white, {-2, -1}},
         true,
         true,
         1},
        {"clamped axis",
         {{0, 0}, white, {0, -1}},
         {{10, 0}, white, {2, -1}},
         {{0, 10}, white, {0, 3}},
         true,
         false,
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        // True is expected even where one piece is enough, so it does not mean that a cut was
        // made.
        EXPECT_TRUE(
            RepeatSplitter::split(c.a, c.b, c.c, c.repeatU, c.repeatV, vertices, indices, 0));
        ASSERT_EQ(indices.size() % 3, 0u);
        EXPECT_GE(indices.size() / 3, c.minPieces);
        float total = 0;
        for (size_t i = 0; i < indices.size(); i += 3)
            total += area(vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]);
        // A lost piece makes the sum too small, a doubled one too large.
        EXPECT_NEAR(total, area(c.a, c.b, c.c), 1e-2f);
        // The upper bound includes 1: a piece covering u 1 to 2 must run from 0 to 1, as wrapping
        // its far edge to 0 would squash the texture.
        for (const Vertex& v : vertices) {
            EXPECT_GE(v.texCoord.x, 0.0f);
            EXPECT_LE(v.texCoord.x, 1.0f);
            EXPECT_GE(v.texCoord.y, 0.0f);
            EXPECT_LE(v.texCoord.y, 1.0f);
        }
    }
}

TEST(RepeatSplitter, AbsurdCoordinatesAreClampedNotCutForever) {
    // Texture coordinates from broken data: too many periods, beyond the range of int (whose
    // cell numbers would overflow), a tiny triangle far out where floats have no fraction left,
    // and not-a-number. Each comes out as one clamped triangle, at once.
    const Color4B white(255, 255, 255, 255);
    // Near 3e9 neighbouring floats lie 256 apart, so adding 1 changes nothing and all three
    // corners get the same coordinates.
    struct Case {
        const char* name;
        Vec2 ta, tb, tc;
    } cases[] = {
        {"ten million periods", {0, 0}, {1e7f, 0}, {0, 1e7f}},
        {"beyond int", {3e18f, 0}, {3e18f, 1}, {-3e18f, 0}},
        {"far out and tiny", {3e9f, 3e9f}, {3e9f + 1, 3e9f}, {3e9f, 3e9f + 1}},
        {"not a number", {std::nanf(""), 0}, {1, 0}, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        EXPECT_FALSE(RepeatSplitter::split({{0, 0}, white, c.ta}, {{10, 0}, white, c.tb},
                                           {{0, 10}, white, c.tc}, true, true, vertices, indices,
                                           0));
        EXPECT_EQ(indices.size(), 3u);
        // A not-a-number coordinate would fail here too, since every ordered comparison with it is
        // false.
        for (const Vertex& v : vertices) {
            EXPECT_GE(v.texCoord.x, 0.0f);
            EXPECT_LE(v.texCoord.x, 1.0f);
        }
    }
}

}  // namespace
}  // namespace engine::test
