// Index: [SECTION] Creation · Data · Cells in sight · Touches
#include "engine/widgets/TableView.h"

#include <algorithm>

#include "engine/events/Touch.h"
#include "engine/widgets/TableViewDataSource.h"
#include "engine/widgets/TableViewDelegate.h"

namespace engine {

// [SECTION] Creation

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize) {
    auto* table = new TableView();
    if (table->initWithViewSize(dataSource, viewSize)) {
        table->autorelease();
        return table;
    }
    delete table;
    return nullptr;
}

TableView::~TableView() = default;

bool TableView::initWithViewSize(TableViewDataSource* dataSource, const Size& viewSize) {
    if (!ScrollView::initWithViewSize(viewSize)) return false;
    dataSource_ = dataSource;
    // A single 0 makes cellStarts_.back() valid, as a total length of 0, before the first
    // reloadData().
    cellStarts_.assign(1, 0.0f);
    return true;
}

void TableView::setDelegate(TableViewDelegate* delegate) {
    tableDelegate_ = delegate;
    ScrollView::setDelegate(delegate);
}

// [SECTION] Data

void TableView::reloadData() {
    unhighlight();
    std::vector<TableViewCell*> inUse;
    // The list is emptied before any cell is recycled, so a delegate called from recycleCell() no
    // longer finds the old cells through cellAtIndex().
    inUse.swap(cellsInUse_);
    for (TableViewCell* cell : inUse) recycleCell(cell);

    cellCount_ = dataSource_ ? std::max(0L, dataSource_->numberOfCellsInTableView(this)) : 0L;
    // Holds one entry more than there are cells: cell i spans from entry i to entry i + 1, and the
    // last entry is the total. Sizes 40, 60, 50 give 0, 40, 100, 150.
    cellStarts_.assign(static_cast<size_t>(cellCount_) + 1, 0.0f);
    for (long i = 0; i < cellCount_; ++i) {
        Size size = dataSource_->tableCellSizeForIndex(this, i);
        float along = direction_ == Direction::Vertical ? size.height : size.width;
        // A negative size counts as 0, which keeps the starts in ascending order as the binary
        // searches require.
        cellStarts_[static_cast<size_t>(i) + 1] =
            cellStarts_[static_cast<size_t>(i)] + std::max(0.0f, along);
    }
    float total = cellStarts_.back();
    if (direction_ == Direction::Vertical) {
        setContainerSize(Size(viewSize_.width, total));
    } else {
        setContainerSize(Size(total, viewSize_.height));
    }
    if (direction_ == Direction::Vertical && !reloadedOnce_) {
        // A vertical table starts with cell 0, at the top, in sight.
        container_->setPosition(Vec2(container_->getPosition().x, minContainerOffset().y));
    }
    reloadedOnce_ = true;
    updateVisibleCells();
}

Vec2 TableView::offsetFromIndex(long idx) const {
    if (idx < 0 || idx >= cellCount_) return Vec2();
    auto i = static_cast<size_t>(idx);
    if (direction_ == Direction::Vertical)
        return Vec2(0.0f, cellStarts_.back() - cellStarts_[i + 1]);
    // Horizontal cells sit at their start. Vertical ones count from the top while y grows upwards,
    // so the bottom edge is total minus end: with sizes 40, 60, 50, cell 0 lies at y = 150 - 40 =
    // 110.
    return Vec2(cellStarts_[i], 0.0f);
}

long TableView::indexFromContainerPoint(const Vec2& point) const {
    if (cellCount_ <= 0) return -1;
    float total = cellStarts_.back();
    float along = direction_ == Direction::Vertical ? total - point.y : point.x;
    if (along < 0.0f || along >= total) return -1;
    // The first start beyond `along` closes the cell that holds it.
    auto it = std::upper_bound(cellStarts_.begin(), cellStarts_.end(), along);
    // A point on a border belongs to the later cell: with starts 0, 40, 100, 150 and `along` 40,
    // the first greater entry is number 2, giving cell 1. Cells of size 0 are passed over.
    return static_cast<long>(it - cellStarts_.begin()) - 1;
}

