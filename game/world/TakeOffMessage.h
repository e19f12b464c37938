// The speech bubble beside an aircraft waiting on a runway: a take-off icon and the whole
// seconds left, turning amber and then red as time runs out, popping away when the roll
// starts.
#pragma once

#include <cstdint>

#include "engine/base/Math.h"
#include "engine/scene/Sprite.h"

namespace engine {
class Label;
}

class TakeOffMessage : public engine::Sprite {
public:
    static constexpr engine::Color3B AMBER{205, 170, 50};
    static constexpr engine::Color3B RED{255, 0, 0};

    /// A message with its children; null when the sprite cannot be initialised.
    [[nodiscard]] static TakeOffMessage* createTakeOffMessage();

    /// Builds the bubble, the icon and the seconds label.
    void setup();
    /// The bubble's colour.
    void setBgColor(const engine::Color3B& color);
    /// Shows `seconds` left: "!!!" above 10; otherwise the number with a pulse. At 5 or less
    /// the bubble turns amber, at 3 or less red (0.3 s). The same value twice does nothing.
    void setTime(int seconds);
    /// Stops everything, fades out and pulses over 0.3 s, then leaves its parent.
    void remove();
    void animateOutDone();

    int getShownTime() const { return shownTime; }
    engine::Sprite* getBalloon() const { return balloonSprite; }
    engine::Label* getTimeLabel() const { return timeLabel; }

protected:
    TakeOffMessage() = default;
    template <typename T, typename... A>
    friend T* engine::createAutoreleased(A&&...);

    int32_t shownTime = -1;
    // Children (kept alive by the tree).
    engine::Sprite* balloonSprite = nullptr;
    engine::Sprite* iconSprite = nullptr;
    engine::Label* timeLabel = nullptr;
};
