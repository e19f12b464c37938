// The renderer's fill count: the pixels a frame's triangles cover, cut to the clip rectangle
// and the frame, counted once per triangle drawn (so overlaps count twice).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "PixelTestSupport.h"

namespace engine::test {
namespace {

// A square of side `side` centred on `centre`, turned by `degrees`.
void fillTurnedSquare(Vertex* quad, Vec2 centre, float side, float degrees) {
    const float r = degreesToRadians(degrees);
    const Vec2 u(std::cos(r) * side * 0.5f, std::sin(r) * side * 0.5f);
    const Vec2 v(-u.y, u.x);
    const Color4B white(255, 255, 255, 255);
    quad[0] = Vertex{centre - u - v, white, Vec2(0, 1)};
    quad[1] = Vertex{centre + u - v, white, Vec2(1, 1)};
    quad[2] = Vertex{centre - u + v, white, Vec2(0, 0)};
    quad[3] = Vertex{centre + u + v, white, Vec2(1, 0)};
}

struct Draw {
    enum Kind { Axis, Turned } kind;
    Rect rect;      // Axis: the quad; Turned: centre in origin, side in size.width
    float degrees;  // Turned only
    const Rect* clip;
    bool wrapped;  // a repeating texture, three periods across: the quad is cut into pieces
};

TEST(FillCounter, CountsTheClippedAreaOfEveryTriangleDrawn) {
    const Rect leftHalf(0, 0, 50, 100);
    struct Case {
        const char* name;
        std::vector<Draw> draws;
        double pixels;
    };
    const std::vector<Case> cases = {
        {"empty frame", {}, 0.0},
        {"the whole frame", {{Draw::Axis, Rect(0, 0, 100, 100), 0, nullptr, false}}, 10000.0},
        {"two overlapping quads count the overlap twice",
         {{Draw::Axis, Rect(0, 0, 40, 40), 0, nullptr, false},
          {Draw::Axis, Rect(20, 20, 40, 40), 0, nullptr, false}},
         3200.0},
        {"a quad half off the frame",
         {{Draw::Axis, Rect(70, -30, 60, 60), 0, nullptr, false}},
         900.0},
        {"a quad wholly off the frame",
         {{Draw::Axis, Rect(100, 0, 20, 20), 0, nullptr, false}},
         0.0},
        {"a quad cut by a clip rectangle",
         {{Draw::Axis, Rect(30, 30, 40, 40), 0, &leftHalf, false}},
         800.0},
        {"a quad larger than the frame",
         {{Draw::Axis, Rect(-50, -50, 200, 200), 0, nullptr, false}},
         10000.0},
        {"a turned quad inside the frame",
         {{Draw::Turned, Rect(50, 50, 40, 0), 45.0f, nullptr, false}},
         1600.0},
        {"a turned quad across the frame's edge",
         {{Draw::Turned, Rect(0, 50, 40, 0), 45.0f, nullptr, false}},
         800.0},
        {"a turned quad across a clip edge",
         {{Draw::Turned, Rect(50, 50, 40, 0), 30.0f, &leftHalf, false}},
         800.0},
        {"a repeat-wrapped quad cut into periods",
         {{Draw::Axis, Rect(10, 10, 30, 10), 0, nullptr, true}},
         300.0},
        {"a quad with no area", {{Draw::Axis, Rect(10, 10, 0, 30), 0, nullptr, false}}, 0.0},
    };
    RefPtr<View> view = View::create("fill", Size(100, 100), BackendKind::Null);
    ASSERT_TRUE(view);
    Renderer* renderer = view->getRenderer();
    renderer->setCountsFill(true);
    RefPtr<Texture2D> plain = makeTexture(2, 2, {Color4B(), Color4B(), Color4B(), Color4B()});
    RefPtr<Texture2D> wrapped = makeTexture(2, 2, {Color4B(), Color4B(), Color4B(), Color4B()});
    wrapped->setTexParameters(TextureFilter::Linear, TextureFilter::Linear, TextureWrap::Repeat,
                              TextureWrap::Repeat);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        renderer->beginFrame();
        size_t vertices = 0;
        for (const Draw& d : c.draws) {
            Vertex quad[4];
            if (d.kind == Draw::Axis)
                fillQuad(quad, d.rect, Color4B(255, 255, 255, 255), 0, 0, d.wrapped ? 3.0f : 1.0f,
                         1);
            else
                fillTurnedSquare(quad, d.rect.origin, d.rect.size.width, d.degrees);
            if (d.clip) renderer->pushClipRect(*d.clip);
            renderer->drawQuad(d.wrapped ? wrapped.get() : plain.get(),
                               BlendFunc::alphaNonPremultiplied(), quad);
            if (d.clip) renderer->popClipRect();
            vertices += 4;
        }
        renderer->endFrame();
        EXPECT_NEAR(renderer->getFilledPixels(), c.pixels, 1e-2);
        EXPECT_NEAR(renderer->getOverdraw(), c.pixels / 10000.0, 1e-6);
        if (c.draws.size() == 1 && c.draws[0].wrapped) {
            EXPECT_GT(renderer->getVertexCount(), vertices);  // it was cut
        }
    }
    renderer->setCountsFill(false);
    renderer->beginFrame();
    Vertex quad[4];
    fillQuad(quad, Rect(0, 0, 100, 100), Color4B());
    renderer->drawQuad(nullptr, BlendFunc::alphaNonPremultiplied(), quad);
    renderer->endFrame();
    EXPECT_EQ(renderer->getFilledPixels(), 0.0);
    view = nullptr;
    AutoreleasePool::getInstance().drain();
}

// What the device fills agrees with the count: each layer adds 16 to the red of a black frame,
// so a pixel's red over 16 is the number of triangles that covered it.
TEST_P(PixelTest, FillCountMatchesThePixelsTheDeviceCovers) {
    renderer_->setCountsFill(true);
    renderer_->beginFrame();
    const Color4B layer(16, 0, 0, 255);
    const BlendFunc add{BlendFactor::One, BlendFactor::One};
    Vertex quad[4];
    fillQuad(quad, Rect(4, 4, 30, 20), layer);
    renderer_->drawQuad(nullptr, add, quad);
    fillQuad(quad, Rect(20, 10, 30, 30), layer);
    renderer_->drawQuad(nullptr, add, quad);
    fillQuad(quad, Rect(50, 30, 30, 30), layer);  // partly off the frame
    renderer_->drawQuad(nullptr, add, quad);
    fillTurnedSquare(quad, Vec2(30, 24), 20, 30.0f);
    for (Vertex& v : quad) v.color = layer;
    renderer_->drawQuad(nullptr, add, quad);
    renderer_->endFrame();
    double covered = 0.0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            Color4B c;
            ASSERT_TRUE(renderer_->readPixel(x, y, &c));
            covered += (c.r + 8) / 16;
        }
    const double expected = 600.0 + 900.0 + 14.0 * 18.0 + 400.0;
    EXPECT_NEAR(renderer_->getFilledPixels(), expected, 1e-2);
    // The turned square's edges cross pixels: the device covers those by their centres.
    EXPECT_NEAR(covered, expected, 12.0);
}

}  // namespace
}  // namespace engine::test
