// A short text that pops up where an aircraft has just landed: a key picked at random from the
// level's list, translated, growing, turning and fading out in one second, then removed.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Value.h"
#include "engine/scene/Label.h"

class LandingLabel : public engine::Label {
public:
    /// Text keys a landing label picks from; each level with "landingLabels" replaces them, a
    /// level without keeps the previous level's.
    static std::vector<std::string> LANDING_LABELS;
    /// Language section of the texts.
    static constexpr const char* LANGUAGE_SECTION = "landing-label";
    static constexpr const char* FONT_FILE = "fonts/KomikaPlanes.ttf";
    static constexpr float FONT_SIZE = 30.0f;
    /// Seconds of the animation.
    static constexpr float DURATION = 1.0f;

    /// Replaces LANDING_LABELS with the level's "landingLabels" split at commas, when present.
    static void setLandingLabels(const engine::ValueMap& level);
    /// A label at `position` (design points), animating; `index` -1 picks at random. Null when
    /// the label cannot be initialised.
    [[nodiscard]] static LandingLabel* createLandingLabel(const engine::Vec2& position,
                                                          int index = -1);

    /// Picks the text (at random for -1, else LANDING_LABELS[index]) and starts the animation.
    /// Without a font the label stays empty and still; without any key it removes itself.
    void start(int index);
    /// Removes the label from its parent (the end of the animation calls it).
    void remove();

protected:
    LandingLabel() = default;
    template <typename T, typename... A>
    friend T* engine::createAutoreleased(A&&...);
};
