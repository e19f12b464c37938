// How the built-in pilot and the screenshot tour look at the screen and touch it: finding a
// layer of a kind on the scene, the centre of a node, and a tap pushed as real input.
//
// Units: design points (origin bottom-left, y up).
#pragma once

#include "engine/base/Math.h"
#include "engine/scene/Node.h"

namespace ScreenLook {

// The first node of type T among the children of `root`, searched `depth` levels down
// (children first at each level); null when there is none.
template <typename T>
T* findLayer(engine::Node* root, int depth) {
    if (!root) return nullptr;
    for (engine::Node* child : root->getChildren()) {
        if (auto* found = dynamic_cast<T*>(child)) return found;
        if (depth > 1)
            if (T* deeper = findLayer<T>(child, depth - 1)) return deeper;
    }
    return nullptr;
}

// World centre of a node's content.
engine::Vec2 centreOf(engine::Node* node);
// World centre of the menu item with `tag` in any menu below `root`, or (-1, -1).
engine::Vec2 menuItemCentre(engine::Node* root, int tag);
// A touch down and up at `p` (touch 0), pushed onto the input queue.
void tap(engine::Vec2 p);

}  // namespace ScreenLook
