// Node: the scene-graph node.
//
// [SECTION] Life          create, init, destructor
// [SECTION] Tree          add, remove, reorder, look-ups
// [SECTION] Geometry      position, anchor, size, scale, rotation
// [SECTION] Colour        own and displayed opacity and colour, cascading
// [SECTION] Transforms    cached node-to-parent transform, conversions
// [SECTION] Lifecycle     onEnter / onExit / cleanup, pause / resume
// [SECTION] Scheduling    updates and timers on the director's scheduler
// [SECTION] Actions       on the director's action manager
// [SECTION] Rendering     visit / draw
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Macros.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
// Order of addition across the whole process: ties in z-order go to the later one.
uint64_t g_nextOrderOfArrival = 1;
}  // namespace

// [SECTION] Life

Node::Node() = default;

// The caller does not own the result: to keep the node, retain it or add it to a parent, which
// retains it.
Node* Node::create() {
    Node* node = new Node();
    if (node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool Node::init() {
    return true;
}

// Children get neither onExit nor cleanup here; they are only unlinked and released.
Node::~Node() {
    for (Node* child : children_) {
        // A child retained elsewhere outlives this node, so its back pointer is cleared before the
        // release.
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    // A node can be destroyed when there is no director; then there is nothing to unregister from.
    if (Director* director = Director::peekInstance()) {
        // The action manager holds its targets, so no action can still run on us; timers and
        // listeners hold only a plain pointer and must go.
        if (Scheduler* scheduler = director->getScheduler())
            scheduler->unscheduleAllForTarget(this);
        if (EventDispatcher* dispatcher = director->getEventDispatcher())
            dispatcher->removeEventListenersForTarget(this);
    }
}

// Every caller gets the same vector, built on the first call, so its contents are shared by all
// nodes.
std::vector<Node*>& Node::walkStack() {
    static std::vector<Node*> stack;
    return stack;
}

Scheduler* Node::getScheduler() const {
    return Director::getInstance()->getScheduler();
}
ActionManager* Node::getActionManager() const {
    return Director::getInstance()->getActionManager();
}
EventDispatcher* Node::getEventDispatcher() const {
    return Director::getInstance()->getEventDispatcher();
}

// [SECTION] Tree

void Node::addChild(Node* child) {
    // For a null child the 0 avoids a dereference here and lets the z-order overload do the
    // checking.
    addChild(child, child ? child->localZOrder_ : 0);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    // Set before the add, so the child's onEnter can already read its tag.
    if (child) child->tag_ = tag;
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child) child->name_ = name;
    addChild(child, localZOrder);
}

// The other overloads end here. The child is retained, linked and given its displayed colour and
// opacity before onEnter runs, so its hooks see a complete node.
void Node::addChild(Node* child, int localZOrder) {
    ENGINE_ASSERT(child != nullptr, "addChild of a null node");
    ENGINE_ASSERT(child != this, "a node cannot be its own child");
    if (!child || child == this) return;
    ENGINE_ASSERT(child->parent_ == nullptr, "addChild of a node that already has a parent");
    if (child->parent_) {
        logError("Node::addChild: the node already has a parent; ignored");
        return;
    }
    child->retain();
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    // The counter only grows, so among children with equal z the one added last sorts last and is
    // visited last.
    child->orderOfArrival_ = g_nextOrderOfArrival++;
    // Appending keeps the order when the new child sorts last, which is the common case.
    if (childrenSorted_ && !children_.empty() && children_.back()->localZOrder_ > localZOrder)
        childrenSorted_ = false;
    children_.push_back(child);
    // Without cascading the child gets 255 and white, the neutral factors that leave its own
    // values unchanged.
    child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
    child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::white());
    // Under a parent that is not running, the child waits: the parent's own onEnter will reach it
    // later.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::detachChild(Node* child, bool cleanup) {
    // The child's own hooks run first and may change the tree; the child is found afterwards.
    RefPtr<Node> keep(child);
    // Exit comes before cleanup, so the node is already paused when its actions and timers are
    // removed. Without cleanup they stay paused, and a later onEnter resumes them.
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    // Searched only now, because an iterator taken before the hooks could be invalid after they
    // add or remove siblings.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end() || child->parent_ != this) return;  // a hook already took it out
    children_.erase(it);
    child->parent_ = nullptr;
    // With no parent the factors are neutral again, so the child shows its own opacity and colour.
    child->updateDisplayedOpacity(255);
    child->updateDisplayedColor(Color3B::white());
    // Gives back the reference taken in addChild; `keep` still holds the child until the function
    // returns.
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    // A node that is not a direct child is ignored, so a repeated removal does nothing.
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::removeAllChildren() {
    removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    std::vector<Node*> taken;
    // The list is emptied before any hook runs. Children that a hook adds to this node go into the
    // new list and survive, and a hook that removes a taken child does not find it, so each is
    // released once.
    taken.swap(children_);
    childrenSorted_ = true;
    for (Node* child : taken) {
        if (child->running_) child->onExit();
        if (cleanup) child->cleanup();
        child->parent_ = nullptr;
        child->updateDisplayedOpacity(255);
        child->updateDisplayedColor(Color3B::white());
        child->release();
    }
}

void Node::removeFromParent() {
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    // This may drop the last reference and destroy the node, so nothing here touches it
    // afterwards; callers without a reference of their own must not either.
    if (parent_) parent_->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const {
    // Direct children only. With duplicate tags the first in drawing order wins: lowest z, then
    // earliest arrival.
    for (Node* child : getChildren())
        if (child->tag_ == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : getChildren())
        if (child->name_ == name) return child;
    return nullptr;
}

const std::vector<Node*>& Node::getChildren() const {
    // Sorting is put off until the order is read. The caller gets the live list, so adding or
    // removing children while iterating over it would invalidate the iterators.
    sortChildrenIfNeeded();
    return children_;
}

void Node::sortChildrenIfNeeded() const {
    if (childrenSorted_) return;
    // Arrival numbers differ between siblings, so there are no ties and the unstable sort still
    // gives one fixed order. Children as (z, arrival) of (1, 5), (0, 9), (1, 3) become (0, 9), (1,
    // 3), (1, 5).
    std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        return a->localZOrder_ != b->localZOrder_ ? a->localZOrder_ < b->localZOrder_
                                                  : a->orderOfArrival_ < b->orderOfArrival_;
    });
    childrenSorted_ = true;
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->parent_ != this) return;
    child->localZOrder_ = localZOrder;
    // The fresh number moves the child behind its siblings of equal z, even when its z did not
    // change.
    child->orderOfArrival_ = g_nextOrderOfArrival++;
    childrenSorted_ = false;
}

