// A menu page built around a snapping carousel of cards (the start page's level groups, the
// map page's maps). The player swipes the carousel; when the finger leaves it snaps so that one
// card stands enlarged in the middle. Touching the middle card is the page's choice; touching a
// side card brings it to the middle. The page is the carousel's data source and delegate; the
// page that derives from it says how many cards there are, builds them and acts on the choice.
//
// Units: design points (origin bottom-left, y up), seconds.
#pragma once

#include "engine/base/Math.h"
#include "engine/widgets/TableViewDataSource.h"
#include "engine/widgets/TableViewDelegate.h"
#include "frame/AppLayer.h"

namespace engine {
class TableView;
class Touch;
}  // namespace engine

class CarouselCell;

class CarouselPage : public orv::AppLayer,
                     public engine::TableViewDataSource,
                     public engine::TableViewDelegate {
public:
    /// A swipe at least this fast (design points per microsecond, 3000 points per second)
    /// moves one card even when it was shorter than half a cell.
    static constexpr float FLICK_SPEED = 0.003f;
    /// Longest snapping scroll, seconds.
    static constexpr float MAX_SNAP_DURATION = 0.5f;
    /// Fixed priority of the page's own touch listener: after the carousel and its cells.
    static constexpr int TOUCH_PRIORITY = 100;
    /// Height of the carousel, points. It is as wide as the visible area, so that it takes
    /// touches on every part of a card that can be seen.
    static constexpr float CAROUSEL_HEIGHT = 400.0f;
    /// Width of a carousel step, design points.
    static float getDefaultCellWidth() { return 400.0f; }

    /// The carousel stops calling back into the page.
    ~CarouselPage() override;

    /// Focus and target become `index` (kept within the cards there are) and the carousel
    /// shows that card in the middle at once.
    void gotoTableCell(long index);
    /// Every live cell grows towards 1.1 when it holds the focus, else towards 0.7.
    void updateEffects(bool animated);
    /// Steps the scale of every live cell.
    void update(float dt) override;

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

    long getFocusIndex() const { return focusIndex; }
    long getTargetIndex() const { return targetIndex; }
    engine::TableView* getCarousel() const { return carousel; }

protected:
    CarouselPage() = default;

    /// The number of cards.
    virtual long cellCount() const = 0;
    /// A new cell for card `index` (autoreleased), or null.
    virtual CarouselCell* createCell(long index) = 0;
    /// A cell that showed another card now shows card `index`.
    virtual void refillCell(CarouselCell* cell, long index) = 0;
    /// The card in the middle was touched.
    virtual void middleCellTouched(long index) = 0;

    /// Creates the carousel (an active node, added to the page) and the page's touch
    /// listener; the page builds its other parts around it.
    void buildCarousel();
    /// The carousel `width` x 400 from the screen's left edge with its middle at height
    /// `middleY`, its cards reloaded and the target card in the middle.
    void layoutCarousel(float width, float middleY);
    /// The clock of swipes and back keys: the frame loop's seconds.
    static double now();

    // Child of the page (kept alive by the tree).
    engine::TableView* carousel = nullptr;
    long focusIndex = 0;
    long targetIndex = 0;
    double touchStartTime = 0.0;  // seconds
    float touchStartOffset = 0.0f;
};
