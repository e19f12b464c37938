// The layer over a paused game: the field dimmed, a band across the middle with the title
// "paused" and four round buttons, from left to right: back to the menus, music on / off,
// sound effects on / off, and resume. The game adds it when it pauses; the in-game pause
// button finds it again by its name (GameInterface::PAUSE_LAYER_NAME) to take it away.
//
// Units: design points; the root node carries the game data store's table scale.
#pragma once

#include "frame/AppLayer.h"

namespace engine {
class Label;
class LayerColor;
class Menu;
class Ref;
class Sprite;
}  // namespace engine

class CircularButton;

class GameInterfacePause : public orv::AppLayer {
public:
    /// Button tags.
    static constexpr int MUSIC_TAG = 0;
    static constexpr int SOUND_TAG = 1;
    static constexpr int PLAY_TAG = 2;
    static constexpr int NAVIGATION_TAG = 3;
    /// The sheet of the button icons, loaded while the layer exists.
    static constexpr const char* ICONS_SHEET = "icons.plist";
    /// Colour of the dimming and of the band.
    static constexpr unsigned char DIM_OPACITY = 200;
    /// Size of the dimming and band layers before they are stretched.
    static constexpr float DIM_SIZE = 100.0f;
    static constexpr float BAND_HEIGHT = 300.0f;
    /// Title and menu offsets from the centre of the screen.
    static constexpr float TITLE_Y = 60.0f;
    static constexpr float MENU_Y = -50.0f;
    static constexpr float TITLE_FONT_SIZE = 50.0f;

    /// The layer, named GameInterface::PAUSE_LAYER_NAME and built; null when it cannot be
    /// initialised.
    [[nodiscard]] static GameInterfacePause* createGameInterfacePause();
    ~GameInterfacePause() override;

    /// Builds the dimming, band, title and buttons, then resetLayout().
    void buildLayout();
    /// Places the content against the scene's margins: the dimming covers the window, the band
    /// spans its width, both centred on the middle of the screen.
    void resetLayout() override;
    /// Music and sound toggle their setting and show it (over a game watched again they only
    /// show it: the viewer's settings stay); play resumes and navigation quits, both after
    /// taking the layer away. Nothing (not even the button sound) while the layer's input is
    /// off.
    void btnPress(engine::Ref* sender);
    /// The back key takes the layer away; the game's own handler resumes on the same press.
    void onKeyReleased(int keyCode, engine::Event* event) override;
    void layerDidAppear() override;
    void layerWillDisappear() override;

    engine::Sprite* getRoot() const { return root; }
    engine::Label* getTitle() const { return title; }
    engine::LayerColor* getDimming() const { return dimming; }
    engine::LayerColor* getBand() const { return band; }
    engine::Menu* getMenu() const { return menu; }
    CircularButton* getButton(int tag) const;

protected:
    GameInterfacePause();
    template <typename T, typename... A>
    friend T* engine::createAutoreleased(A&&...);

    // Children of the layer or of the root (kept alive by the tree).
    engine::Sprite* root = nullptr;
    engine::Label* title = nullptr;
    engine::LayerColor* dimming = nullptr;
    engine::LayerColor* band = nullptr;
    engine::Menu* menu = nullptr;
    CircularButton* navigationButton = nullptr;
    CircularButton* musicButton = nullptr;
    CircularButton* soundButton = nullptr;
    CircularButton* playButton = nullptr;
    // The in-animation ended (the layer was shown), and the layer is on its way out.
    bool appeared = false;
    bool leaving = false;
};