void Node::setLocalZOrder(int z) {
    if (parent_) {
        parent_->reorderChild(this, z);
    } else {
        // Without a parent the value is just stored; addChild without a z argument uses it later.
        localZOrder_ = z;
    }
}

// [SECTION] Geometry

void Node::setPosition(const Vec2& position) {
    if (position_ == position) return;
    position_ = position;
    setTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    if (anchorPoint_ == anchor) return;
    anchorPoint_ = anchor;
    setTransformDirty();
}

Vec2 Node::getAnchorPointInPoints() const {
    // A 200 × 100 node with anchor (0.5, 1) gives (100, 100).
    return Vec2(anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height);
}

void Node::setContentSize(const Size& size) {
    if (contentSize_ == size) return;
    contentSize_ = size;
    // The anchor offset is a fraction of the size, so a new size alters the transform too.
    setTransformDirty();
}

void Node::setScale(float scale) {
    scaleX_ = scaleY_ = scale;
    setTransformDirty();
}

void Node::setScale(float scaleX, float scaleY) {
    setScaleX(scaleX);
    setScaleY(scaleY);
}

void Node::setScaleX(float scaleX) {
    scaleX_ = scaleX;
    setTransformDirty();
}

void Node::setScaleY(float scaleY) {
    scaleY_ = scaleY;
    setTransformDirty();
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    setTransformDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    if (ignoreAnchorPointForPosition_ == ignore) return;
    ignoreAnchorPointForPosition_ = ignore;
    setTransformDirty();
}

// [SECTION] Colour

void Node::setOpacity(uint8_t opacity) {
    // The own value is kept apart from the displayed one, so a parent's fade can be undone without
    // losing it.
    realOpacity_ = opacity;
    uint8_t parentOpacity =
        (parent_ && parent_->cascadeOpacity_) ? parent_->displayedOpacity_ : 255;
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // Integer division rounds down: own 128 under a parent at 128 shows 16384 / 255 = 64. A factor
    // of 255 changes nothing.
    displayedOpacity_ = static_cast<uint8_t>(realOpacity_ * parentOpacity / 255);
    displayedColorOrOpacityChanged();
    // Recursion stops at a node that does not cascade; its children keep what they had.
    if (cascadeOpacity_)
        for (Node* child : children_) child->updateDisplayedOpacity(displayedOpacity_);
}

