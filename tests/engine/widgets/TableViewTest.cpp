// Table views under injected touches: the cells in sight and their reuse, a tap reported on
// its cell before later listeners, dragging, bouncing, animated snapping, the pause and touch
// switches, and clipping on real pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "WidgetTestSupport.h"
#include "engine/events/EventListener.h"
#include "engine/widgets/DrawNode.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItem.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewDataSource.h"
#include "engine/widgets/TableViewDelegate.h"

namespace engine::test {
namespace {

using Log = std::vector<std::string>;

// Data source and delegate in one, as a page is: fixed-size cells, counts of made and reused
// cells, and a log of what the table said.
class Cells : public TableViewDataSource, public TableViewDelegate {
public:
    long count = 10;
    Size cellSize{100, 100};
    int made = 0;
    int reused = 0;
    int scrolls = 0;
    Log* log = nullptr;
    /// When set, every new cell gets a solid red rectangle over its whole size.
    bool painted = false;
    /// When set, every new cell holds a non-swallowing menu with a 60 × 60 item at its middle.
    bool withMenu = false;

    long numberOfCellsInTableView(TableView*) override { return count; }
    Size tableCellSizeForIndex(TableView*, long) override { return cellSize; }
    TableViewCell* tableCellAtIndex(TableView* table, long) override {
        TableViewCell* cell = table->dequeueCell();
        if (cell) {
            ++reused;
            EXPECT_EQ(cell->getIdx(), TableViewCell::kInvalidIndex);
            return cell;
        }
        ++made;
        cell = TableViewCell::create();
        if (painted) {
            DrawNode* paint = DrawNode::create();
            paint->drawSolidRect(Vec2(0, 0), Vec2(cellSize.width, cellSize.height),
                                 Color4F(1, 0, 0, 1));
            cell->addChild(paint);
        }
        if (withMenu) {
            MenuItem* item = MenuItem::create();
            item->setContentSize(Size(60, 60));
            Menu* menu = Menu::create(item);
            menu->setSwallowTouches(false);
            menu->setPosition(Vec2(cellSize.width / 2, cellSize.height / 2));
            cell->addChild(menu);
        }
        return cell;
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override { note("touched", cell); }
    void tableCellHighlight(TableView*, TableViewCell* cell) override { note("highlight", cell); }
    void tableCellUnhighlight(TableView*, TableViewCell* cell) override {
        note("unhighlight", cell);
    }
    void scrollViewDidScroll(ScrollView*) override { ++scrolls; }

private:
    void note(const char* what, TableViewCell* cell) {
        if (log) log->push_back(std::string(what) + " " + std::to_string(cell->getIdx()));
    }
};

class TableViewTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        cells_.log = &log_;
        table_ = TableView::create(&cells_, Size(300, 100));
        table_->setDelegate(&cells_);
        table_->setPosition(kOrigin);
        scene_->addChild(table_);
        table_->reloadData();
    }
    void TearDown() override {
        // The scene (and the table in it) goes before the data source does.
        InputTest::TearDown();
    }
    /// World point of container point (x, y) at the current offset.
    Vec2 onContent(float x, float y) const {
        return kOrigin + table_->getContentOffset() + Vec2(x, y);
    }
    /// Indices of the live cells, checking each stands at its place.
    std::vector<long> liveCells() const {
        std::vector<long> out;
        for (TableViewCell* cell : table_->getCellsInUse()) {
            EXPECT_EQ(cell->getPosition(), table_->offsetFromIndex(cell->getIdx()));
            EXPECT_EQ(cell->getParent(), table_->getContainer());
            out.push_back(cell->getIdx());
        }
        return out;
    }

