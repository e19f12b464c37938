// What a TableView tells its owner about touches on its cells, on top of the scroll events.
#pragma once

#include "engine/widgets/ScrollViewDelegate.h"

namespace engine {

class TableView;
class TableViewCell;

class TableViewDelegate : public ScrollViewDelegate {
public:
    /// A touch ended on `cell` without having moved past ScrollView::kMoveThreshold. Comes
    /// within the view's touch-ended handling, before later listeners see the touch end.
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
    /// A finger came down on `cell`.
    virtual void tableCellHighlight(TableView* table, TableViewCell* cell) {
        (void)table;
        (void)cell;
    }
    /// The finger that highlighted `cell` lifted, moved away or was cancelled.
    virtual void tableCellUnhighlight(TableView* table, TableViewCell* cell) {
        (void)table;
        (void)cell;
    }
    /// `cell` scrolled out of sight and is about to become free for reuse.
    virtual void tableCellWillRecycle(TableView* table, TableViewCell* cell) {
        (void)table;
        (void)cell;
    }
};

}  // namespace engine
