// A layer filled with one colour: a quad of its content size, drawn with the displayed colour
// and opacity (cascading as for any node) and a blend function (normal alpha by default).
#pragma once

#include "engine/base/Math.h"
#include "engine/scene/Layer.h"

namespace engine {

class Renderer;

class LayerColor : public Layer {
public:
    /// Transparent black, the size of the visible area.
    [[nodiscard]] static LayerColor* create();
    /// `color` (its alpha is the opacity), the size of the visible area.
    [[nodiscard]] static LayerColor* create(const Color4B& color);
    /// `color`, `width` × `height` design points.
    [[nodiscard]] static LayerColor* create(const Color4B& color, float width, float height);

    bool init() override;
    bool initWithColor(const Color4B& color);
    bool initWithColor(const Color4B& color, float width, float height);

    void changeWidth(float width);
    void changeHeight(float height);

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    /// Submits one untextured quad through Renderer::drawQuad (nothing when fully transparent).
    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

protected:
    LayerColor() = default;

    BlendFunc blend_ = BlendFunc::alphaNonPremultiplied();
};

}  // namespace engine
