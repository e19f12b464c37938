// One cell of a TableView: a plain node that knows its index. The table view places it at its
// cell origin (bottom-left, anchor (0, 0)) inside the container and recycles it when it
// scrolls out of sight.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class TableViewCell : public Node {
public:
    /// The index a cell has while it is free for reuse.
    static constexpr long kInvalidIndex = -1;

    [[nodiscard]] static TableViewCell* create();
    bool init() override;

    long getIdx() const { return idx_; }
    void setIdx(long idx) { idx_ = idx; }
    /// Forgets the index (the table view calls it when the cell becomes free).
    virtual void reset() { idx_ = kInvalidIndex; }

protected:
    TableViewCell() = default;
    template <typename T, typename... A>
    friend T* createAutoreleased(A&&...);
    long idx_ = kInvalidIndex;
};

}  // namespace engine
