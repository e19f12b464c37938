// The still underlay: the first batches of a frame that stand still are drawn once into a
// picture the backend keeps and copied from it. The frames must be the very pixels drawn layer by
// layer, while the underlay is used, when what it holds changes, and after it is made again.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "PixelTestSupport.h"

namespace engine::test {
namespace {

// A field that stands still (a magnified ground with linear filtering, a turned translucent
// layer at fractional edges, a clipped square) under a sprite that moves every frame and an
// opaque band over the top rows. At frame kLayerChange the translucent layer changes colour; at
// kGroundChange the ground's texture gets new pixels.
constexpr int kLayerChange = 50;
constexpr int kGroundChange = 100;
constexpr int kFrames = 150;

struct Field {
    Renderer* renderer;
    Texture2D* ground;
    Texture2D* sprite;

    void draw(int frame) {
        renderer->beginFrame();
        Vertex quad[4];
        fillQuad(quad, Rect(0, 0, 64, 48), Color4B(255, 255, 255, 255));
        renderer->drawQuad(ground, BlendFunc::alphaPremultiplied(), quad);

        const Color4B layer =
            frame < kLayerChange ? Color4B(200, 40, 40, 170) : Color4B(40, 40, 200, 150);
        const float c = std::cos(0.4f), s = std::sin(0.4f);
        Vertex turned[4];
        const Vec2 corners[4] = {{-22, -15}, {22, -15}, {-22, 15}, {22, 15}};
        for (int i = 0; i < 4; ++i)
            turned[i] = Vertex{Vec2(30.3f + corners[i].x * c - corners[i].y * s,
                                    22.6f + corners[i].x * s + corners[i].y * c),
                               layer, Vec2(i % 2 ? 1.0f : 0.0f, i < 2 ? 1.0f : 0.0f)};
        static constexpr int kQuad[6] = {0, 1, 2, 2, 1, 3};
        renderer->drawTriangles(sprite, BlendFunc::alphaNonPremultiplied(), turned, 4, kQuad, 6);

        renderer->pushClipRect(Rect(40, 4, 10.5f, 10));
        fillQuad(quad, Rect(36.5f, 2.25f, 20, 20), Color4B(20, 220, 90, 200));
        renderer->drawQuad(nullptr, BlendFunc::alphaNonPremultiplied(), quad);
        renderer->popClipRect();

        fillQuad(quad, Rect(3.0f + 0.37f * static_cast<float>(frame % 100), 8.5f, 9, 7),
                 Color4B(255, 255, 255, 230));
        renderer->drawQuad(sprite, BlendFunc::alphaNonPremultiplied(), quad);

        fillQuad(quad, Rect(0, 42, 64, 6), Color4B(10, 10, 10, 255));
        renderer->drawQuad(nullptr, BlendFunc::alphaNonPremultiplied(), quad);
        renderer->endFrame();
    }
};

// Every pixel of the last frame, row by row.
std::vector<Color4B> framePixels(Renderer* renderer) {
    std::vector<Color4B> pixels;
    const int w = renderer->getBackend()->getPixelWidth();
    const int h = renderer->getBackend()->getPixelHeight();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Color4B c;
            EXPECT_TRUE(renderer->readPixel(x, y, &c));
            pixels.push_back(c);
        }
    return pixels;
}

TEST_P(PixelTest, TheUnderlaidFieldIsTheSamePictureAsTheLayeredOne) {
    const Color4B g0(90, 160, 60, 255), g1(120, 190, 80, 255), g2(60, 120, 40, 255),
        g3(150, 200, 110, 255);
    RefPtr<Texture2D> ground = makeTexture(2, 2, {g0, g1, g2, g3});
    ground->setAntiAliasTexParameters();
    RefPtr<Texture2D> sprite =
        makeQuadrants(16, Color4B(255, 255, 255, 255), Color4B(255, 200, 0, 128),
                      Color4B(0, 0, 0, 0), Color4B(0, 128, 255, 255));
    const std::vector<uint8_t> newGround = {200, 80, 80,  255, 80,  200, 80, 255,
                                            80,  80, 200, 255, 200, 200, 80, 255};
    // The frames looked at: the underlay in use, just after each change (drawn layer by layer),
    // and after it was made again.
    const std::vector<int> looked = {45, kLayerChange, 95, kGroundChange, kFrames - 1};

    auto run = [&](bool keeps, std::vector<uint32_t>* underlaid, std::vector<double>* fill) {
        renderer_->setKeepsUnderlay(keeps);
        renderer_->setCountsFill(true);
        ground->updatePixels(std::vector<uint8_t>{90, 160, 60, 255, 120, 190, 80, 255, 60, 120, 40,
                                                  255, 150, 200, 110, 255},
                             2, 2);
        std::vector<std::vector<Color4B>> frames;
        Field field{renderer_, ground.get(), sprite.get()};
        for (int frame = 0; frame < kFrames; ++frame) {
            if (frame == kGroundChange) ground->updatePixels(std::vector<uint8_t>(newGround), 2, 2);
            field.draw(frame);
            if (std::find(looked.begin(), looked.end(), frame) == looked.end()) continue;
            frames.push_back(framePixels(renderer_));
            underlaid->push_back(renderer_->getUnderlaidBatchCount());
            fill->push_back(renderer_->getFilledPixels());
        }
        return frames;
    };
    std::vector<uint32_t> underlaid, notUnderlaid;
    std::vector<double> fillComposed, fillLayered;
    const std::vector<std::vector<Color4B>> layered = run(false, &notUnderlaid, &fillLayered);
    const std::vector<std::vector<Color4B>> composed = run(true, &underlaid, &fillComposed);
    ASSERT_EQ(layered.size(), composed.size());
    for (size_t f = 0; f < layered.size(); ++f) {
        SCOPED_TRACE("frame " + std::to_string(looked[f]));
        int differing = 0;
        for (size_t i = 0; i < layered[f].size(); ++i)
            if (!colorNear(composed[f][i], layered[f][i], 0)) {
                if (++differing <= 3)
                    ADD_FAILURE() << "pixel " << i % 64 << ", " << i / 64 << ": "
                                  << colorNear(composed[f][i], layered[f][i], 0).message();
            }
        EXPECT_EQ(differing, 0);
    }
    // The field's three batches come from the underlay while it stands still; right after a
    // change they are drawn as they are. SDL's software rasteriser keeps no underlay.
    const bool keeps = GetParam() == "gl";
    EXPECT_EQ(underlaid,
              (std::vector<uint32_t>{keeps ? 3u : 0u, 0u, keeps ? 3u : 0u, 0u, keeps ? 3u : 0u}));
}

}  // namespace
}  // namespace engine::test