void Node::setColor(const Color3B& color) {
    realColor_ = color;
    Color3B parentColor =
        (parent_ && parent_->cascadeColor_) ? parent_->displayedColor_ : Color3B::white();
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    // Each channel is scaled like opacity: own 200 under a parent's 100 shows 20000 / 255 = 78.
    displayedColor_ = Color3B(static_cast<uint8_t>(realColor_.r * parentColor.r / 255),
                              static_cast<uint8_t>(realColor_.g * parentColor.g / 255),
                              static_cast<uint8_t>(realColor_.b * parentColor.b / 255));
    displayedColorOrOpacityChanged();
    if (cascadeColor_)
        for (Node* child : children_) child->updateDisplayedColor(displayedColor_);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (cascadeOpacity_ == enabled) return;
    cascadeOpacity_ = enabled;
    // Switching off hands the children 255 once, which brings them back to their own opacity; this
    // node's displayed value stays as it is.
    uint8_t handed = enabled ? displayedOpacity_ : 255;
    for (Node* child : children_) child->updateDisplayedOpacity(handed);
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (cascadeColor_ == enabled) return;
    cascadeColor_ = enabled;
    Color3B handed = enabled ? displayedColor_ : Color3B::white();
    for (Node* child : children_) child->updateDisplayedColor(handed);
}

// [SECTION] Transforms

