// The water under the menu pages: the water texture's waves over a blue colour, tiled over the
// window. Added once, below every page, when the splash screen closes.
#pragma once

#include "engine/base/Math.h"
#include "frame/AppLayer.h"

namespace engine {
class Texture2D;
}

class Background : public orv::AppLayer {
public:
    static constexpr const char* LAYER_NAME = "BACKGROUND_LAYER";
    static constexpr engine::Color4B WATER_COLOR{30, 172, 230, 255};
    static constexpr const char* WATER_TEXTURE = "textures/water.png";
    /// Scale of the tiled texture.
    static constexpr float WATER_SCALE = 2.0f;

    /// The named background layer, built (autoreleased); null when it cannot be made.
    [[nodiscard]] static Background* createBackground();

    /// Builds the water over the visible screen: one opaque tiled sprite of the baked water, or
    /// the plain blue when the texture cannot be loaded.
    void buildLayout();
    /// The waves over the blue as one opaque texture, WATER_SCALE times the wave texture's size
    /// (made once, kept in the texture cache); null when the wave texture cannot be loaded.
    /// Each texel is what the device showed at that pixel when it drew the blue, then the waves
    /// magnified WATER_SCALE times with linear filtering and normal blending over it: the same
    /// picture from one layer without blending instead of two full-screen layers.
    [[nodiscard]] static engine::Texture2D* bakedWater();
    /// Builds everything again for a new screen size.
    void resetLayout() override;

protected:
    Background() = default;
    template <typename T, typename... A>
    friend T* engine::createAutoreleased(A&&...);
};
