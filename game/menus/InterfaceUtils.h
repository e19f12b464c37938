// Helpers that build the common controls of the pages.
#pragma once

#include <string>

#include "engine/base/Math.h"
#include "engine/scene/Label.h"
#include "engine/widgets/MenuItem.h"

class SimpleTextButton;

class InterfaceUtils {
public:
    /// A text button: `text` in `fontFile` at `fontSize` points and `textColor`, with a
    /// translucent black outline of 2 and a hard black shadow at (1, -1), centred in a box
    /// `margin` points larger on every side; the box darkens while pressed. A font that cannot
    /// be loaded leaves an empty box of 2 x `margin` (one line on stderr).
    [[nodiscard]] static SimpleTextButton* getButton(
        const std::string& text, float fontSize, const engine::MenuItem::Callback& callback,
        int tag, const std::string& fontFile = "fonts/LilitaOne.ttf",
        const engine::Color4B& textColor = engine::Color4B(255, 255, 255, 255),
        float margin = 10.0f);

    /// The style of page titles: LilitaOne at 50 points, white, with a black outline of 2 and a
    /// hard black shadow 2 points below.
    [[nodiscard]] static engine::LabelStyle getTitleStyle();

    /// The style of the lines under a card (a level group, a map, an aircraft of the fleet):
    /// LilitaOne at `size` points, white, a translucent black outline of 1 and a hard black
    /// shadow at (2, -1), centred.
    [[nodiscard]] static engine::LabelStyle getCardTextStyle(float size);

    /// The back title at the top-left of a page: "< " + `text` in the title style, anchored at
    /// its middle-left, as a text button of `tag`. Without the font it is still a (small, empty)
    /// touchable place.
    [[nodiscard]] static SimpleTextButton* getBackTitle(const std::string& text,
                                                        const engine::MenuItem::Callback& callback,
                                                        int tag = 0);
};
