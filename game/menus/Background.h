// The water under the menu pages: a blue colour layer filling the window with the water
// texture tiled over it. Added once, below every page, when the splash screen closes.
#pragma once

#include "engine/base/Math.h"
#include "frame/AppLayer.h"

class Background : public orv::AppLayer {
public:
    static constexpr const char* LAYER_NAME = "BACKGROUND_LAYER";
    static constexpr engine::Color4B WATER_COLOR{30, 172, 230, 255};
    static constexpr const char* WATER_TEXTURE = "textures/water.png";
    /// Scale of the tiled texture.
    static constexpr float WATER_SCALE = 2.0f;

    /// The named background layer, built (autoreleased); null when it cannot be made.
    [[nodiscard]] static Background* createBackground();

    /// Builds the colour layer and the texture over the visible screen.
    void buildLayout();
    /// Builds everything again for a new screen size.
    void resetLayout() override;

protected:
    Background() = default;
    template <typename T, typename... A>
    friend T* engine::createAutoreleased(A&&...);
};
