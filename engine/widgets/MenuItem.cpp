/*
 * Keeps the callback and the enabled and selected flags of a menu entry and answers hit tests for
 * it. The flags only record state here; subclasses add the visible feedback by overriding the
 * hooks.
 */
#include "engine/widgets/MenuItem.h"

namespace engine {

MenuItem* MenuItem::create(const Callback& callback) {
    MenuItem* item = createAutoreleased<MenuItem>();
    if (item) item->setCallback(callback);
    return item;
}

bool MenuItem::init() {
    return initWithCallback(Callback());
}

bool MenuItem::initWithCallback(const Callback& callback) {
    if (!Node::init()) return false;
    callback_ = callback;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    return true;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The callback may remove this item (or its whole menu): keep it alive until it returns.
    retain();
    // Runs a copy, so a callback that calls setCallback() on this item does not destroy the
    // function being executed.
    Callback callback = callback_;
    callback(this);
    release();
}

void MenuItem::selected() {
    selected_ = true;
}

void MenuItem::unselected() {
    selected_ = false;
}

void MenuItem::setEnabled(bool enabled) {
    enabled_ = enabled;
}

Rect MenuItem::rect() const {
    Vec2 anchor = getAnchorPointInPoints();
    return Rect(position_.x - anchor.x, position_.y - anchor.y, contentSize_.width,
                contentSize_.height);
}

bool MenuItem::containsWorldPoint(const Vec2& worldPoint) const {
    // Bringing the point into the item's own space lets a plain rectangle from (0, 0) serve for
    // rotated or scaled items.
    Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(0, 0, contentSize_.width, contentSize_.height).containsPoint(local);
}

}  // namespace engine
