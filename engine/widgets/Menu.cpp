/*
 * Follows one touch at a time, turning it into selected, unselected and activate calls on the
 * child items, and also lays those items out in a row or column. Initialisation registers a
 * listener whose callbacks lead back into the menu: a begun touch stores its ID and item, moves
 * swap the item, and an end or cancel drops both. The stored state is cleared before an item's
 * hooks or callback run at the end of a touch, so they find the menu ready for a new one.
 */
#include "engine/widgets/Menu.h"

#include "engine/core/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"

namespace engine {

Menu* Menu::create() {
    return createWithItems({});
}

Menu* Menu::createWithItems(const std::vector<MenuItem*>& items) {
    Menu* menu = new Menu();
    if (menu->initWithItems(items)) {
        menu->autorelease();
        return menu;
    }
    delete menu;
    return nullptr;
}

// The listener's lambdas capture a raw this, so the listener must leave the dispatcher before the
// menu is gone.
Menu::~Menu() {
    if (listener_) {
        if (Director* director = Director::peekInstance())
            director->getEventDispatcher()->removeEventListener(listener_.get());
    }
}

bool Menu::init() {
    return initWithItems({});
}

bool Menu::initWithItems(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    Director* director = Director::getInstance();
    Size visible = director->getVisibleSize();
    Vec2 origin = director->getVisibleOrigin();
    // With a visible origin of (0, 20) and a size of 480 × 320 the menu lands at (240, 180).
    setPosition(Vec2(origin.x + visible.width * 0.5f, origin.y + visible.height * 0.5f));

    // Items keep their own tags: a page's callback tells its buttons apart by them.
    for (MenuItem* item : items) {
        if (item) addChild(item, 0);
    }

    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(swallow_);
    listener_->onTouchBegan = [this](Touch* touch, Event* event) {
        return onTouchBegan(touch, event);
    };
    listener_->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
    listener_->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    listener_->onTouchCancelled = [this](Touch* touch, Event* event) {
        onTouchCancelled(touch, event);
    };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_.get(), this);
    return true;
}

void Menu::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!enabled_) clearTracking();
}

void Menu::setSwallowTouches(bool swallow) {
    swallow_ = swallow;
    if (listener_) listener_->setSwallowTouches(swallow);
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    const std::vector<Node*>& children = getChildren();
    float total = 0.0f;
    for (Node* child : children) total += child->getContentSize().width * child->getScaleX();
    // size() is unsigned, so size() - 1 would wrap round to a huge number for an empty menu.
    if (!children.empty()) total += padding * static_cast<float>(children.size() - 1);
    float x = -total * 0.5f;
    for (Node* child : children) {
        float width = child->getContentSize().width * child->getScaleX();
        child->setPosition(Vec2(x + width * 0.5f, 0.0f));
        x += width + padding;
    }
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    const std::vector<Node*>& children = getChildren();
    float total = 0.0f;
    for (Node* child : children) total += child->getContentSize().height * child->getScaleY();
    if (!children.empty()) total += padding * static_cast<float>(children.size() - 1);
    // Starts at the top edge and works down: two items 20 high with padding 5 get centres at 12.5
    // and -12.5.
    float y = total * 0.5f;
    for (Node* child : children) {
        float height = child->getContentSize().height * child->getScaleY();
        child->setPosition(Vec2(0.0f, y - height * 0.5f));
        y -= height + padding;
    }
}

MenuItem* Menu::getItemForWorldPoint(const Vec2& worldPoint) const {
    const std::vector<Node*>& children = getChildren();
    // Walks the children backwards so that, where items overlap, the later one wins; children that
    // are not menu items are passed over.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(worldPoint))
            return item;
    }
    return nullptr;
}

bool Menu::isShownOnScreen() const {
    // isVisible() is asked of every ancestor, so hiding a parent page also stops its menus from
    // claiming touches.
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

void Menu::clearTracking() {
    tracking_ = false;
    trackedTouchId_ = -1;
    // The item is moved into a local first, so the menu's state is already clear when unselected()
    // runs, and the item stays alive through that call.
    RefPtr<MenuItem> item = std::move(selectedItem_);
    selectedItem_ = nullptr;
    if (item) item->unselected();
}

void Menu::onExit() {
    clearTracking();
    Layer::onExit();
}

bool Menu::onTouchBegan(Touch* touch, Event* event) {
    (void)event;
    // A second finger is refused while one is tracked; it can neither steal the selection nor
    // press another item.
    if (tracking_ || !enabled_ || !isRunning() || !isShownOnScreen()) return false;
    MenuItem* item = getItemForWorldPoint(touch->getLocation());
    if (!item) return false;
    tracking_ = true;
    trackedTouchId_ = touch->getID();
    selectedItem_ = item;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event* event) {
    (void)event;
    if (!tracking_ || touch->getID() != trackedTouchId_) return;
    MenuItem* item = getItemForWorldPoint(touch->getLocation());
    // Also covers a finger sliding where there is no item, as both sides are then null. The touch
    // stays tracked, so it can come back onto an item.
    if (item == selectedItem_.get()) return;
    RefPtr<MenuItem> previous = std::move(selectedItem_);
    selectedItem_ = item;
    if (previous) previous->unselected();
    if (item) item->selected();
}

void Menu::onTouchEnded(Touch* touch, Event* event) {
    (void)event;
    if (!tracking_ || touch->getID() != trackedTouchId_) return;
    RefPtr<MenuItem> item = std::move(selectedItem_);
    selectedItem_ = nullptr;
    tracking_ = false;
    trackedTouchId_ = -1;
    if (!item) return;
    // Keep the menu alive too: the callback may remove it from the scene.
    RefPtr<Menu> self(this);
    item->unselected();
    // Checked again at the lift, since the item may have been disabled, taken out of the menu or
    // moved from under the finger since the last move.
    if (enabled_ && item->isEnabled() && item->getParent() == this &&
        item->containsWorldPoint(touch->getLocation())) {
        item->activate();
    }
}

void Menu::onTouchCancelled(Touch* touch, Event* event) {
    (void)event;
    if (!tracking_ || touch->getID() != trackedTouchId_) return;
    clearTracking();
}

}  // namespace engine
