// The fast-forward button of the playing screen: a tap toggles the game between normal and
// double speed. It owns the speed factors (the game speed scales every game timer; the
// aircraft speed is the game speed times the level's speed) and flashes a large translucent
// symbol in the middle of the screen on each change.
#pragma once

#include <cstdint>

#include "engine/scene/Sprite.h"

namespace engine {
class Label;
}

class GameSpeedControl : public engine::Sprite {
public:
    /// Sprite frames of the big symbols.
    static constexpr const char* FAST_FORWARD_FRAME = "speed-interface-fast-forward";
    static constexpr const char* PLAY_FRAME = "speed-interface-play";
    /// Tag of the flash actions of the big symbols.
    static constexpr int FLASH_ACTION_TAG = 0x5eed;
    // Design points between the fast-forward glyph and the "×2" beside it.
    static constexpr float FAST_LABEL_GAP = 4.0f;

    /// A control at normal speed; null when the sprite cannot be initialised.
    [[nodiscard]] static GameSpeedControl* createGameSpeedControl();

    /// Builds the labels and the big symbols.
    void start();
    /// A tap: toggles between game speed 1 and 2, sets the aircraft speed to the game speed x
    /// the level speed and flashes the new state's symbol. The argument is not used.
    void click(float gameTime = 0.0f);
    /// Normal speed (game speed 1, aircraft speed = level speed); flashes only when `animate`.
    void reset(bool animate);
    /// Shows the state: the "x2" beside the symbol at double speed; with `animate` the big
    /// symbol of the state fades from opacity 90 to nothing over one second.
    void updateIcon(bool animate);
    /// The button's labels at full opacity when `visible`, dimmed to 50 otherwise.
    void displayIcons(bool visible);
    /// Hides every big symbol at once.
    void hideBigIndicators();
    /// A new proximity warning started; the speed stays as it is.
    void warningTrigger() {}
    /// Puts the big symbols on the middle of the visible area wherever the button stands.
    void onEnter() override;

    int getSpeedState() const { return speedState; }
    engine::Label* getIconLabel() const { return iconLabel; }
    engine::Label* getFastLabel() const { return fastLabel; }
    engine::Sprite* getBigIndicators() const { return bigIndicators; }
    engine::Sprite* getFastForwardIndicator() const { return fastForwardIndicator; }
    engine::Sprite* getPlayIndicator() const { return playIndicator; }

protected:
    GameSpeedControl() = default;
    template <typename T, typename... A>
    friend T* engine::createAutoreleased(A&&...);
    void flash(engine::Sprite* indicator);

    float fadeTime = 1.0f;      // seconds of the big symbol's fade
    int32_t flashOpacity = 90;  // opacity the big symbol starts from
    int32_t speedState = 0;     // 0 normal speed, 1 double speed
    // Children (kept alive by the tree).
    engine::Label* iconLabel = nullptr;
    engine::Label* fastLabel = nullptr;
    engine::Sprite* bigIndicators = nullptr;
    engine::Sprite* fastForwardIndicator = nullptr;
    engine::Sprite* playIndicator = nullptr;
};
