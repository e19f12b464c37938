// The renderer on real pixels: coloured and textured quads, blending, clipping, repeat-wrapped
// quads and strips, screenshots. Each case runs on both headless rasterisers.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <utility>
#include <vector>

#include "PixelTestSupport.h"

namespace engine::test {
namespace {

const Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255),
    kWhite(255, 255, 255, 255), kBlack(0, 0, 0, 255);

TEST_P(PixelTest, ColouredQuadCoversItsRectOnly) {
    renderer_->setClearColor(Color4F(0, 0, 1, 1));
    renderer_->beginFrame();
    Vertex quad[4];
    fillQuad(quad, Rect(10, 8, 20, 12), Color4B(200, 100, 50, 255));
    renderer_->drawQuad(nullptr, BlendFunc::alphaNonPremultiplied(), quad);
    renderer_->endFrame();

    EXPECT_TRUE(colorNear(at(10.5f, 8.5f), Color4B(200, 100, 50, 255)));
    EXPECT_TRUE(colorNear(at(29.5f, 19.5f), Color4B(200, 100, 50, 255)));
    EXPECT_TRUE(colorNear(at(9.5f, 10.5f), kBlue));   // left of it
    EXPECT_TRUE(colorNear(at(15.5f, 20.5f), kBlue));  // above it
    EXPECT_TRUE(colorNear(at(30.5f, 10.5f), kBlue));  // right of it
    EXPECT_TRUE(colorNear(at(15.5f, 7.5f), kBlue));   // below it (y up: design y 7 is lower)
    EXPECT_EQ(renderer_->getDrawCallCount(), 1u);
}

TEST_P(PixelTest, TexturedQuadShowsTexelsTheRightWayUp) {
    // Rows from the top: red, green / blue, white.
    RefPtr<Texture2D> texture = makeTexture(2, 2, {kRed, kGreen, kBlue, kWhite});
    renderer_->beginFrame();
    Vertex quad[4];
    fillQuad(quad, Rect(0, 0, 40, 40), kWhite);
    renderer_->drawQuad(texture.get(), BlendFunc::alphaNonPremultiplied(), quad);
    renderer_->endFrame();

    EXPECT_TRUE(colorNear(at(10, 30), kRed));
    EXPECT_TRUE(colorNear(at(30, 30), kGreen));
    EXPECT_TRUE(colorNear(at(10, 10), kBlue));
    EXPECT_TRUE(colorNear(at(30, 10), kWhite));
}

TEST_P(PixelTest, BlendFunctionsMixWithWhatLiesBelow) {
    struct Case {
        const char* name;
        BlendFunc blend;
        Color4B source;
        Color4B expected;  // over an opaque (100, 100, 100)
    };
    std::vector<Case> cases = {
        {"normal, half transparent", BlendFunc::alphaNonPremultiplied(), Color4B(255, 0, 0, 128),
         Color4B(178, 50, 50, 255)},
        {"normal, opaque", BlendFunc::alphaNonPremultiplied(), Color4B(255, 0, 0, 255),
         Color4B(255, 0, 0, 255)},
        {"additive, half", BlendFunc::additive(), Color4B(255, 0, 0, 128),
         Color4B(228, 100, 100, 255)},
        {"additive, saturating", BlendFunc::additive(), Color4B(255, 255, 0, 255),
         Color4B(255, 255, 100, 255)},
        {"blending off", BlendFunc::disable(), Color4B(10, 20, 30, 255), Color4B(10, 20, 30, 255)},
    };
    if (GetParam() == "gl") {
        // SDL's software rasteriser has no custom blend modes; the GPU path has them all.
        cases.push_back({"premultiplied", BlendFunc::alphaPremultiplied(), Color4B(128, 0, 0, 128),
                         Color4B(178, 50, 50, 255)});
    }
    RefPtr<Texture2D> white = makeTexture(1, 1, {kWhite});
    for (const Case& c : cases) {
        for (Texture2D* texture : {static_cast<Texture2D*>(nullptr), white.get()}) {
            SCOPED_TRACE(std::string(c.name) + (texture ? ", textured" : ", colour only"));
            renderer_->beginFrame();
            Vertex quad[4];
            fillQuad(quad, Rect(0, 0, 64, 48), Color4B(100, 100, 100, 255));
            renderer_->drawQuad(nullptr, BlendFunc::disable(), quad);
            fillQuad(quad, Rect(16, 16, 32, 16), c.source);
            renderer_->drawQuad(texture, c.blend, quad);
            renderer_->endFrame();
            EXPECT_TRUE(colorNear(at(32.5f, 24.5f), c.expected));
            EXPECT_TRUE(colorNear(at(4.5f, 4.5f), Color4B(100, 100, 100, 255)));
        }
    }
}

TEST_P(PixelTest, ClipRectsNestAndEndWithTheirPop) {
    renderer_->beginFrame();
    Vertex quad[4];
    renderer_->pushClipRect(Rect(8, 8, 40, 30));
    renderer_->pushClipRect(Rect(0, 0, 24, 24));  // intersected with the outer: (8, 8)-(24, 24)
    fillQuad(quad, Rect(0, 0, 64, 48), kRed);
    renderer_->drawQuad(nullptr, BlendFunc::alphaNonPremultiplied(), quad);
    renderer_->popClipRect();
    fillQuad(quad, Rect(30, 0, 34, 48), kGreen);  // clipped by the outer only
    renderer_->drawQuad(nullptr, BlendFunc::alphaNonPremultiplied(), quad);
    renderer_->popClipRect();
    fillQuad(quad, Rect(0, 44, 64, 4), kBlue);  // no clip
    renderer_->drawQuad(nullptr, BlendFunc::alphaNonPremultiplied(), quad);
    renderer_->endFrame();

    EXPECT_TRUE(colorNear(at(8.5f, 8.5f), kRed));
    EXPECT_TRUE(colorNear(at(23.5f, 23.5f), kRed));
    EXPECT_TRUE(colorNear(at(7.5f, 12.5f), kBlack));
    EXPECT_TRUE(colorNear(at(24.5f, 12.5f), kBlack));
    EXPECT_TRUE(colorNear(at(40.5f, 20.5f), kGreen));
    EXPECT_TRUE(colorNear(at(50.5f, 20.5f), kBlack));  // right of the outer clip
    EXPECT_TRUE(colorNear(at(40.5f, 38.5f), kBlack));  // above the outer clip
    EXPECT_TRUE(colorNear(at(60.5f, 46.5f), kBlue));
    EXPECT_EQ(renderer_->getDrawCallCount(), 3u);
}

// A quad whose coordinates run 0..2.5 across and 0..1.5 down repeats a 2 × 2 texture: each
// texel is 10 × 10 pixels, each period 20 × 20.
TEST_P(PixelTest, RepeatWrappedQuadTilesTheTexture) {
    RefPtr<Texture2D> texture = makeQuadrants(16, kRed, kGreen, kBlue, kWhite);
    texture->setTexParameters(TextureFilter::Nearest, TextureFilter::Nearest, TextureWrap::Repeat,
                              TextureWrap::Repeat);
    renderer_->beginFrame();
    Vertex quad[4];
    fillQuad(quad, Rect(0, 0, 50, 30), kWhite, 0, 0, 2.5f, 1.5f);
    renderer_->drawQuad(texture.get(), BlendFunc::alphaNonPremultiplied(), quad);
    renderer_->endFrame();

    for (float x = 5; x < 50; x += 10) {
        for (float y = 5; y < 30; y += 10) {
            float u = x / 20.0f, v = (30.0f - y) / 20.0f;
            bool right = u - std::floor(u) >= 0.5f, bottom = v - std::floor(v) >= 0.5f;
            Color4B expected = bottom ? (right ? kWhite : kBlue) : (right ? kGreen : kRed);
            SCOPED_TRACE("at " + std::to_string(x) + ", " + std::to_string(y));
            EXPECT_TRUE(colorNear(at(x, y), expected));
        }
    }
    EXPECT_TRUE(colorNear(at(55, 10), kBlack));
    EXPECT_TRUE(colorNear(at(20, 35), kBlack));
    EXPECT_EQ(renderer_->getDrawCallCount(), 1u);
}

// A strip along x whose second texture axis runs along it (as the flight paths draw): a
// texture of a white and a black texel repeats every 20 pixels of its length.
TEST_P(PixelTest, RepeatWrappedStripRepeatsAlongItsLength) {
    RefPtr<Texture2D> texture = makeQuadrants(16, kWhite, kWhite, kBlack, kBlack);
    texture->setTexParameters(TextureFilter::Nearest, TextureFilter::Nearest, TextureWrap::Repeat,
                              TextureWrap::Repeat);
    std::vector<Vertex> strip;
    for (int i = 0; i <= 6; ++i) {
        float x = 2.0f + 10.0f * i;
        float v = (x - 2.0f) / 20.0f;
        strip.push_back(Vertex{Vec2(x, 10), Color4B(255, 255, 255, 255), Vec2(0, v)});
        strip.push_back(Vertex{Vec2(x, 20), Color4B(255, 255, 255, 255), Vec2(1, v)});
    }
    renderer_->beginFrame();
    renderer_->drawTriangleStrip(texture.get(), BlendFunc::additive(), strip.data(), strip.size());
    renderer_->endFrame();

    for (float x = 4.5f; x < 62; x += 5) {
        float v = (x - 2.0f) / 20.0f;
        float phase = v - std::floor(v);
        if (std::fabs(phase - 0.5f) < 0.1f || phase < 0.1f || phase > 0.9f)
            continue;  // near a texel edge
        SCOPED_TRACE("x " + std::to_string(x));
        EXPECT_TRUE(colorNear(at(x, 15.5f), phase < 0.5f ? kWhite : kBlack));
    }
    EXPECT_TRUE(colorNear(at(30.5f, 22.5f), kBlack));  // outside the strip
    EXPECT_EQ(renderer_->getDrawCallCount(), 1u);
}

TEST_P(PixelTest, ScreenshotWritesThePixelsOfTheLastFrame) {
    renderer_->beginFrame();
    Vertex quad[4];
    fillQuad(quad, Rect(0, 0, 32, 48), kGreen);
    renderer_->drawQuad(nullptr, BlendFunc::alphaNonPremultiplied(), quad);
    renderer_->endFrame();

    std::filesystem::create_directories(TARMIVA_TEST_TMP);
    std::string path = std::string(TARMIVA_TEST_TMP) + "/shot-" + GetParam() + ".png";
    std::filesystem::remove(path);
    ASSERT_TRUE(renderer_->screenshot(path));
    RefPtr<Texture2D> shot = Texture2D::createWithImageFile(path);
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->getPixelsWide(), kWidth);
    ASSERT_EQ(shot->getPixelsHigh(), kHeight);
    auto texel = [&](int x, int y) {
        const uint8_t* p = &shot->getPixels()[(static_cast<size_t>(y) * kWidth + x) * 4];
        return Color4B(p[0], p[1], p[2], p[3]);
    };
    EXPECT_TRUE(colorNear(texel(5, 5), kGreen));
    EXPECT_TRUE(colorNear(texel(40, 5), kBlack));