    static constexpr Vec2 kOrigin{10, 20};
    Log log_;
    Cells cells_;
    TableView* table_ = nullptr;  // kept alive by the scene
};

TEST_F(TableViewTest, KeepsOnlyTheCellsInSightAndReusesTheOthers) {
    EXPECT_EQ(table_->getContainerSize(), Size(1000, 100));
    EXPECT_EQ(liveCells(), (std::vector<long>{0, 1, 2}));
    EXPECT_EQ(table_->getContainer()->getChildrenCount(), 3u);

    // Sweep across the whole row: at every offset exactly the cells that overlap the view
    // are alive, and no more than four cells ever exist.
    for (float x = 0; x >= -700; x -= 10) {
        SCOPED_TRACE(x);
        table_->setContentOffset(Vec2(x, 0));
        std::vector<long> expected;
        for (long i = 0; i < 10; ++i) {
            if (i * 100 < -x + 300 && (i + 1) * 100 > -x) expected.push_back(i);
        }
        EXPECT_EQ(liveCells(), expected);
    }
    EXPECT_LE(cells_.made, 4);
    EXPECT_GT(cells_.reused, 0);
    EXPECT_EQ(table_->cellAtIndex(0), nullptr);
    ASSERT_NE(table_->cellAtIndex(8), nullptr);
    EXPECT_EQ(table_->cellAtIndex(8)->getPosition(), Vec2(800, 0));
    EXPECT_GT(cells_.scrolls, 0);

    // Reloading with fewer cells frees the ones beyond the end.
    cells_.count = 2;
    table_->setContentOffset(Vec2(0, 0));
    table_->reloadData();
    EXPECT_EQ(liveCells(), (std::vector<long>{0, 1}));
    EXPECT_EQ(table_->getContainerSize(), Size(200, 100));
}

TEST_F(TableViewTest, FadingTheTableFadesItsCellsOldAndNew) {
    // A page fades in and out with cascading opacity: the cells must follow, also those that
    // scroll into sight later.
    table_->setCascadeOpacityEnabled(true);
    table_->setOpacity(100);
    ASSERT_NE(table_->cellAtIndex(0), nullptr);
    EXPECT_EQ(table_->cellAtIndex(0)->getDisplayedOpacity(), 100);
    table_->setContentOffset(Vec2(-500, 0));
    ASSERT_NE(table_->cellAtIndex(6), nullptr);
    EXPECT_EQ(table_->cellAtIndex(6)->getDisplayedOpacity(), 100);
    table_->setCascadeOpacityEnabled(false);
    EXPECT_EQ(table_->cellAtIndex(6)->getDisplayedOpacity(), 255);
}

TEST_F(TableViewTest, TapReportsItsCellBeforeALaterListenerSeesTheEnd) {
    table_->setSwallowTouches(false);
    EventListenerTouchOneByOne* page = EventListenerTouchOneByOne::create();
    page->setSwallowTouches(true);
    page->onTouchBegan = [](Touch*, Event*) { return true; };
    page->onTouchEnded = [this](Touch*, Event*) { log_.push_back("page ended"); };
    director_->getEventDispatcher()->addEventListenerWithFixedPriority(page, 100);

    struct Case {
        const char* name;
        Vec2 down, up;
        Log expected;
    };
    const std::vector<Case> cases = {
        {"tap",
         onContent(150, 50),
         onContent(150, 50),
         {"highlight 1", "unhighlight 1", "touched 1", "page ended"}},
        {"jitter under the threshold",
         onContent(250, 50),
         onContent(253, 54),
         {"highlight 2", "unhighlight 2", "touched 2", "page ended"}},
        {"drag",
         onContent(150, 50),
         onContent(110, 50),
         {"highlight 1", "unhighlight 1", "page ended"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        table_->setContentOffset(Vec2(0, 0));
        log_.clear();
        RefPtr<Touch> touch = touchDown(0, c.down);
        touchMove(touch, c.up);
        touchUp(touch, c.up);
        EXPECT_EQ(log_, c.expected);
    }
    // Outside the view the table claims nothing; the page still sees the touch.
    log_.clear();
    tap(Vec2(5, 5));
    EXPECT_EQ(log_, (Log{"page ended"}));
}

TEST(TableViewWithMenus, CellMenuAndTableBothSeeTheTouch) {
    // A carousel cell with its own highlight menu: the menu, drawn above the table, selects
    // its item, and the table still reports the tapped cell; a drag unselects the item.
    SceneFixture scene;
    scene.setUpScene(BackendKind::Null);
    Log log;
    Cells cells;
    cells.withMenu = true;
    cells.log = &log;
    TableView* table = TableView::create(&cells, Size(300, 100));
    table->setDelegate(&cells);
    table->setSwallowTouches(false);
    scene.scene_->addChild(table);
    table->reloadData();
    auto item = [&](long idx) {
        Node* menu = table->cellAtIndex(idx)->getChildren().front();
        return static_cast<MenuItem*>(menu->getChildren().front());
    };
    RefPtr<Touch> finger = scene.touchDown(0, Vec2(150, 50));
    EXPECT_TRUE(item(1)->isSelected());
    EXPECT_FALSE(item(0)->isSelected());
    scene.touchUp(finger, Vec2(150, 50));
    EXPECT_FALSE(item(1)->isSelected());
    EXPECT_EQ(log, (Log{"highlight 1", "unhighlight 1", "touched 1"}));

    // The menu sees each move before the table scrolls, so a drag takes the finger off the
    // item and the highlight goes out, while the content follows the finger.
    finger = scene.touchDown(0, Vec2(150, 50));
    scene.touchMove(finger, Vec2(100, 50));
    EXPECT_FALSE(item(1)->isSelected());
    EXPECT_EQ(table->getContentOffset(), Vec2(-50, 0));
    scene.touchUp(finger, Vec2(100, 50));
    EXPECT_EQ(log.back(), "unhighlight 1");
    EXPECT_EQ(std::count(log.begin(), log.end(), "touched 1"), 1);
    table->removeFromParent();
    scene.tearDownScene();
}

TEST_F(TableViewTest, DragMovesTheContentWithTheFinger) {
    RefPtr<Touch> touch = touchDown(0, onContent(260, 50));
    const Vec2 start = touch->getLocation();
    for (int i = 1; i <= 10; ++i) {
        step();
        touchMove(touch, start + Vec2(-20.0f * i, 3.0f));
    }
    EXPECT_TRUE(table_->isDragging());
    EXPECT_TRUE(table_->isTouchMoved());
    EXPECT_EQ(table_->getContentOffset(), Vec2(-200, 0));  // along the row only
    EXPECT_EQ(liveCells(), (std::vector<long>{2, 3, 4}));

    // Let go while moving: the content glides on in the same direction, then rests.
    touchUp(touch, touch->getLocation());
    EXPECT_FALSE(table_->isDragging());
    run(3.0f);
    EXPECT_LT(table_->getContentOffset().x, -200.0f);
    EXPECT_GE(table_->getContentOffset().x, -700.0f);
    EXPECT_FALSE(table_->isScrolling());
    EXPECT_EQ(log_, (Log{"highlight 2", "unhighlight 2"}));
}

TEST_F(TableViewTest, BouncePassesTheEdgeAndSlidesBack) {
    for (bool bounceable : {true, false}) {
        SCOPED_TRACE(bounceable);
        table_->setBounceable(bounceable);
        table_->setContentOffset(Vec2(0, 0));
        Vec2 from = onContent(50, 50);
        RefPtr<Touch> finger = drag(from, from + Vec2(80, 0), 4, /*release=*/false);
        EXPECT_EQ(table_->getContentOffset().x, bounceable ? 80.0f : 0.0f);
        touchUp(finger, from + Vec2(80, 0));
        run(1.0f);
        EXPECT_EQ(table_->getContentOffset(), Vec2(0, 0));
        // And at the far end.
        table_->setContentOffset(Vec2(-700, 0));
        from = onContent(800, 50);
        drag(from, from + Vec2(-60, 0), 3);
        run(1.0f);
        EXPECT_EQ(table_->getContentOffset(), Vec2(-700, 0));
    }
}

TEST_F(TableViewTest, AnimatedOffsetArrivesOnTimeAndStopsWithTheActions) {
    table_->setContentOffsetInDuration(Vec2(-400, 0), 0.5f);
    EXPECT_TRUE(table_->isScrolling());
    run(0.25f);
    float x = table_->getContentOffset().x;
    EXPECT_LT(x, -200.0f);  // eased out: more than half the way at half the time
    EXPECT_GT(x, -400.0f);
    run(0.3f);
    EXPECT_EQ(table_->getContentOffset(), Vec2(-400, 0));
    EXPECT_FALSE(table_->isScrolling());
    EXPECT_EQ(liveCells(), (std::vector<long>{4, 5, 6}));

    // Stopping the table's actions stops the scroll where it is.
    table_->setContentOffsetInDuration(Vec2(0, 0), 0.5f);
    run(0.1f);
    table_->stopAllActions();
    Vec2 stopped = table_->getContentOffset();
    run(0.5f);
    EXPECT_EQ(table_->getContentOffset(), stopped);
}

TEST_F(TableViewTest, SnapFromALaterListenerOverridesTheGlide) {
    // The way a carousel page snaps: its own listener, after the table's, stops the table's
    // actions and scrolls to the chosen cell when the finger lifts.
    table_->setSwallowTouches(false);
    EventListenerTouchOneByOne* page = EventListenerTouchOneByOne::create();
    page->onTouchBegan = [](Touch*, Event*) { return true; };
    page->onTouchEnded = [this](Touch*, Event*) {
        table_->stopAllActions();
        table_->setContentOffsetInDuration(Vec2(-100, 0), 0.3f);
    };
    director_->getEventDispatcher()->addEventListenerWithFixedPriority(page, 100);
    Vec2 from = onContent(250, 50);
    drag(from, from + Vec2(-150, 0), 5);
    run(0.5f);
    EXPECT_EQ(table_->getContentOffset(), Vec2(-100, 0));
    run(0.5f);
    EXPECT_EQ(table_->getContentOffset(), Vec2(-100, 0));
}

TEST_F(TableViewTest, PausedOrTouchDisabledTableIgnoresTouches) {
    table_->pause();
    tap(onContent(150, 50));
    Vec2 from = onContent(150, 50);
    drag(from, from + Vec2(-100, 0), 4);
    EXPECT_TRUE(log_.empty());
    EXPECT_EQ(table_->getContentOffset(), Vec2(0, 0));

    // A paused table also holds its animated scroll until resumed.
    table_->setContentOffsetInDuration(Vec2(-300, 0), 0.2f);
    run(0.5f);
    EXPECT_EQ(table_->getContentOffset(), Vec2(0, 0));
    table_->resume();
    run(0.5f);
    EXPECT_EQ(table_->getContentOffset(), Vec2(-300, 0));
    tap(onContent(350, 50));
    EXPECT_EQ(log_, (Log{"highlight 3", "unhighlight 3", "touched 3"}));

    log_.clear();
    table_->setTouchEnabled(false);
    from = onContent(350, 50);
    drag(from, from + Vec2(-100, 0), 4);
    EXPECT_TRUE(log_.empty());
    EXPECT_EQ(table_->getContentOffset(), Vec2(-300, 0));
}

TEST_F(TableViewTest, PausingDuringATouchDropsIt) {
    RefPtr<Touch> finger = touchDown(0, onContent(150, 50));
    table_->pause();
    EXPECT_EQ(log_, (Log{"highlight 1", "unhighlight 1"}));
    table_->resume();
    touchUp(finger, onContent(150, 50));
    EXPECT_EQ(log_, (Log{"highlight 1", "unhighlight 1"}));
    tap(onContent(150, 50), 1);  // the next touch is taken as usual
    EXPECT_EQ(log_.back(), "touched 1");
}

TEST(TableViewVertical, FillsFromTheTop) {
    SceneFixture scene;
    scene.setUpScene(BackendKind::Null);
    Log log;
    Cells cells;
    cells.count = 5;
    cells.cellSize = Size(100, 50);
    cells.log = &log;
    TableView* table = TableView::create(&cells, Size(100, 120));
    table->setDirection(ScrollView::Direction::Vertical);
    table->setDelegate(&cells);
    scene.scene_->addChild(table);
    table->reloadData();
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -130));
    ASSERT_NE(table->cellAtIndex(0), nullptr);
    EXPECT_EQ(table->cellAtIndex(0)->getPosition(), Vec2(0, 200));
    EXPECT_EQ(table->getCellsInUse().size(), 3u);
    scene.tap(Vec2(50, 110));  // near the top of the view
    EXPECT_EQ(log.back(), "touched 0");
    scene.tearDownScene();
}

// Clipping on real pixels: a row of red cells in a window of 100 × 50 at (50, 50).
class TableClipTest : public DrawTest {};

TEST_P(TableClipTest, ClippingHidesTheCellsOutsideTheView) {
    Cells cells;
    cells.count = 3;
    cells.cellSize = Size(100, 50);
    cells.painted = true;
    TableView* table = TableView::create(&cells, Size(100, 50));
    table->setPosition(Vec2(50, 50));
    scene_->addChild(table);
    table->setContentOffset(Vec2(-60, 0));  // cells 0 and 1 in sight
    table->reloadData();
    for (bool clip : {true, false}) {
        SCOPED_TRACE(clip);
        table->setClippingToBounds(clip);
        step();
        EXPECT_TRUE(colorNear(at(60.5f, 75.5f), Color4B(255, 0, 0, 255)));   // inside the view
        EXPECT_TRUE(colorNear(at(140.5f, 75.5f), Color4B(255, 0, 0, 255)));  // inside, cell 1
        // Cell 1 reaches to x = 190 on screen, beyond the view's right edge at 150.
        EXPECT_TRUE(
            colorNear(at(170.5f, 75.5f), clip ? Color4B(0, 0, 0, 255) : Color4B(255, 0, 0, 255)));
        // Cell 0 starts at x = −10, left of the view at 50.
        EXPECT_TRUE(
            colorNear(at(30.5f, 75.5f), clip ? Color4B(0, 0, 0, 255) : Color4B(255, 0, 0, 255)));
    }
    table->removeFromParent();  // before the data source goes
}

INSTANTIATE_TEST_SUITE_P(Backends, TableClipTest, ::testing::Values("gl", "raster"), backendName);

}  // namespace
}  // namespace engine::test
