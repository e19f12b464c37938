// Pixels that a later opaque rectangle covers are not drawn by the batches before it; opaque
// pieces are drawn without blending. Seen through the fill count on the null backend, and
// through the pixels on the software device, which must stay what they would be without it.
#include <gtest/gtest.h>

#include <vector>

#include "PixelTestSupport.h"

namespace engine::test {
namespace {

struct Layer {
    Rect rect;    // design points; the null frame maps them 1:1
    int texture;  // −1: colour only; 0: an opaque texture; 1: a texture with a transparent texel
    uint8_t alpha;
    float turn = 0.0f;  // degrees: a turned quad hides nothing
};

// The quad of `layer`, turned about its centre.
void fillLayer(Vertex* quad, const Layer& layer) {
    fillQuad(quad, layer.rect, Color4B(200, 100, 50, layer.alpha));
    if (layer.turn == 0.0f) return;
    const Vec2 centre(layer.rect.getMidX(), layer.rect.getMidY());
    const AffineTransform turn = AffineTransform::translation(centre.x, centre.y) *
                                 AffineTransform::rotation(degreesToRadians(layer.turn)) *
                                 AffineTransform::translation(-centre.x, -centre.y);
    for (int i = 0; i < 4; ++i) quad[i].position = turn.apply(quad[i].position);
}

TEST(HiddenPixels, EarlierBatchesSkipWhatLaterOpaqueRectanglesCover) {
    const Rect whole(0, 0, 100, 100);
    // A frame band 10 points wide around the field, as in play (its strips overlap at the
    // corners: 4,000 pixels filled).
    const std::vector<Layer> band = {{Rect(0, 0, 100, 10), -1, 255},
                                     {Rect(0, 90, 100, 10), -1, 255},
                                     {Rect(0, 0, 10, 100), -1, 255},
                                     {Rect(90, 0, 10, 100), -1, 255}};
    struct Case {
        const char* name;
        std::vector<Layer> layers;  // each its own batch (textures alternate below)
        double pixels;
    };
    auto withBand = [&band](std::vector<Layer> layers) {
        layers.insert(layers.end(), band.begin(), band.end());
        return layers;
    };
    const std::vector<Case> cases = {
        {"an opaque colour layer hides the one below", {{whole, 0, 255}, {whole, -1, 255}}, 1e4},
        {"an opaque texture hides the one below", {{whole, -1, 255}, {whole, 0, 255}}, 1e4},
        {"a translucent layer hides nothing", {{whole, 0, 255}, {whole, -1, 254}}, 2e4},
        {"a texture with a transparent texel hides nothing",
         {{whole, -1, 255}, {whole, 1, 255}},
         2e4},
        {"a turned opaque layer hides nothing",
         {{Rect(40, 40, 20, 20), 0, 255}, {Rect(30, 30, 40, 40), -1, 255, 45.0f}},
         400.0 + 1600.0},
        {"the field under the band draws only inside it", withBand({{whole, 0, 255}}),
         80.0 * 80.0 + 4000.0},
        {"the band's strips hide as a ring, not alone", withBand({{Rect(20, 0, 60, 100), 0, 255}}),
         60.0 * 80.0 + 4000.0},
        {"a layer partly under one strip is cut to the rest",
         {{Rect(0, 0, 50, 50), 0, 255}, {Rect(0, 0, 50, 20), -1, 255}},
         1500.0 + 1000.0},
        {"a strip that does not span the layer cuts nothing",
         {{Rect(0, 0, 50, 50), 0, 255}, {Rect(10, 0, 30, 20), -1, 255}},
         2500.0 + 600.0},
        {"a partly covered pixel stays drawn",
         {{Rect(0, 0, 50, 50), 0, 255}, {Rect(0, 0, 50, 20.5f), -1, 255}},
         2500.0 - 50.0 * 20.0 + 50.0 * 20.5},
    };
    RefPtr<View> view = View::create("hidden", Size(100, 100), BackendKind::Null);
    ASSERT_TRUE(view);
    Renderer* renderer = view->getRenderer();
    renderer->setCountsFill(true);
    const Color4B opaque(10, 20, 30, 255), clear(0, 0, 0, 0);
    RefPtr<Texture2D> textures[2] = {makeTexture(2, 2, {opaque, opaque, opaque, opaque}),
                                     makeTexture(2, 2, {opaque, opaque, clear, opaque})};
    ASSERT_TRUE(textures[0]->isOpaque());
    ASSERT_FALSE(textures[1]->isOpaque());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        renderer->beginFrame();
        for (const Layer& layer : c.layers) {
            Vertex quad[4];
            fillLayer(quad, layer);
            renderer->drawQuad(layer.texture >= 0 ? textures[layer.texture].get() : nullptr,
                               BlendFunc::alphaNonPremultiplied(), quad);
        }
        renderer->endFrame();
        EXPECT_NEAR(renderer->getFilledPixels(), c.pixels, 1e-2);
    }
    view = nullptr;
    AutoreleasePool::getInstance().drain();
}

// A field under a band whose edges fall inside pixels shows exactly as it does under a band
// that hides nothing (alpha 254, within the tolerance of the opaque one): no hole at the edges.
TEST_P(PixelTest, AFieldUnderABandLeavesNoHoleAtFractionalEdges) {
    renderer_->setCountsFill(true);
    const Color4B field(40, 160, 60, 255);
    RefPtr<Texture2D> grass = makeTexture(2, 2, {field, field, field, field});
    const float inset[4] = {6.3f, 5.7f, 7.5f, 4.2f};  // left, bottom, right, top
    const Rect strips[4] = {Rect(0, 0, inset[0], kHeight), Rect(0, 0, kWidth, inset[1]),
                            Rect(kWidth - inset[2], 0, inset[2], kHeight),
                            Rect(0, kHeight - inset[3], kWidth, inset[3])};
    std::vector<Color4B> frames[2];
    double filled[2] = {0, 0};
    for (int f = 0; f < 2; ++f) {
        renderer_->beginFrame();
        Vertex quad[4];
        fillQuad(quad, Rect(0, 0, kWidth, kHeight), Color4B(255, 255, 255, 255));
        renderer_->drawQuad(grass.get(), BlendFunc::alphaNonPremultiplied(), quad);
        for (const Rect& strip : strips) {
            fillQuad(quad, strip, Color4B(250, 250, 250, f == 0 ? 255 : 254));
            renderer_->drawQuad(nullptr, BlendFunc::alphaNonPremultiplied(), quad);
        }
        renderer_->endFrame();
        filled[f] = renderer_->getFilledPixels();
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                Color4B c;
                ASSERT_TRUE(renderer_->readPixel(x, y, &c));
                frames[f].push_back(c);
            }
    }
    // SDL's software rasteriser draws such rectangles as blits with rounded edges, so nothing is
    // hidden there; the GL device skips all but the field's inner pixels and its edges.
    const double inner = (kWidth - inset[0] - inset[2]) * (kHeight - inset[1] - inset[3]);
    if (GetParam() == "gl")
        EXPECT_LT(filled[0], filled[1] - kWidth * kHeight + inner + 2.0 * (kWidth + kHeight));
    else
        EXPECT_EQ(filled[0], filled[1]);
    for (size_t i = 0; i < frames[0].size(); ++i)
        ASSERT_TRUE(colorNear(frames[0][i], frames[1][i]))
            << "pixel " << i % kWidth << ", " << i / kWidth;
    EXPECT_TRUE(colorNear(frames[0][(kHeight / 2) * kWidth + kWidth / 2], field));
}

}  // namespace
}  // namespace engine::test
