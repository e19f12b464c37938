// What a TableView asks of its owner: how many cells, how large each one is, and the cell
// for an index (made new or taken from TableView::dequeueCell()).
#pragma once

#include "engine/base/Math.h"

namespace engine {

class TableView;
class TableViewCell;

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    /// Number of cells (0 or more).
    virtual long numberOfCellsInTableView(TableView* table) = 0;
    /// Size of the cell at `idx`, design points. Base: cellSizeForTable().
    virtual Size tableCellSizeForIndex(TableView* table, long idx) {
        (void)idx;
        return cellSizeForTable(table);
    }
    /// Size of every cell when tableCellSizeForIndex is not overridden. Base: (0, 0).
    virtual Size cellSizeForTable(TableView* table) {
        (void)table;
        return Size();
    }
    /// The cell showing `idx` (autoreleased or held elsewhere; the table view retains it).
    /// Null leaves the place empty.
    virtual TableViewCell* tableCellAtIndex(TableView* table, long idx) = 0;
};

}  // namespace engine