    EXPECT_FALSE(renderer_->screenshot(std::string(TARMIVA_TEST_TMP) + "/no/such/folder/shot.png"));
}

INSTANTIATE_TEST_SUITE_P(Rasterisers, PixelTest, ::testing::Values("gl", "raster"), backendName);

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

// A resized frame draws at its new size with the design resolution re-applied; the window
// backend (here on the headless video driver) shows the same pixels as the offscreen one.
// Pixels handed over as a buffer are kept as they are, without a copy; a buffer of the wrong
// size is refused and leaves the texture as it was.
TEST(TexturePixels, ABufferIsTakenWithoutACopyAndAWrongSizeIsRefused) {
    std::vector<uint8_t> bytes(2 * 3 * 4, 7);
    const uint8_t* data = bytes.data();
    RefPtr<Texture2D> texture = Texture2D::createWithRGBA(std::move(bytes), 2, 3);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->getPixels().data(), data);
    EXPECT_EQ(texture->getPixelsWide(), 2);
    EXPECT_EQ(texture->getPixelsHigh(), 3);

    std::vector<uint8_t> wider(4 * 3 * 4, 9);
    data = wider.data();
    texture->updatePixels(std::move(wider), 4, 3);
    EXPECT_EQ(texture->getPixels().data(), data);
    EXPECT_EQ(texture->getPixelsWide(), 4);

    texture->updatePixels(std::vector<uint8_t>(5, 1), 4, 3);  // 5 bytes for 4 x 3
    EXPECT_EQ(texture->getPixels().data(), data);
    EXPECT_EQ(texture->getPixels().size(), 48u);
    EXPECT_EQ(Texture2D::createWithRGBA(std::vector<uint8_t>(8, 0), 2, 2), nullptr);
}

