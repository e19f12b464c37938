/*
 * Makes autoreleased cells anchored at their bottom-left corner, so a cell's position is that
 * corner.
 */
#include "engine/widgets/TableViewCell.h"

namespace engine {

TableViewCell* TableViewCell::create() {
    return createAutoreleased<TableViewCell>();
}

bool TableViewCell::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.0f, 0.0f));
    return true;
}

}  // namespace engine
