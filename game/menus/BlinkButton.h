// A menu button over any node the caller builds, with a glow that brightens quickly while a
// finger holds the button and fades slowly after it lifts. The in-play pause and speed
// buttons use it.
#pragma once

#include "engine/base/Math.h"
#include "engine/widgets/MenuItemSprite.h"

namespace engine {
class Sprite;
}

class BlinkButton : public engine::MenuItemSprite {
public:
    /// Sprite frame of the glow.
    static constexpr const char* GLOW_FRAME = "planeSelected.png";
    /// Per-second rates of approach of the glow towards its target: rising and falling.
    static constexpr float RISE_RATE = 30.0f;
    static constexpr float FALL_RATE = 2.0f;

    /// `node` (no parent) becomes the image; the transparent glow stands on its centre.
    /// Null when `node` is null. The glow runs in the node's per-frame update.
    [[nodiscard]] static BlinkButton* createBlinkButton(engine::Node* node,
                                                        const Callback& callback, int tag);

    /// Moves the glow by (dx, dy) points from where it stands.
    void effectOffset(float dx, float dy);
    /// Sets the glow's horizontal and vertical scale.
    void effectScale(float sx, float sy);

    /// Target full glow, then the base behaviour.
    void selected() override;
    /// Target no glow, then the base behaviour.
    void unselected() override;
    /// Moves the glow's opacity towards the target: (target - opacity) x dt, times RISE_RATE
    /// when rising and FALL_RATE when falling, kept within 0..255 (dt in seconds).
    void update(float dt) override;

    engine::Sprite* getGlow() const { return glow; }
    float getTargetOpacity() const { return targetOpacity; }
    /// The glow's opacity before rounding to the sprite's 0..255 steps.
    float getGlowLevel() const { return glowLevel; }

protected:
    BlinkButton() = default;
    template <typename T, typename... A>
    friend T* engine::createAutoreleased(A&&...);
    bool setup(engine::Node* node, const Callback& callback, int tag);

    engine::Sprite* glow = nullptr;  // child of the item
    float targetOpacity = 0.0f;      // 0 or 255
    float glowLevel = 0.0f;          // kept as a float so slow steps add up
};
