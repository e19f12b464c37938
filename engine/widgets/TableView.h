// A scroll view whose content is a row (or column) of cells from a data source, with only the
// cells in sight alive in the container.
//
// Cell i stands at the sum of the sizes of cells 0..i−1 along the direction (horizontal: from
// the left; vertical: from the top, cell 0 at the top). After every change of the offset the
// cells that left the view go to the free list (the delegate's tableCellWillRecycle first)
// and the data source is asked for the cells that came into view; it may reuse a free cell
// through dequeueCell(). A touch that began on a cell highlights it; when it ends on the same
// cell without having moved, the delegate hears tableCellUnhighlight then tableCellTouched,
// within the view's own touch-ended handling (so before any later listener).
#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/TableViewCell.h"

namespace engine {

class TableViewDataSource;
class TableViewDelegate;

class TableView : public ScrollView {
public:
    /// A horizontal table of `viewSize`, still empty: reloadData() asks the data source for
    /// its cells. `dataSource` may be null (set it before reloadData).
    [[nodiscard]] static TableView* create(TableViewDataSource* dataSource, const Size& viewSize);
    ~TableView() override;
    bool initWithViewSize(TableViewDataSource* dataSource, const Size& viewSize);

    /// Not owned: the owner outlives the table or clears them.
    void setDataSource(TableViewDataSource* dataSource) { dataSource_ = dataSource; }
    /// Also the scroll view's delegate.
    void setDelegate(TableViewDelegate* delegate);

    /// Asks the data source again for the count and the sizes, frees every cell and fills the
    /// view at the current offset (the offset is kept as it is, even beyond the bounds; only
    /// the first reload of a vertical table moves it to show cell 0 at the top).
    void reloadData();
    /// The live cell of `idx`, or null when it is not in sight (or out of range).
    TableViewCell* cellAtIndex(long idx) const;
    /// A free cell for reuse (its index reset), or null. The cell is autoreleased: add it back
    /// by returning it from tableCellAtIndex.
    TableViewCell* dequeueCell();
    /// Number of cells as of the last reloadData.
    long getNumberOfCells() const { return cellCount_; }
    /// Origin of cell `idx` in the container (bottom-left), design points.
    Vec2 offsetFromIndex(long idx) const;
    /// The index of the cell holding the container point `point`, or −1.
    long indexFromContainerPoint(const Vec2& point) const;
    /// Cells alive in the container, in index order.
    const std::vector<TableViewCell*>& getCellsInUse() const { return cellsInUse_; }
    size_t getFreeCellCount() const { return freeCells_.size(); }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

protected:
    TableView() = default;
    void onScroll() override;
    void resetTouchState() override;
    /// Frees the cells out of sight and asks for the cells that came into sight.
    void updateVisibleCells();
    void recycleCell(TableViewCell* cell);
    void placeCell(TableViewCell* cell, long idx);
    /// The index of the cell under `worldPoint`, or −1.
    long cellIndexAtWorldPoint(const Vec2& worldPoint) const;
    void unhighlight();

    TableViewDataSource* dataSource_ = nullptr;   // not owned
    TableViewDelegate* tableDelegate_ = nullptr;  // not owned
    long cellCount_ = 0;
    std::vector<float> cellStarts_;  // cellCount_ + 1 running sums of the sizes along the direction
    std::vector<TableViewCell*> cellsInUse_;  // children of the container, sorted by index
    std::vector<RefPtr<TableViewCell>> freeCells_;
    TableViewCell* highlighted_ = nullptr;  // one of cellsInUse_, or null
    bool updatingCells_ = false;
    bool reloadedOnce_ = false;
};

}  // namespace engine
