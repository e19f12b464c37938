// A touchable entry of a Menu: a node with a callback, a tag, an enabled state and the
// selected / unselected / activate hooks that buttons override for their press feedback.
//
// The menu calls selected() when a finger comes down on (or moves onto) the item,
// unselected() when the finger leaves it or lifts, and activate() when the finger lifts
// while still on it. The base activate() runs the callback when the item is enabled.
#pragma once

#include <functional>

#include "engine/base/Math.h"
#include "engine/scene/Node.h"

namespace engine {

class MenuItem : public Node {
public:
    /// Called with the item as sender.
    using Callback = std::function<void(Ref*)>;

    /// An item without a picture: content size zero until set. `callback` may be empty.
    [[nodiscard]] static MenuItem* create(const Callback& callback = Callback());
    bool init() override;
    bool initWithCallback(const Callback& callback);

    /// The finger lifted on the item: runs the callback when enabled. Overrides call the base
    /// to keep the callback.
    virtual void activate();
    /// A finger came down on the item or moved onto it.
    virtual void selected();
    /// The finger left the item, lifted, or the touch was cancelled.
    virtual void unselected();
    /// A disabled item is never selected or activated by its menu.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }

    void setCallback(const Callback& callback) { callback_ = callback; }

    /// The item's content rectangle in its parent's space (position less the anchor in
    /// points, content size; scale and rotation not applied).
    Rect rect() const;
    /// Whether `worldPoint` (design points, world space) lies on the item's content, with
    /// every transform of the item and its ancestors applied.
    bool containsWorldPoint(const Vec2& worldPoint) const;

protected:
    MenuItem() = default;
    template <typename T, typename... A>
    friend T* createAutoreleased(A&&...);

    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

}  // namespace engine
