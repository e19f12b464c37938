#include "pilot/ScreenLook.h"

#include "engine/platform/InputInjector.h"

namespace ScreenLook {

engine::Vec2 centreOf(engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
}

void tap(engine::Vec2 p) {
    engine::InputInjector::touchBegan(0, p);
    engine::InputInjector::touchEnded(0, p);
}

}  // namespace ScreenLook
