// Illustrated instruction pages shown over the playing field before a game starts: the
// general pages until the player has finished a first game, and the pages of the level's
// instruction set the first time that set comes up. A tap on the panel or on its right arrow,
// or a swipe to the left, steps to the next page; a swipe to the right or the left arrow steps
// back; dots under the page show where one is. A tap on the shade around the panel does
// nothing, so no page is skipped by a stray touch: the pages close only after the last one,
// through the visible skip button or through the back key. When the pages end the waiting game
// is told to start. In all-instructions mode the layer shows the general pages inside the
// tutorial page, whose back title (and back key) closes them, and its end leads back to the
// settings page instead.
//
// Pages come from "tutorials/level-tutorials.xml": a dictionary of instruction-set names to
// arrays of page dictionaries ("title", "content", "img", "img-scale", "offset-x",
// "offset-y"; all optional). "main" is the general set. A set's pictures are the frames of
// the sheet "level-tutorials/<set>.plist".
//
// Units: design points, relative to the centre of the screen.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Value.h"
#include "frame/AppLayer.h"

namespace engine {
class Event;
class LayerColor;
class Menu;
class Node;
class Ref;
class Sprite;
class Touch;
}  // namespace engine

class SimpleTextButton;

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
    /// Tags of the buttons over the panel.
    static constexpr int NEXT_TAG = 1;
    static constexpr int PREVIOUS_TAG = 2;
    static constexpr int SKIP_TAG = 3;
    static constexpr float PANEL_HEIGHT = 750.0f;
    static constexpr uint8_t SHADE_OPACITY = 122;
    static constexpr uint8_t PANEL_OPACITY = 230;
    /// A touch that ends this far (design points) to the side of where it began, more sideways
    /// than up or down, is a swipe.
    static constexpr float SWIPE_DISTANCE = 60.0f;
    /// The page dots: radius and distance between centres, in the page's units.
    static constexpr float DOT_RADIUS = 12.0f;
    static constexpr float DOT_SPACING = 40.0f;
    /// Opacity of the dots of the pages not shown (the current one is opaque).
    static constexpr uint8_t OTHER_DOT_OPACITY = 77;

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

    /// The buttons: the right arrow (NEXT_TAG) steps on, the left arrow (PREVIOUS_TAG) back,
    /// skip (SKIP_TAG) ends the pages. Each plays "btn-press"; nothing while the input is off.
    void btnPress(engine::Ref* sender);
    /// The next page, or the end after the last.
    void gotoNext();
    /// The page before; nothing on the first.
    void gotoPrevious();
    /// The back key over a game, while the input is on: the pages end as through skip (in the
    /// tutorial page the page itself answers the key).
    void onKeyReleased(int keyCode, engine::Event* event) override;
    /// Shade, panel, buttons and page centred on the visible area, the panel as wide as it.
    void resetLayout() override;
    /// Input off; in all-instructions mode back to the settings page through the tutorial
    /// page (its leave action); otherwise fades out and lets the current game start.
    void endTutorial();
    /// What ends the pages in all-instructions mode: the tutorial page that holds this layer
    /// sets its own removal here. It runs only while that parent's input is on.
    void setLeaveAction(std::function<void()> action) { leaveAction = std::move(action); }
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
    engine::LayerColor* getShade() const { return shade; }
    /// The panel's holder (scaled in height in the classic edition) and its colour layer.
    engine::Node* getPanel() const { return panel; }
    engine::LayerColor* getPanelLayer() const { return panelLayer; }
    SimpleTextButton* getNextButton() const { return nextButton; }
    SimpleTextButton* getPreviousButton() const { return previousButton; }
    /// Null in all-instructions mode (the tutorial page's back title closes the pages there).
    SimpleTextButton* getSkipButton() const { return skipButton; }
    /// The dots of the page shown, left to right: one per page, the current one opaque; null
    /// for a single page.
    engine::Node* getDots() const { return dots; }

protected:
    // The layer only fades out when it leaves.
    LevelInstructionsLayer() { scaleOnAnimateOut = false; }
    template <typename T, typename... A>
    friend T* engine::createAutoreleased(A&&...);

    /// Builds the shade, the panel and the buttons and reads the pages; false when no page was
    /// read.
    bool setup();
    /// Whether `point` (design points) lies on the panel.
    bool onPanel(const engine::Vec2& point) const;
    /// A touch that began at `from` ended at `to`: a swipe pages, a tap on the panel steps on.
    void touchEnded(const engine::Vec2& from, const engine::Vec2& to);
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
    engine::LayerColor* shade = nullptr;         // child of the layer
    engine::Node* panel = nullptr;               // child of the layer
    engine::LayerColor* panelLayer = nullptr;    // child of panel
    SimpleTextButton* nextButton = nullptr;      // item of menu
    SimpleTextButton* previousButton = nullptr;  // item of menu
    SimpleTextButton* skipButton = nullptr;      // item of menu; null in all-instructions mode
    engine::Node* dots = nullptr;                // child of container (rebuilt with the page)
    engine::Vec2 touchStart;                     // where the touch in progress began
    std::vector<std::string> loadedSheets;       // released on destruction
    std::function<void()> leaveAction;           // all-instructions mode; see setLeaveAction
};
