// The game's application delegate: requests the GL attributes, runs the launch sequence that
// builds the one application scene, and handles the background / foreground transitions and
// window resizes.
#pragma once

#include <functional>

#include "engine/base/Math.h"
#include "engine/platform/Application.h"

namespace orv {
class AppLayer;
}

class GameApplication : public engine::ApplicationDelegate {
public:
    /// Builds the first layer shown on the scene (autoreleased), or null for none.
    using LayerFactory = std::function<orv::AppLayer*()>;

    /// Window title where the platform opens a window.
    static constexpr const char* WINDOW_TITLE = "Tarmiva";
    /// Margins of every layout, design points (left, right, top, bottom alike).
    static constexpr float LAYOUT_MARGIN = 50.0f;
    /// The search path below the asset root that holds the game's content.
    static constexpr const char* SEARCH_PATH = "2.0";
    /// Store keys of the window's size out of full screen (screen units) and its full-screen
    /// state.
    static constexpr const char* WINDOW_WIDTH_KEY = "window-width";
    static constexpr const char* WINDOW_HEIGHT_KEY = "window-height";
    static constexpr const char* WINDOW_FULLSCREEN_KEY = "window-fullscreen";
    /// A stored window side above this (screen units) is taken for a broken store.
    static constexpr int MAX_STORED_WINDOW_SIDE = 16384;
    /// The file every asset root of the game holds, relative to it: the level catalogue. A
    /// folder without it is no asset root of this game.
    static constexpr const char* ASSET_ROOT_MARKER = "2.0/levels/groups.xml";

    /// `firstLayer` builds the layer the launch adds to the scene; without it the launch adds
    /// an empty AppLayer.
    explicit GameApplication(LayerFactory firstLayer = {});

    /// RGBA 8 bits each, depth 24, stencil 8, no multisampling.
    void initGLContextAttrs() override;
    /// Creates the scene, sets design resolutions, margins and the search path, adds the first
    /// layer and runs the scene. False when there is no view and none can be made.
    bool applicationDidFinishLaunching() override;
    /// Pauses a running game, stops the frames, pauses the director and all audio.
    void applicationDidEnterBackground() override;
    /// Starts the frames, resumes the director and the audio (a paused game stays paused).
    void applicationWillEnterForeground() override;
    /// Lays the menus out for the new frame's shape as a launch in it would (upright or
    /// landscape design) and re-reads the margins; while a game exists its field keeps its
    /// design size instead and is fitted whole into the new frame (the game's state, which
    /// lives in those design points, stays as it is). The engine's
    /// application then raises "SCREEN_SIZE_CHANGED", so every shown layer lays itself out
    /// again against the new margins.
    void applicationScreenSizeChanged(int width, int height) override;
    /// Keeps the window's size and full-screen state in the store for the next run.
    void applicationWindowChanged(int windowedWidth, int windowedHeight, bool fullscreen) override;
    /// A windowed run without a size or full screen of its own opens as the last one closed:
    /// the stored size (when it is one a window can have) and full-screen state.
    static void applyStoredWindow(engine::ApplicationOptions& options);

    /// Sets the design resolution from the view's frame: a landscape frame gets the scene's
    /// design ratio (960 x 640) with the fixed-height policy, any other 640 x 960 with the
    /// fixed-width policy; then the scene's margins follow the visible size.
    static void applyDesignResolution();

private:
    LayerFactory firstLayer_;
};
