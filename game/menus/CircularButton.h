// A round icon button with an on / off state and optional titles beside it; a press overlay
// fades in while a finger holds it. Used by the pause layer, the game-over band and the
// settings page.
#pragma once

#include <string>

#include "engine/base/Math.h"
#include "engine/widgets/MenuItemSprite.h"

namespace engine {
class Label;
class Layer;
class Sprite;
}  // namespace engine

class CircularButton : public engine::MenuItemSprite {
public:
    /// Frame name pattern of the icon and its overlays.
    static constexpr const char* ICON_FRAME_FORMAT = "icons/%s.png";
    /// Tint of the icon and the off overlay in the off state.
    static constexpr engine::Color3B OFF_COLOR{241, 99, 33};
    /// Seconds the press overlay takes to fade in or out.
    static constexpr float PRESS_FADE_TIME = 0.15f;
    /// Points of room around the icon on each side.
    static constexpr float ICON_MARGIN = 15.0f;
    /// x of the labels' left edge, points.
    static constexpr float LABEL_X = 90.0f;

    /// A button of the frame "icons/<iconName>.png"; empty texts make no label. Titles are in
    /// "fonts/KomikaPlanes.ttf" at 30 points, subtitles at 16. The button starts on. The tag
    /// is left for the caller to set.
    [[nodiscard]] static CircularButton* createCircularButton(const std::string& iconName,
                                                              const Callback& callback,
                                                              const std::string& onTitle = "",
                                                              const std::string& offTitle = "",
                                                              const std::string& onSubtitle = "",
                                                              const std::string& offSubtitle = "");

    /// setOn() when `on`, else setOff().
    void set(bool on);
    /// Icon white and opaque, off overlay hidden, the on texts shown.
    void setOn();
    /// Icon and off overlay tinted orange, the off texts shown.
    void setOff();
    bool getStatus() const { return status; }
    /// The icon shows the frame "icons/<name>.png" (a missing frame leaves it as it was).
    void updateIcon(const std::string& name);

    /// Fades the press overlay in; the item's image stays as it is.
    void selected() override;
    /// Fades the press overlay out.
    void unselected() override;

    engine::Sprite* getIcon() const { return icon; }
    engine::Sprite* getOffOverlay() const { return offOverlay; }
    engine::Sprite* getPressOverlay() const { return pressOverlay; }
    engine::Label* getOnTitle() const { return onTitleLabel; }
    engine::Label* getOffTitle() const { return offTitleLabel; }
    engine::Label* getOnSubtitle() const { return onSubtitleLabel; }
    engine::Label* getOffSubtitle() const { return offSubtitleLabel; }

protected:
    CircularButton() = default;
    template <typename T, typename... A>
    friend T* engine::createAutoreleased(A&&...);
    /// Builds the icon, overlays and labels and lays them out (see the class comment).
    bool setup(const std::string& iconName, const Callback& callback, const std::string& onTitle,
               const std::string& offTitle, const std::string& onSubtitle,
               const std::string& offSubtitle);
    static std::string iconFrame(const std::string& name);

    bool status = true;
    // Children of the item's layer or of the icon (kept alive by the tree); labels may be null.
    engine::Sprite* icon = nullptr;
    engine::Sprite* offOverlay = nullptr;
    engine::Sprite* pressOverlay = nullptr;
    engine::Label* onTitleLabel = nullptr;
    engine::Label* offTitleLabel = nullptr;
    engine::Label* onSubtitleLabel = nullptr;
    engine::Label* offSubtitleLabel = nullptr;
};