TableViewCell* TableView::cellAtIndex(long idx) const {
    // Relies on cellsInUse_ being sorted by index, which placeCell() maintains.
    auto it =
        std::lower_bound(cellsInUse_.begin(), cellsInUse_.end(), idx,
                         [](const TableViewCell* cell, long i) { return cell->getIdx() < i; });
    if (it != cellsInUse_.end() && (*it)->getIdx() == idx) return *it;
    return nullptr;
}

TableViewCell* TableView::dequeueCell() {
    if (freeCells_.empty()) return nullptr;
    RefPtr<TableViewCell> cell = std::move(freeCells_.back());
    freeCells_.pop_back();
    // The local reference ends with this function; the autoreleased one keeps the cell alive until
    // the caller has put it to use.
    cell->retain();
    cell->autorelease();
    return cell.get();
}

// [SECTION] Cells in sight

void TableView::recycleCell(TableViewCell* cell) {
    if (tableDelegate_) tableDelegate_->tableCellWillRecycle(this, cell);
    // The free list takes its reference before the container drops its own, which might be the
    // last. The delegate has been told by then, while the cell still has its index and place.
    freeCells_.emplace_back(cell);
    if (cell->getParent() == container_) container_->removeChild(cell, true);
    cell->reset();
}

void TableView::placeCell(TableViewCell* cell, long idx) {
    cell->setIdx(idx);
    cell->setAnchorPoint(Vec2(0.0f, 0.0f));
    cell->setPosition(offsetFromIndex(idx));
    if (cell->getParent() != container_) {
        // Keeps the cell alive while it changes parents. The free list gives up its reference
        // further down, once the container holds the cell.
        cell->retain();
        if (cell->getParent()) cell->removeFromParentAndCleanup(false);
        container_->addChild(cell);
        cell->release();
    }
    // A data source may hand back a free cell without dequeueing it: it is in use again.
    freeCells_.erase(
        std::remove_if(freeCells_.begin(), freeCells_.end(),
                       [cell](const RefPtr<TableViewCell>& c) { return c.get() == cell; }),
        freeCells_.end());
    auto it = std::lower_bound(cellsInUse_.begin(), cellsInUse_.end(), idx,
                               [](const TableViewCell* c, long i) { return c->getIdx() < i; });
    cellsInUse_.insert(it, cell);
}

void TableView::updateVisibleCells() {
    // The delegate and the data source are called from here and may move the content, which leads
    // back through onScroll(). The nested call returns at once so that it cannot change the cell
    // list under the running loops.
    if (updatingCells_) return;
    updatingCells_ = true;

    // The stretch of the container in sight, measured along the direction from the start of
    // cell 0 (the left edge, or the top edge for a vertical table).
    Vec2 offset = getContentOffset();
    float from = 0.0f;
    float to = 0.0f;
    if (direction_ == Direction::Vertical) {
        float total = cellStarts_.back();
        // The view's top edge lies at y = height - offset.y in the container. With total 1000,
        // height 300 and offset -700 the stretch is 0 to 300, so cell 0 is at the top.
        from = total - (viewSize_.height - offset.y);
        to = total + offset.y;
    } else {
        from = -offset.x;
        to = from + viewSize_.width;
    }
    long first = 0;
    long last = -1;
    if (cellCount_ > 0 && to > from) {
        // Searching from the second entry compares cell ends: the first cell ending after `from`.
        // The search below finds the last cell starting before `to`. With starts 0, 40, 100, 150
        // and a stretch of 40 to 100 both give cell 1; neighbours that merely touch the edge stay
        // out.
        first =
            static_cast<long>(std::upper_bound(cellStarts_.begin() + 1, cellStarts_.end(), from) -
                              (cellStarts_.begin() + 1));
        last = static_cast<long>(std::lower_bound(cellStarts_.begin(), cellStarts_.end() - 1, to) -
                                 cellStarts_.begin()) -
               1;
        last = std::min(last, cellCount_ - 1);
    }

    // Out of sight: free.
    std::vector<TableViewCell*> keep;
    keep.reserve(cellsInUse_.size());
    std::vector<TableViewCell*> gone;
    for (TableViewCell* cell : cellsInUse_) {
        long idx = cell->getIdx();
        (idx >= first && idx <= last ? keep : gone).push_back(cell);
    }
    cellsInUse_.swap(keep);
    for (TableViewCell* cell : gone) {
        // Done before recycling, so highlighted_ never points at a cell in the free list.
        if (highlighted_ == cell) unhighlight();
        recycleCell(cell);
    }

    // Newly in sight: ask.
    if (dataSource_) {
        for (long idx = first; idx <= last; ++idx) {
            if (cellAtIndex(idx)) continue;
            // The source may return null; that index stays empty and is asked for again at the
            // next update.
            if (TableViewCell* cell = dataSource_->tableCellAtIndex(this, idx))
                placeCell(cell, idx);
        }
    }
    updatingCells_ = false;
}

