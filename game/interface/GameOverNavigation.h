// The bottom band of the game-over screen: a dark strip across the table width with two lines
// of text and round buttons: back to the menus, play again and, when the game that ended can be
// watched again, watch it. The buttons act on a target layer (the GameOverLayer, through the
// band's Actions) and only while the target's input is on.
//
// Units: design points in the game-over root's (table-scaled) space.
#pragma once

#include "frame/AppLayer.h"

namespace engine {
class Label;
class LayerColor;
class Menu;
class Ref;
}  // namespace engine

class CircularButton;

class GameOverNavigation : public orv::AppLayer {
public:
    /// What the buttons do on the layer they act on. The game-over layer holds the band
    /// and implements these, so the band needs nothing of it but this.
    class Actions {
    public:
        /// The menu button: back to the menus.
        virtual void gotoGameMenu() = 0;
        /// The replay button: the same level again.
        virtual void restartGame() = 0;
        /// The watch button: the game that ended played again from its recording.
        virtual void watchLastGame() = 0;

    protected:
        ~Actions() = default;
    };

    /// Button tags.
    static constexpr int MENU_TAG = 1;
    static constexpr int REPLAY_TAG = 4;
    static constexpr int WATCH_TAG = 5;
    /// The watch button's icon ("icons/watch.png": a screen with a play mark on it).
    static constexpr const char* WATCH_ICON = "watch";
    static constexpr unsigned char BAND_OPACITY = 240;
    static constexpr float BAND_HEIGHT = 250.0f;
    static constexpr float BUTTON_SCALE = 1.2f;
    static constexpr float BUTTON_PADDING = 20.0f;
    static constexpr float MENU_Y = 70.0f;
    /// The second line stands this far above the menu; the first line 10 above the second.
    static constexpr float SECOND_LINE_ABOVE_MENU = 90.0f;
    static constexpr float LINE_GAP = 10.0f;
    static constexpr float FIRST_LINE_SIZE = 36.0f;
    static constexpr float SECOND_LINE_SIZE = 30.0f;
    static constexpr const char* FONT = "fonts/LilitaOne.ttf";

    /// The band, built, with its input on, and the watch button when `canWatch`; null when the
    /// layer cannot be initialised.
    [[nodiscard]] static GameOverNavigation* createGameOverNavigation(bool canWatch = false);

    /// Builds the strip, the two lines and the buttons.
    void setup(bool canWatch);
    /// The layer the buttons act on (not retained: it holds this band).
    void setTarget(orv::AppLayer* layer) { target = layer; }
    orv::AppLayer* getTarget() const { return target; }
    /// Menu (1), replay (4) or watch (5) on the target's Actions; nothing, and no sound, while
    /// the target's input is off. The first press switches the target's input off, so a second
    /// is ignored.
    void btnPress(engine::Ref* sender);

    engine::LayerColor* getBand() const { return band; }
    engine::Menu* getMenu() const { return menu; }
    CircularButton* getMenuButton() const { return menuButton; }
    CircularButton* getReplayButton() const { return replayButton; }
    /// Null when the game cannot be watched.
    CircularButton* getWatchButton() const { return watchButton; }
    engine::Label* getFirstLine() const { return firstLine; }
    engine::Label* getSecondLine() const { return secondLine; }

protected:
    GameOverNavigation() = default;
    template <typename T, typename... A>
    friend T* engine::createAutoreleased(A&&...);

    orv::AppLayer* target = nullptr;
    // Children (kept alive by the tree).
    engine::LayerColor* band = nullptr;
    engine::Menu* menu = nullptr;
    CircularButton* menuButton = nullptr;
    CircularButton* replayButton = nullptr;
    CircularButton* watchButton = nullptr;
    engine::Label* firstLine = nullptr;
    engine::Label* secondLine = nullptr;
};
