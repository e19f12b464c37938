// The one scene of the game, for the whole life of the process. Every screen is an AppLayer
// added to it that removes itself again. The scene also keeps what all screens share: the
// margin record layouts are built against, the phone and tablet design resolutions, and a
// reference count per sprite sheet so a sheet stays loaded while any screen still uses it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Scene.h"

namespace orv {

class AppLayer;

class AppScene : public engine::Scene {
public:
    /// Margins and inner edges of the visible area, design points, origin at its bottom-left.
    struct Margin {
        float right = 0.0f;
        float top = 0.0f;
        float left = 0.0f;       ///< also the x of the left inner edge
        float rightEdge = 0.0f;  ///< width - right
        float topEdge = 0.0f;    ///< height - top
        float bottom = 0.0f;     ///< also the y of the bottom inner edge
        float width = 0.0f;      ///< visible design width
        float height = 0.0f;     ///< visible design height
        engine::Vec2 center;     ///< (width / 2, height / 2)

        /// Re-reads the visible size from the director and recomputes the edges and centre.
        void update();
    };

    /// A sprite sheet and the loads not yet matched by an unload.
    struct SpriteSheet {
        std::string fileName;
        int32_t references = 0;
    };

    /// Creates the scene, sets it up and makes it the singleton (held by the singleton for the
    /// life of the process; calling it again replaces the singleton).
    static AppScene* createAppScene();
    /// The singleton, or null before createAppScene().
    static AppScene* getInstance();
    /// Drops the singleton's hold on the scene (tests and the end of the process).
    static void destroyAppScene();

    ~AppScene() override;

    void setup();
    /// Re-reads the visible size into the margin record (after a new design resolution).
    void resetLayout();
    /// Whether a window of `frame` (pixels) is laid out as landscape: wider than high.
    static bool isLandscapeFrame(const engine::Size& frame) { return frame.width > frame.height; }
    /// Sets the menus' design resolution for the view's frame: a landscape frame gets the design
    /// ratio (960 x 640) with the fixed-height policy, any other its upright turn (640 x 960)
    /// with the fixed-width policy; then the margins follow the visible size.
    void layOutForMenus();
    /// Note the order: left, right, top, bottom (design points).
    void setMargin(float left, float right, float top, float bottom);
    Margin getMargin() const { return margin; }

    /// Adds `layer` at z-order 0 above its peers, then runs its layerWillAppear() and
    /// animateIn(). A null layer is ignored.
    void addLayer(AppLayer* layer);
    void addLayer(AppLayer* layer, int zOrder);
    /// Runs the layer's layerWillDisappear() and animateOut(); the layer leaves the scene when
    /// its out-animation ends. Its input stays as it was.
    void removeAppLayer(AppLayer* layer);
    /// The first child (in child order) named `name`, or null.
    AppLayer* getLayerWithName(const std::string& name) const;
    void removeAppLayerWithName(const std::string& name);

    /// Counted load of a sprite sheet: the first load adds its frames to the sprite-frame cache.
    void loadSprites(const std::string& fileName);
    /// Counted unload: the last unload removes its frames. Unknown sheets are ignored.
    void unloadSprites(const std::string& fileName);
    /// The loads not yet unloaded of `fileName` (0 when it is not loaded).
    int32_t getSpriteReferences(const std::string& fileName) const;
    const std::vector<SpriteSheet>& getSpriteSheets() const { return spriteSheets; }

    void setDesignResolutionMobile(const engine::Size& size) { mobileDesignResolution = size; }
    void setDesignResolutionTablet(const engine::Size& size) { tabletDesignResolution = size; }
    void setDesignRatio(float width, float height) { designRatio = engine::Size(width, height); }
    engine::Size getDesignResolutionMobile() const { return mobileDesignResolution; }
    engine::Size getDesignResolutionTablet() const { return tabletDesignResolution; }
    engine::Size getDesignRatio() const { return designRatio; }
    /// The larger of the tablet-to-phone width and height ratios.
    float getHdRatio() const;
    /// The game is always laid out for landscape.
    bool isLandscape() const { return true; }
    bool isPortrait() const { return !isLandscape(); }

private:
    AppScene() = default;
    /// Index of the last sheet entry named `fileName`, or -1.
    int findSpriteSheet(const std::string& fileName) const;

    static AppScene* m_pInstance;  // retained by the singleton

    Margin margin;
    std::vector<SpriteSheet> spriteSheets;
    engine::Size designRatio;
    engine::Size mobileDesignResolution;
    engine::Size tabletDesignResolution;
};

}  // namespace orv
