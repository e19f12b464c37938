/*
 * Finds the world point at the middle of a node or of a tagged menu entry, and sends a finger
 * press and release there through the input injector.
 */
#include "pilot/ScreenLook.h"

#include "engine/platform/InputInjector.h"
#include "engine/widgets/Menu.h"

namespace ScreenLook {

engine::Vec2 centreOf(engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
}

engine::Vec2 menuItemCentre(engine::Node* root, int tag) {
    if (!root) return engine::Vec2(-1.0f, -1.0f);
    if (dynamic_cast<engine::Menu*>(root))
        if (engine::Node* item = root->getChildByTag(tag)) return centreOf(item);
    for (engine::Node* child : root->getChildren()) {
        const engine::Vec2 p = menuItemCentre(child, tag);
        // A negative x marks a miss, so the search goes on to the next child; the first hit in
        // depth-first order wins.
        if (p.x >= 0.0f) return p;
    }
    return engine::Vec2(-1.0f, -1.0f);
}

void tap(engine::Vec2 p) {
    engine::InputInjector::touchBegan(0, p);
    engine::InputInjector::touchEnded(0, p);
}

}  // namespace ScreenLook
