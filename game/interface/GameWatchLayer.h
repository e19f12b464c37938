// The layer over the last game while it is watched again: a caption at the top of the screen
// that says so (at double speed) and, beside it, the round skip button with its title (the
// title is a part of the button: a tap on it skips). It takes no input from
// the event dispatcher, which carries the watched game's own recorded touches: the game hands
// it the viewer's touches (userTouch), and its menu treats them as it treats any touch.
//
// Units: design points, in the visible area.
#pragma once

#include "engine/base/RefPtr.h"
#include "frame/AppLayer.h"

namespace engine {
class Label;
class Menu;
class Touch;
struct InputEvent;
}  // namespace engine

class CircularButton;

class GameWatchLayer : public orv::AppLayer {
public:
    /// Name of the layer in the scene.
    static constexpr const char* LAYER_NAME = "Game watch layer";
    /// The sheet of the skip icon, loaded while the layer exists.
    static constexpr const char* ICONS_SHEET = "icons.plist";
    /// The skip button's icon ("icons/skip.png") and tag.
    static constexpr const char* SKIP_ICON = "skip";
    static constexpr int SKIP_TAG = 1;
    static constexpr float SKIP_SCALE = 0.7f;
    /// The caption and the button stand on this line below the top of the visible area, and
    /// this far apart from the centre of the screen.
    static constexpr float TOP_OFFSET = 40.0f;
    static constexpr float CENTRE_GAP = 14.0f;
    static constexpr float CAPTION_SIZE = 30.0f;
    static constexpr const char* FONT = "fonts/LilitaOne.ttf";
    /// Opacity of the skip button once it has been pressed.
    static constexpr unsigned char SKIPPED_OPACITY = 110;

    /// The layer, built; null when it cannot be initialised.
    [[nodiscard]] static GameWatchLayer* createGameWatchLayer();
    ~GameWatchLayer() override;

    /// One touch of the viewer (design points). A touch that begins on the skip button and
    /// ends on it skips the watch (AppData's current game, skipWatch()).
    void userTouch(const engine::InputEvent& event);
    /// The caption says the watch skips to its end; the button is spent.
    void showSkipping();
    /// Lays the caption and the button out against the top of the visible area.
    void resetLayout() override;

    engine::Label* getCaption() const { return caption; }
    engine::Label* getSkipLabel() const { return skipLabel; }
    CircularButton* getSkipButton() const { return skipButton; }
    engine::Menu* getMenu() const { return menu; }

protected:
    GameWatchLayer();
    template <typename T, typename... A>
    friend T* engine::createAutoreleased(A&&...);
    bool init() override;
    /// Makes the skip title a part of the skip button (see the .cpp).
    void addSkipTitle();
    void skipPressed();

    // Children (kept alive by the tree).
    engine::Label* caption = nullptr;
    engine::Label* skipLabel = nullptr;
    engine::Menu* menu = nullptr;
    CircularButton* skipButton = nullptr;
    // The viewer's touch the menu follows, while one is down on the button.
    engine::RefPtr<engine::Touch> touch;
    bool skipped = false;
};
