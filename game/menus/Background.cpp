#include "menus/Background.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "services/TexturesHelper.h"

namespace {

// Name of the baked water in the texture cache.
constexpr const char* kBakedWaterKey = "textures/water.png (baked over the water colour)";

// Linear filtering of `source` (w × h RGBA texels) magnified `scale` times, at output texel
// (x, y), clamped at the edges as the device samples each tile; colour and alpha each filtered,
// as the device filters a texture with straight alpha, in its 8-bit steps (weights in 1/256,
// across then down, each step rounded). `out` gets r, g, b, a.
void filtered(const std::vector<uint8_t>& source, int w, int h, int scale, int x, int y,
              int out[4]) {
    // The texel-space point under the output texel's centre, from the first texel's centre.
    const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(scale) - 0.5f;
    const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(scale) - 0.5f;
    const int u0 = static_cast<int>(std::floor(u)), v0 = static_cast<int>(std::floor(v));
    const int fu = static_cast<int>((u - static_cast<float>(u0)) * 256.0f);
    const int fv = static_cast<int>((v - static_cast<float>(v0)) * 256.0f);
    auto at = [&](int tx, int ty, int channel) {
        tx = std::clamp(tx, 0, w - 1);
        ty = std::clamp(ty, 0, h - 1);
        return static_cast<int>(source[(static_cast<size_t>(ty) * w + tx) * 4 + channel]);
    };
    auto lerp = [](int a, int b, int f) { return (a * (256 - f) + b * f + 128) >> 8; };
    for (int c = 0; c < 4; ++c)
        out[c] = lerp(lerp(at(u0, v0, c), at(u0 + 1, v0, c), fu),
                      lerp(at(u0, v0 + 1, c), at(u0 + 1, v0 + 1, c), fu), fv);
}

// x × y / 255, rounded, for 8-bit x and y.
int mul255(int x, int y) {
    const int t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

}  // namespace

Background* Background::createBackground() {
    Background* layer = engine::createAutoreleased<Background>();
    if (!layer) return nullptr;
    layer->setName(LAYER_NAME);
    layer->buildLayout();
    return layer;
}

engine::Texture2D* Background::bakedWater() {
    engine::TextureCache* cache = engine::Director::getInstance()->getTextureCache();
    if (engine::Texture2D* baked = cache->getTextureForKey(kBakedWaterKey)) return baked;
    engine::Texture2D* waves = cache->addImage(WATER_TEXTURE);
    if (!waves) return nullptr;
    const int scale = static_cast<int>(WATER_SCALE);
    static_assert(static_cast<float>(static_cast<int>(WATER_SCALE)) == WATER_SCALE,
                  "the water is baked at a whole scale");
    const int w = waves->getPixelsWide(), h = waves->getPixelsHigh();
    const int bw = w * scale, bh = h * scale;
    std::vector<uint8_t> texels(static_cast<size_t>(bw) * bh * 4);
    const int blue[3] = {WATER_COLOR.r, WATER_COLOR.g, WATER_COLOR.b};
    for (int y = 0; y < bh; ++y)
        for (int x = 0; x < bw; ++x) {
            int wave[4];
            filtered(waves->getPixels(), w, h, scale, x, y, wave);
            uint8_t* texel = &texels[(static_cast<size_t>(y) * bw + x) * 4];
            for (int c = 0; c < 3; ++c)
                texel[c] = static_cast<uint8_t>(
                    std::min(255, mul255(wave[c], wave[3]) + mul255(blue[c], 255 - wave[3])));
            texel[3] = 255;
        }
    engine::Texture2D* baked = engine::Texture2D::createWithRGBA(std::move(texels), bw, bh);
    return baked ? cache->addTexture(baked, kBakedWaterKey) : nullptr;
}

void Background::buildLayout() {
    if (engine::Texture2D* water = bakedWater())
        if (engine::Sprite* sprite = orv::TexturesHelper::fillScreenWithTexture(water, 1.0f)) {
            addChild(sprite);
            return;
        }
    // No wave texture (the cache reported the file): the plain blue.
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    addChild(engine::LayerColor::create(WATER_COLOR, visible.width, visible.height));
}

void Background::resetLayout() {
    removeAllChildren();
    buildLayout();
}
