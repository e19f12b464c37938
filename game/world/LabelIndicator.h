// A coloured, outlined text that grows and fades over a given time and then removes itself;
// the aircraft's fuel and emergency countdowns. It runs in real time, whatever the game speed.
#pragma once

#include <string>

#include "engine/base/Math.h"
#include "world/GameIndicator.h"

namespace engine {
class Label;
}

class LabelIndicator : public GameIndicator {
public:
    /// What to show and how.
    struct LabelIndicatorData {
        std::string text;
        engine::Color3B color = engine::Color3B::white();
        float duration = 1.0f;    // seconds of life
        float startScale = 1.0f;  // the indicator's scale at the start
        float endScale = 2.0f;    // and at the end

        LabelIndicatorData() = default;
        LabelIndicatorData(std::string t, engine::Color3B c, float d, float start, float end)
            : text(std::move(t)), color(c), duration(d), startScale(start), endScale(end) {}
    };

    static constexpr const char* FONT_FILE = "fonts/KomikaPlanes.ttf";
    static constexpr float FONT_SIZE = 20.0f;

    /// An indicator set up and playing; null when the node cannot be initialised. The caller
    /// adds and places it. `fontScale` multiplies the 20-point font.
    [[nodiscard]] static LabelIndicator* createLabelIndicator(const LabelIndicatorData& data,
                                                              float fontScale);

    /// Takes `data`, builds the label and starts playing.
    void setUp(const LabelIndicatorData& data, float fontScale);
    /// Advances by `dt` seconds: the label fades from 255 to 0 and the scale moves from the
    /// start to the end scale; past the duration the indicator stops and leaves.
    void update(float dt) override;

    const LabelIndicatorData& getData() const { return data; }
    float getElapsed() const { return elapsed; }
    engine::Label* getLabel() const { return label; }

protected:
    LabelIndicator() = default;
    template <typename T, typename... A>
    friend T* engine::createAutoreleased(A&&...);

    LabelIndicatorData data;
    float elapsed = 0.0f;            // seconds since setUp
    engine::Label* label = nullptr;  // child (kept alive by the tree)
};
