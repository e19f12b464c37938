// The settings page's safe-area button: a swappable sprite frame with a glow that flashes on
// each press and fades in about half a second, and the current value written beside it.
#pragma once

#include <string>

#include "engine/widgets/MenuItemSprite.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class SafeAreaButton : public engine::MenuItemSprite {
public:
    /// Sprite frame of the glow.
    static constexpr const char* GLOW_FRAME = "planeSelected.png";
    /// Opacity steps the glow loses per second.
    static constexpr float FADE_PER_SECOND = 500.0f;
    /// Horizontal scale of the glow.
    static constexpr float GLOW_SCALE_X = 1.5f;
    /// The value's font size, and its gap from the picture's right edge, design points.
    static constexpr float VALUE_FONT_SIZE = 30.0f;
    static constexpr float VALUE_GAP = 16.0f;

    /// A button showing the sprite frame `frameName` (an empty image when the frame is missing,
    /// one line on stderr).
    [[nodiscard]] static SafeAreaButton* createSafeAreaButton(const std::string& frameName,
                                                              const Callback& callback, int tag);

    /// Shows a new sprite of `frameName`; the glow stays one z-order step above it.
    void updateIcon(const std::string& frameName);

    /// The value shown at the right of the picture ("3 / 4" and the like).
    void setValueText(const std::string& text);
    /// The label of the value; null until setValueText (or when its font is missing).
    engine::Label* getValueLabel() const { return valueLabel; }
    /// Centres the glow on the button and sets it to full opacity (each press restarts it).
    void selected() override;
    /// Drops the glow's opacity by FADE_PER_SECOND x dt (seconds), not below 0.
    void update(float dt) override;

    engine::Sprite* getGlow() const { return glow; }

protected:
    SafeAreaButton() = default;
    template <typename T, typename... A>
    friend T* engine::createAutoreleased(A&&...);
    bool setup(const std::string& frameName, const Callback& callback, int tag);
    static engine::Sprite* makeImage(const std::string& frameName);

    engine::Sprite* glow = nullptr;       // child of the item
    engine::Label* valueLabel = nullptr;  // child of the item
    float glowLevel = 0.0f;               // the glow's opacity as a float, so slow frames add up
};