TEST(RendererFrames, ResizedAndWindowedFramesDrawTheSamePixels) {
    for (BackendKind kind : {BackendKind::Software, BackendKind::Window}) {
        SCOPED_TRACE(kind == BackendKind::Window ? "window" : "software");
        RefPtr<View> view = View::create("frames", Size(64, 48), kind);
        ASSERT_TRUE(view);
        view->setDesignResolutionSize(64, 48, ResolutionPolicy::FixedHeight);
        view->setFrameSize(128, 96);  // twice the size: same design, scale 2
        Renderer* renderer = view->getRenderer();
        ASSERT_EQ(renderer->getBackend()->getPixelWidth(), 128);
        renderer->beginFrame();
        Vertex quad[4];
        fillQuad(quad, Rect(0, 0, 32, 24), Color4B(0, 200, 0, 255));
        renderer->drawQuad(nullptr, BlendFunc::alphaNonPremultiplied(), quad);
        renderer->endFrame();
        Color4B inside, outside;
        ASSERT_TRUE(renderer->readPixel(60, 90, &inside));   // design (30, 3)
        ASSERT_TRUE(renderer->readPixel(70, 90, &outside));  // design (35, 3)
        EXPECT_TRUE(colorNear(inside, Color4B(0, 200, 0, 255)));
        EXPECT_TRUE(colorNear(outside, Color4B(0, 0, 0, 255)));
        view = nullptr;
        AutoreleasePool::getInstance().drain();
    }
}

}  // namespace
}  // namespace engine::test
