// A menu button showing an icon frame with an optional label under it; the face darkens while
// a finger holds it. Used by the start page and the settings page.
#pragma once

#include <string>

#include "engine/base/Math.h"
#include "engine/widgets/MenuItemSprite.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class SimpleButton : public engine::MenuItemSprite {
public:
    /// Padding of the second factory form, points.
    static constexpr engine::Size DEFAULT_PADDING{50.0f, 10.0f};
    /// Colour the face is tinted to while pressed.
    static constexpr engine::Color3B PRESSED_COLOR{125, 125, 125};
    /// Seconds of the press and release tints.
    static constexpr float PRESS_TINT_TIME = 0.1f;
    static constexpr float RELEASE_TINT_TIME = 0.05f;
    // Design points between a label and the icon above it.
    static constexpr float LABEL_GAP = 6.0f;

    /// A button of the sprite frame `iconFrame` with `callback` and `tag`. `padding` (points)
    /// is added to the icon's size; a non-empty `label` is written under the icon in
    /// "fonts/LilitaOne.ttf" at `fontSize` points; `iconOffset` is the icon's y (points) inside
    /// the face. A missing frame leaves an empty icon (one line on stderr).
    [[nodiscard]] static SimpleButton* createSimpleButton(
        const std::string& iconFrame, const Callback& callback, int tag, engine::Size padding,
        const std::string& label = "", float fontSize = 25.0f, float iconOffset = 0.0f);
    /// The same with a padding of 50 x 10.
    [[nodiscard]] static SimpleButton* createSimpleButton(const std::string& iconFrame,
                                                          const Callback& callback, int tag,
                                                          const std::string& label = "",
                                                          float fontSize = 25.0f,
                                                          float iconOffset = 0.0f);

    void selected() override;
    void unselected() override;

    engine::Sprite* getFace() const { return face; }
    engine::Sprite* getIcon() const { return icon; }
    /// Null when the button was made without a label text.
    engine::Label* getLabel() const { return label; }

protected:
    SimpleButton() = default;
    template <typename T, typename... A>
    friend T* engine::createAutoreleased(A&&...);
    bool setup(const std::string& iconFrame, const Callback& callback, int tag,
               engine::Size padding, const std::string& labelText, float fontSize,
               float iconOffset);

    // Children of the item or of the face (kept alive by the tree).
    engine::Sprite* face = nullptr;
    engine::Sprite* icon = nullptr;
    engine::Label* label = nullptr;
    engine::Size padding;
    float iconOffset = 0.0f;
};
