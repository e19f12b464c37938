// The in-play controls over a running level: the pause / play button at the bottom right, the
// speed button at the bottom left and the two score panels at the top. The game layer
// forwards its counters here; the buttons act on the game session.
#pragma once

#include <cstdint>

#include "engine/base/Math.h"
#include "engine/scene/Sprite.h"

namespace engine {
class Label;
class Menu;
class Ref;
}  // namespace engine

class BlinkButton;
class GameScore;
class GameSpeedControl;

class GameInterface : public engine::Sprite {
public:
    /// Name of the pause layer in the scene; a second press of the pause button removes it.
    static constexpr const char* PAUSE_LAYER_NAME = "Game interface pause layer";
    /// Button tags.
    static constexpr int PAUSE_BUTTON_TAG = 1;
    static constexpr int SPEED_BUTTON_TAG = 2;
    /// The pause glyph while the game runs, and the play glyph while it is paused.
    static constexpr const char* PAUSE_GLYPH = "≈";
    static constexpr const char* PLAY_GLYPH = "≥";
    /// Offset of both buttons on a screen with rounded corners, design points.
    static constexpr float ROUND_SCREEN_OFFSET = 20.0f;

    /// The controls for level `levelId`, built; null when the sprite cannot be initialised.
    [[nodiscard]] static GameInterface* createGameInterface(int levelId);

    /// Builds the buttons and the panels.
    void start();
    void updatePlanesLanded(long n);
    void updateExtraCounter(long a, long b);
    void updateLives(int n);
    /// A proximity warning started.
    void warningTrigger();
    /// A new game: normal speed without a flash, panels reset, the lives of a game.
    void reset();
    /// Full controls while a game runs; dimmed panels and glyphs, and the play glyph, when not.
    void displayGameIcons(bool shown);
    /// The game ended (its result written): the big speed symbols go at once, and the best
    /// panel shows the best that counts this game.
    void gameOver();
    /// The pause button: pauses a playing game, or removes the pause layer and resumes a
    /// paused one; nothing without a game or in any other status.
    void togglePlayPause(engine::Ref* sender);
    /// The speed button: toggles the speed, only while a game is playing.
    void toggleSpeedControl(engine::Ref* sender);

    BlinkButton* getPauseButton() const { return pauseButton; }
    BlinkButton* getSpeedButton() const { return speedButton; }
    GameSpeedControl* getSpeedControl() const { return speedControl; }
    GameScore* getLandedPlanesPanel() const { return landedPlanesPanel; }
    GameScore* getTopScorePanel() const { return topScorePanel; }
    engine::Label* getPauseGlyph() const { return pauseGlyph; }
    engine::Menu* getMenu() const { return menu; }
    int getLevelId() const { return levelId; }

protected:
    GameInterface() = default;
    template <typename T, typename... A>
    friend T* engine::createAutoreleased(A&&...);

    int levelId = 0;
    // Children or grandchildren (kept alive by the tree).
    GameSpeedControl* speedControl = nullptr;
    GameScore* landedPlanesPanel = nullptr;
    GameScore* topScorePanel = nullptr;
    engine::Label* pauseGlyph = nullptr;
    BlinkButton* pauseButton = nullptr;
    BlinkButton* speedButton = nullptr;
    engine::Menu* menu = nullptr;
};
