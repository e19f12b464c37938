// Shared set-up of the pixel tests: a small offscreen frame on the software backend (SDL's
// OpenGL renderer over Mesa, or SDL's software rasteriser when the parameter says "raster"),
// and helpers to draw quads and compare pixels with a small tolerance.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/core/View.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace engine::test {

/// Channel difference allowed between the two rasterisers and the expected value.
inline constexpr int kTolerance = 4;

inline ::testing::AssertionResult colorNear(const Color4B& actual, const Color4B& expected,
                                            int tolerance = kTolerance) {
    auto off = [tolerance](int a, int b) { return a - b > tolerance || b - a > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
        off(actual.a, expected.a)) {
        return ::testing::AssertionFailure()
               << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ", "
               << int(actual.a) << "), expected (" << int(expected.r) << ", " << int(expected.g)
               << ", " << int(expected.b) << ", " << int(expected.a) << ")";
    }
    return ::testing::AssertionSuccess();
}

/// A texture of `w` × `h` texels given row by row from the top.
inline Texture2D* makeTexture(int w, int h, const std::vector<Color4B>& texels) {
    std::vector<uint8_t> bytes;
    for (const Color4B& c : texels) bytes.insert(bytes.end(), {c.r, c.g, c.b, c.a});
    Texture2D* texture = Texture2D::createWithRGBA(bytes.data(), w, h);
    texture->setAliasTexParameters();
    return texture;
}

/// A texture of `size` × `size` texels in four quadrants: top-left, top-right, bottom-left,
/// bottom-right. (SDL's software rasteriser keeps texture coordinates in whole texels, so the
/// tests give it textures large enough for the fractions they draw.)
inline Texture2D* makeQuadrants(int size, Color4B tl, Color4B tr, Color4B bl, Color4B br) {
    std::vector<Color4B> texels;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            texels.push_back(y < size / 2 ? (x < size / 2 ? tl : tr) : (x < size / 2 ? bl : br));
    return makeTexture(size, size, texels);
}

/// Quad over `rect` (design points) with texture coordinates u0..u1 left to right and v0..v1
/// top to bottom.
inline void fillQuad(Vertex* quad, const Rect& rect, Color4B color, float u0 = 0, float v0 = 0,
                     float u1 = 1, float v1 = 1) {
    quad[0] = Vertex{Vec2(rect.getMinX(), rect.getMinY()), color, Vec2(u0, v1)};
    quad[1] = Vertex{Vec2(rect.getMaxX(), rect.getMinY()), color, Vec2(u1, v1)};
    quad[2] = Vertex{Vec2(rect.getMinX(), rect.getMaxY()), color, Vec2(u0, v0)};
    quad[3] = Vertex{Vec2(rect.getMaxX(), rect.getMaxY()), color, Vec2(u1, v0)};
}

/// Parameter: "gl" (the usual headless device) or "raster" (SDL's software rasteriser).
class PixelTest : public ::testing::TestWithParam<std::string> {
protected:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 48;

    void SetUp() override {
        if (GetParam() == "raster")
            setenv("TARMIVA_SOFTWARE_RASTER", "1", 1);
        else
            unsetenv("TARMIVA_SOFTWARE_RASTER");
        view_ = View::create("pixels", Size(kWidth, kHeight), BackendKind::Software);
        unsetenv("TARMIVA_SOFTWARE_RASTER");
        ASSERT_TRUE(view_);
        renderer_ = view_->getRenderer();
        ASSERT_TRUE(renderer_->getBackend()->hasPixels());
        if (GetParam() == "raster") {
            ASSERT_EQ(renderer_->getBackend()->getName(), "software");
        }
        renderer_->setClearColor(Color4F(0, 0, 0, 1));
    }
    void TearDown() override {
        view_ = nullptr;
        AutoreleasePool::getInstance().drain();
    }

    /// The pixel under design point (x, y) (the centre of the pixel it falls in).
    Color4B at(float x, float y) {
        Vec2 p = view_->convertDesignToPixel(Vec2(x, y));
        Color4B c;
        EXPECT_TRUE(renderer_->readPixel(static_cast<int>(p.x), static_cast<int>(p.y), &c));
        return c;
    }

    RefPtr<View> view_;
    Renderer* renderer_ = nullptr;
};

inline std::string backendName(const ::testing::TestParamInfo<std::string>& info) {
    return info.param;
}

}  // namespace engine::test
