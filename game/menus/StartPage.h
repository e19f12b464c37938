// The main menu: the game's logo at the top, a carousel of the level groups in the middle and
// the quit, settings and fleet buttons at the bottom. The carousel snaps so that one group
// stands enlarged in the middle; touching that group starts a game of its first level with
// the group's place in the carousel as the traffic difficulty. The page is the carousel's
// data source and delegate; the focused group survives restarts in the key-value store.
#pragma once

#include <functional>

#include "engine/base/Math.h"
#include "engine/widgets/TableViewDataSource.h"
#include "engine/widgets/TableViewDelegate.h"
#include "frame/AppLayer.h"

namespace engine {
class Menu;
class Ref;
class Sprite;
class TableView;
class Touch;
}  // namespace engine

class StartPage : public orv::AppLayer,
                  public engine::TableViewDataSource,
                  public engine::TableViewDelegate {
public:
    static constexpr const char* LAYER_NAME = "START_PAGE_LAYER";
    /// Store key of the group in the middle of the carousel.
    static constexpr const char* LAST_LEVEL_GROUP_FOCUS = "LAST_LEVEL_GROUP_FOCUS";
    /// Button tags.
    enum ButtonTag : int { TAG_SETTINGS = 0, TAG_FLEET = 1, TAG_QUIT = 2 };
    /// Custom event raised when the player quits.
    static constexpr const char* CLOSE_GAME_EVENT = "closeGameEvent";
    /// A swipe at least this fast (design points per microsecond, 3000 points per second)
    /// moves one group even when it was shorter than half a cell.
    static constexpr float FLICK_SPEED = 0.003f;
    /// Longest snapping scroll, seconds.
    static constexpr float MAX_SNAP_DURATION = 0.5f;
    /// Two back-key releases closer than this (seconds) minimise the application.
    static constexpr double DOUBLE_BACK_TIME = 1.5;
    /// Fixed priority of the page's own touch listener: after the carousel and its cells.
    static constexpr int TOUCH_PRIORITY = 100;
    /// Width of a carousel step, design points.
    static float getDefaultCellWidth() { return 400.0f; }

    /// The page, built (autoreleased); null when it cannot be made.
    [[nodiscard]] static StartPage* createStartPage();
    /// Writes the focus back to the store and unloads the page's sheets (not the icons).
    ~StartPage() override;

    /// The stored focus (0 when none); setting writes and flushes.
    static int getLastLevelGroupFocus();
    static void setLastLevelGroupFocus(int index);

    /// Builds the logo, buttons, carousel and the page's touch listener, then lays out.
    void buildLayout();
    /// Lays the page out against the scene's margins and shows the target group in the middle.
    void resetLayout() override;

    /// Focus and target become `index` and the carousel shows that group in the middle at once.
    void gotoTableCell(long index);
    /// Every live cell grows towards 1.1 when it holds the focus, else towards 0.7.
    void updateEffects(bool animated);
    /// Stores `index` as the difficulty and replaces the page by the loading layer of level 1
    /// (only while the page's input is on).
    void gotoLevelGroup(int index);
    /// The callback of the three buttons (see ButtonTag).
    void btnPress(engine::Ref* sender);
    /// Steps the scale of every live cell.
    void update(float dt) override;
    /// The back key twice within DOUBLE_BACK_TIME minimises the application.
    void onKeyReleased(int keyCode, engine::Event* event) override;

    // [SECTION] Carousel callbacks
    long numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, long idx) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, long idx) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    void tableCellHighlight(engine::TableView* table, engine::TableViewCell* cell) override;
    void tableCellUnhighlight(engine::TableView* table, engine::TableViewCell* cell) override;
    void scrollViewDidScroll(engine::ScrollView* view) override;

    // [SECTION] The page's touch listener (snapping after a swipe)
    bool onPageTouchBegan(engine::Touch* touch);
    void onPageTouchEnded(engine::Touch* touch);

    /// What minimising means; by default the host activity's "minimizeApp". Tests count it.
    static void setMinimizeHandler(std::function<void()> handler);

    long getFocusIndex() const { return focusIndex; }
    long getTargetIndex() const { return targetIndex; }
    engine::TableView* getCarousel() const { return carousel; }
    engine::Menu* getMenu() const { return menu; }
    engine::Sprite* getLogo() const { return logo; }

protected:
    StartPage();
    template <typename T, typename... A>
    friend T* engine::createAutoreleased(A&&...);
    /// The clock of swipes and back keys: the frame loop's seconds.
    static double now();
    /// Quits the application (see the quit button).
    void quit();
    /// The page replaced by `next`; when it is null (the `what` could not be built) the page
    /// stays with its input back on, and one line on stderr.
    void leaveTo(orv::AppLayer* next, const char* what);
    long groupCount() const;

    // Children of the page (kept alive by the tree).
    engine::Sprite* logo = nullptr;
    engine::Menu* menu = nullptr;
    engine::TableView* carousel = nullptr;
    long focusIndex = 0;
    long targetIndex = 0;
    double touchStartTime = 0.0;  // seconds
    float touchStartOffset = 0.0f;
    double lastBackKeyTime = -1.0e9;  // seconds; far back, so the first release is single
};