void TableView::onScroll() {
    // Cells are brought up to date first, so the delegate's scroll callback finds those for the
    // new offset.
    updateVisibleCells();
    ScrollView::onScroll();
}

// [SECTION] Touches

long TableView::cellIndexAtWorldPoint(const Vec2& worldPoint) const {
    return indexFromContainerPoint(container_->convertToNodeSpace(worldPoint));
}

void TableView::unhighlight() {
    if (!highlighted_) return;
    TableViewCell* cell = highlighted_;
    // Cleared before the callback, so a nested call cannot report the same cell twice.
    highlighted_ = nullptr;
    if (tableDelegate_) tableDelegate_->tableCellUnhighlight(this, cell);
}

void TableView::resetTouchState() {
    ScrollView::resetTouchState();
    // Pausing, disabling touches and leaving the scene all come through here, so none of them
    // leaves a cell highlighted.
    unhighlight();
}

bool TableView::onTouchBegan(Touch* touch, Event* event) {
    if (!ScrollView::onTouchBegan(touch, event)) return false;
    long idx = cellIndexAtWorldPoint(touch->getLocation());
    // A touch beside the cells, or on an empty index, highlights nothing but is still claimed for
    // scrolling.
    if (TableViewCell* cell = idx >= 0 ? cellAtIndex(idx) : nullptr) {
        highlighted_ = cell;
        if (tableDelegate_) tableDelegate_->tableCellHighlight(this, cell);
    }
    return true;
}

void TableView::onTouchMoved(Touch* touch, Event* event) {
    ScrollView::onTouchMoved(touch, event);
    // Once the touch has become a drag it can no longer select a cell.
    if (touchMoved_) unhighlight();
}

void TableView::onTouchEnded(Touch* touch, Event* event) {
    if (!dragging_ || touch->getID() != trackedTouchId_) return;
    // Callbacks below may release the table or recycle the cell, so both are held until the
    // function returns.
    RefPtr<TableView> self(this);
    RefPtr<TableViewCell> touched;
    if (!touchMoved_ && highlighted_ &&
        cellIndexAtWorldPoint(touch->getLocation()) == highlighted_->getIdx()) {
        touched = highlighted_;
    }
    unhighlight();
    ScrollView::onTouchEnded(touch, event);
    // The tap is reported last, when the touch state is already cleared. The parent check drops it
    // if the cell was taken out of the container in the meantime.
    if (touched && tableDelegate_ && touched->getParent() == container_)
        tableDelegate_->tableCellTouched(this, touched.get());
}

void TableView::onTouchCancelled(Touch* touch, Event* event) {
    unhighlight();
    ScrollView::onTouchCancelled(touch, event);
}

}  // namespace engine
