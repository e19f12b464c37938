// Illustrated instruction pages shown over the playing field before a game starts: the
// general pages until the player has finished a first game, and the pages of the level's
// instruction set the first time that set comes up. Tapping the panel steps to the next page,
// tapping the shade around it dismisses them all; when the pages end the waiting game is told
// to start. In all-instructions mode the layer shows the general pages inside the tutorial
// page, and its end leads back to the settings page instead.
//
// Pages come from "tutorials/level-tutorials.xml": a dictionary of instruction-set names to
// arrays of page dictionaries ("title", "content", "img", "img-scale", "offset-x",
// "offset-y"; all optional). "main" is the general set. A set's pictures are the frames of
// the sheet "level-tutorials/<set>.plist".
//
// Units: design points, relative to the centre of the screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Value.h"
#include "frame/AppLayer.h"

namespace engine {
class LayerColor;
class Menu;
class MenuItemSprite;
class Ref;
class Sprite;
}  // namespace engine

class LevelInstructionsLayer : public orv::AppLayer {
public:
    /// One page, as read from its dictionary.
    struct LevelInstructionsPageData {
        std::string title;      ///< "title", translated in section "tutorial-page"
        std::string content;    ///< "content", translated in section "tutorial-page"
        std::string img;        ///< "img": a sprite-frame name
        float imgScale = 1.0f;  ///< "img-scale"
        engine::Vec2 offset = engine::Vec2(0, 0);  ///< "offset-x", "offset-y"
    };

    static constexpr const char* INSTRUCTIONS_FILE = "tutorials/level-tutorials.xml";
    static constexpr const char* MAIN_SET = "main";
    static constexpr const char* MAIN_SHEET = "level-tutorials/main.plist";
    /// Key of the "show the level set" flag, formatted with the set's name.
    static constexpr const char* LEVEL_FLAG_KEY = "SHOW_FIRST_TIME_TUTORIAL_FOR_LEVEL_%s";
    static constexpr const char* FONT = "fonts/LilitaOne.ttf";
    /// Tag of the panel's tap area (next page); the shade has no tag (end of the pages).
    static constexpr int PANEL_TAG = 1;
    static constexpr float PANEL_HEIGHT = 750.0f;
    static constexpr uint8_t SHADE_OPACITY = 122;
    static constexpr uint8_t PANEL_OPACITY = 230;

    /// The instruction-set name of a level: "none" for every level.
    static std::string getLevelInstructions(int level);
    /// The sheet of a set's pictures: "level-tutorials/<set>.plist".
    static std::string getSheetForSet(const std::string& set);

    /// The pages due before a game of `level` (autoreleased), or null when none are due or
    /// none can be read. Clears the level set's flag whenever it was set.
    [[nodiscard]] static LevelInstructionsLayer* createLevelInstructionsLayer(int level);
    /// The general pages in all-instructions mode (autoreleased), or null when there are none.
    [[nodiscard]] static LevelInstructionsLayer* createAllInstructionsLayer();
    ~LevelInstructionsLayer() override;

    /// Tap areas: the panel (tag 1) goes to the next page, the shade ends the pages.
    void btnPress(engine::Ref* sender);
    /// The next page, or the end after the last.
    void gotoNext();
    /// Input off; in all-instructions mode back to the settings page through the tutorial
    /// page; otherwise fades out and lets the current game start.
    void endTutorial();
    /// Lays page `pageIndex` out inside `container`.
    void buildPage();
    /// Loads the sheet of the level's set and appends the set's pages.
    void addInstructionsForLevel(int levelId);

    // [SECTION] Read-outs
    std::int64_t getPageIndex() const { return pageIndex; }
    std::int64_t getPageCount() const { return pageCount; }
    const std::vector<LevelInstructionsPageData>& getPages() const { return pages; }
    bool isAllInstructionsMode() const { return allInstructionsMode; }
    engine::Sprite* getContainer() const { return container; }
    engine::Menu* getMenu() const { return menu; }
    engine::MenuItemSprite* getShade() const { return shade; }
    engine::MenuItemSprite* getPanel() const { return panel; }
    engine::LayerColor* getPanelLayer() const { return panelLayer; }

protected:
    // The layer only fades out when it leaves.
    LevelInstructionsLayer() { scaleOnAnimateOut = false; }
    template <typename T, typename... A>
    friend T* engine::createAutoreleased(A&&...);

    /// Builds the tap areas and reads the pages; false when no page was read.
    bool setup();
    /// Appends the pages of `set` from `file` (a set that is absent or not an array adds none).
    void appendPages(const engine::ValueMap& file, const std::string& set);

    std::int64_t pageIndex = 0;
    std::int64_t pageCount = 0;
    int level = 0;
    bool showLevelPages = false;
    bool allInstructionsMode = false;
    bool showMainPages = false;
    engine::Menu* menu = nullptr;         // child of the layer
    engine::Sprite* container = nullptr;  // child of the layer
    std::vector<LevelInstructionsPageData> pages;

private:
    engine::MenuItemSprite* shade = nullptr;   // item of menu
    engine::MenuItemSprite* panel = nullptr;   // item of menu
    engine::LayerColor* panelLayer = nullptr;  // image of panel
    std::vector<std::string> loadedSheets;     // released on destruction
};
