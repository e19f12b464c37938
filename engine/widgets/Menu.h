// A full-screen container of menu items that turns touches into item presses.
//
// A menu is a layer the size of the visible area whose position places its bottom-left
// corner (the anchor is ignored for positioning). It starts at the centre of the visible
// area, so its own origin, where items at (0, 0) stand, is the centre of the screen.
//
// Touches come through a one-by-one listener at scene-graph priority (so a menu sees a touch
// before any fixed-priority listener): a touch that begins on an enabled, visible item is
// claimed and selects it; moving tracks the item under the finger (selecting and unselecting
// as it goes); lifting the finger on the selected item unselects and activates it; lifting
// elsewhere or a cancel only unselects. A touch that begins away from every item is not
// claimed. One touch at a time is tracked. A claimed touch is swallowed unless
// setSwallowTouches(false): then later listeners (for example a multi-touch listener at a
// fixed priority) still see it. A disabled or invisible menu claims nothing.
#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/widgets/MenuItem.h"

namespace engine {

class Menu : public Layer {
public:
    /// Default gap between items of alignItemsHorizontally / alignItemsVertically, points.
    static constexpr float kDefaultPadding = 5.0f;

    /// An empty menu.
    [[nodiscard]] static Menu* create();
    /// A menu holding `items` (null entries are skipped), in order.
    [[nodiscard]] static Menu* createWithItems(const std::vector<MenuItem*>& items);
    /// A menu holding the given items, in order.
    template <typename... Items>
    [[nodiscard]] static Menu* create(MenuItem* first, Items*... rest) {
        return createWithItems(std::vector<MenuItem*>{first, rest...});
    }
    ~Menu() override;

    bool init() override;
    bool initWithItems(const std::vector<MenuItem*>& items);

    /// Whether the menu reacts to touches at all. Disabling it mid-touch unselects the item
    /// and activates nothing.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    /// Whether a claimed touch is hidden from later listeners (default true).
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallow_; }

    /// Lines the items up in a row, centred on the menu's origin, `padding` points apart
    /// (widths are the items' content widths × scale).
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(kDefaultPadding); }
    void alignItemsHorizontallyWithPadding(float padding);
    /// Stacks the items in a column, the first at the top, centred on the menu's origin.
    void alignItemsVertically() { alignItemsVerticallyWithPadding(kDefaultPadding); }
    void alignItemsVerticallyWithPadding(float padding);

    /// The enabled, visible item whose content holds `worldPoint` (topmost first), or null.
    MenuItem* getItemForWorldPoint(const Vec2& worldPoint) const;

    /// Leaving the scene ends a touch under way (the item is unselected, not activated).
    void onExit() override;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

protected:
    Menu() = default;
    /// Whether this menu and every ancestor are visible.
    bool isShownOnScreen() const;
    void clearTracking();

    RefPtr<EventListenerTouchOneByOne> listener_;
    RefPtr<MenuItem> selectedItem_;  // held, so an item removed mid-touch is still unselected
    int trackedTouchId_ = -1;
    bool tracking_ = false;
    bool enabled_ = true;
    bool swallow_ = true;
};

}  // namespace engine