const AffineTransform& Node::getNodeToParentTransform() const {
    if (transformDirty_) {
        // The matrix is rebuilt only after a change; otherwise the cached one is returned.
        const Vec2 anchor = getAnchorPointInPoints();
        float x = position_.x;
        float y = position_.y;
        // Adding the anchor offset makes the position place the bottom-left corner of the
        // unscaled, unrotated box, while scaling and turning still happen about the anchor.
        if (ignoreAnchorPointForPosition_) {
            x += anchor.x;
            y += anchor.y;
        }
        // translate(x, y) · rotate(−rotation) · scale(sx, sy) · translate(−anchor)
        float c = 1.0f, s = 0.0f;
        if (rotation_ != 0.0f) {
            // The sign is flipped so that positive degrees turn clockwise with y up: at 90 the
            // point (1, 0) goes to (0, -1).
            const float radians = -degreesToRadians(rotation_);
            c = std::cos(radians);
            s = std::sin(radians);
        }
        AffineTransform& t = transform_;
        t.a = c * scaleX_;
        t.b = s * scaleX_;
        t.c = -s * scaleY_;
        t.d = c * scaleY_;
        // Chosen so that the anchor lands exactly on (x, y). For a 100 × 50 node with anchor (0.5,
        // 0.5), scale 2 and position (200, 100), tx = 200 - 2 × 50 = 100 and ty = 100 - 2 × 25 =
        // 50.
        t.tx = x - (t.a * anchor.x + t.c * anchor.y);
        t.ty = y - (t.b * anchor.x + t.d * anchor.y);
        transformDirty_ = false;
    }
    return transform_;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor multiplies from the left, so the node's own transform is applied to a point
    // first and the root's last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // Measured from the anchor instead of the bottom-left corner: in a 100 × 50 node with anchor
    // (0.5, 0.5), the node point (60, 30) becomes (10, 5).
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

// The box is in the parent's space and ignores children. All four corners are needed because of
// rotation: a 100 × 50 node turned by 90 degrees gives a box 50 wide and 100 high.
Rect Node::getBoundingBox() const {
    const AffineTransform& t = getNodeToParentTransform();
    const Vec2 corners[4] = {t.apply(Vec2(0, 0)), t.apply(Vec2(contentSize_.width, 0)),
                             t.apply(Vec2(0, contentSize_.height)),
                             t.apply(Vec2(contentSize_.width, contentSize_.height))};
    // Starting from a real corner rather than zero keeps the box tight when it does not contain
    // the origin.
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// [SECTION] Lifecycle

void Node::onEnter() {
    // Set before the children are walked, so a child added by a hook is entered by addChild at
    // once.
    running_ = true;
    // This also undoes a pause() made before the node entered.
    resume();
    forEachChildSafely([](Node* child) {
        // Skips a child that addChild has already entered during this walk, which would otherwise
        // get onEnter twice.
        if (!child->running_) child->onEnter();
    });
}

void Node::onEnterTransitionDidFinish() {
    forEachChildSafely([](Node* child) { child->onEnterTransitionDidFinish(); });
}

void Node::onExit() {
    // Cleared first, so a child added by a hook during the exit is not entered.
    running_ = false;
    pause();
    forEachChildSafely([](Node* child) {
        if (child->running_) child->onExit();
    });
}

// Works on the whole subtree. Event listeners are not removed here; the destructor does that.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    forEachChildSafely([](Node* child) { child->cleanup(); });
}

void Node::pause() {
    // Affects this node alone; children are not paused with it.
    paused_ = true;
    getScheduler()->pauseTarget(this);
    getActionManager()->pauseTarget(this);
    if (EventDispatcher* dispatcher = getEventDispatcher())
        dispatcher->pauseEventListenersForTarget(this);
}

void Node::resume() {
    paused_ = false;
    getScheduler()->resumeTarget(this);
    getActionManager()->resumeTarget(this);
    if (EventDispatcher* dispatcher = getEventDispatcher())
        dispatcher->resumeEventListenersForTarget(this);
}

// [SECTION] Scheduling

void Node::scheduleUpdate() {
    scheduleUpdateWithPriority(0);
}

void Node::scheduleUpdateWithPriority(int priority) {
    // A node that is off stage or paused registers its update as paused, and resume() starts it.
    // The lambda holds a plain pointer, which is why the destructor must unschedule.
    getScheduler()->scheduleUpdate(this, priority, !running_ || paused_, [this](float dt) {
        RefPtr<Node> keep(this);  // the update may remove the node from its parent
        update(dt);
    });
}

void Node::unscheduleUpdate() {
    getScheduler()->unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::schedule(const std::function<void(float)>& callback, float interval, unsigned int repeat,
                    float delay, const std::string& key) {
    // The key together with this node identifies the timer, and unschedule and isScheduled need
    // the same key.
    getScheduler()->schedule(
        [this, callback](float dt) {
            RefPtr<Node> keep(this);  // the callback may remove the node from its parent
            callback(dt);
        },
        this, interval, repeat, delay, !running_ || paused_, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval,
                    const std::string& key) {
    schedule(callback, interval, kRepeatForever, 0.0f, key);
}

void Node::schedule(const std::function<void(float)>& callback, const std::string& key) {
    schedule(callback, 0.0f, kRepeatForever, 0.0f, key);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay,
                        const std::string& key) {
    schedule(callback, 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    getScheduler()->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    // The cast only satisfies the scheduler's parameter type; this is a query.
    return getScheduler()->isScheduled(key, const_cast<Node*>(this));
}

void Node::unscheduleAllCallbacks() {
    Scheduler* scheduler = getScheduler();
    // Read before the timers are removed, so that the state can be put back afterwards.
    const bool paused = scheduler->isTargetPaused(this);
    scheduler->unscheduleAllForTarget(this);
    if (paused) scheduler->pauseTarget(this);  // stopping the timers is not resuming them
}

// [SECTION] Actions

Action* Node::runAction(Action* action) {
    ENGINE_ASSERT(action != nullptr, "runAction of a null action");
    if (!action) return nullptr;
    // On a node that is not running yet the action is added paused and waits for onEnter. The same
    // pointer is returned, so the caller can go on configuring it.
    getActionManager()->addAction(action, this, !running_ || paused_);
    return action;
}

void Node::stopAllActions() {
    getActionManager()->removeAllActionsFromTarget(this);
}

void Node::stopActionByTag(int tag) {
    getActionManager()->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    getActionManager()->removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return getActionManager()->getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return getActionManager()->getNumberOfRunningActionsInTarget(this);
}

// [SECTION] Rendering

void Node::visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) {
    // A hidden node hides its whole subtree, since the children are visited only from here.
    if (!visible_) return;
    uint32_t flags = parentFlags;
    // Separate from transformDirty_, which any call to getNodeToParentTransform clears; the change
    // would otherwise go unnoticed if the matrix was read before this visit. The flag is passed
    // down, as a moved parent moves its descendants.
    if (transformUpdated_) {
        flags |= kVisitTransformDirty;
        transformUpdated_ = false;
    }
    const AffineTransform world = parentTransform * getNodeToParentTransform();
    if (children_.empty()) {
        draw(renderer, world, flags);
        return;
    }
    // The walk below depends on ascending z to find the right moment to draw the node itself.
    sortChildrenIfNeeded();
    bool drewSelf = false;
    forEachChildSafely([&](Node* child) {
        // The node draws itself just before its first child with z of 0 or more: with children at
        // -1, 0 and 2 the order is -1, the node, 0, 2.
        if (!drewSelf && child->localZOrder_ >= 0) {
            draw(renderer, world, flags);
            drewSelf = true;
        }
        child->visit(renderer, world, flags);
    });
    // Reached undrawn when all visited children have negative z, so the node goes on top of them.
    if (!drewSelf) draw(renderer, world, flags);
}

// A plain node only groups and moves its children; subclasses override this to submit something.
void Node::draw(Renderer*, const AffineTransform&, uint32_t) {}

}  // namespace engine
