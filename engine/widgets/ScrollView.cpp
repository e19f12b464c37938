// Index: [SECTION] Animated offset action · Creation · Geometry · Offset · Behaviour ·
// Touches · Deceleration · Rendering
#include "engine/widgets/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/render/Renderer.h"
#include "engine/widgets/ScrollViewDelegate.h"

namespace engine {

namespace {

// [SECTION] Animated offset action
// Moves a scroll view's content offset to a target, eased out (fast start, gentle stop), and
// reports each step as a scroll.
class ContentOffsetTo : public ActionInterval {
public:
    static ContentOffsetTo* create(float duration, const Vec2& offset) {
        auto* action = new ContentOffsetTo();
        action->initWithDuration(duration);
        action->to_ = offset;
        action->autorelease();
        return action;
    }
    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        // The start is read when the action begins to run, not when it is created, so the move
        // sets out from wherever the content then stands. The cast requires the target to be a
        // ScrollView.
        from_ = static_cast<ScrollView*>(target)->getContentOffset();
    }
    void update(float time) override {
        if (!target_) return;
        float t = clampf(time, 0.0f, 1.0f);
        float rest = 1.0f - t;
        // Cubic ease-out: at half time rest is 0.5, so 1 - 0.125 = 0.875 of the way is already
        // done.
        float eased = 1.0f - rest * rest * rest;
        // The last step uses to_ itself, so rounding in the interpolation cannot leave the content
        // slightly off its target.
        Vec2 offset = time >= 1.0f ? to_ : from_ + (to_ - from_) * eased;
        static_cast<ScrollView*>(target_)->applyContentOffset(offset);
    }
    ContentOffsetTo* clone() const override { return create(duration_, to_); }

private:
    ContentOffsetTo() = default;
    Vec2 from_;
    Vec2 to_;
};

constexpr const char* kDecelerateKey = "engine.ScrollView.decelerate";
// A release this long after the last move of the finger does not glide, seconds.
constexpr double kGlideMaxStillTime = 0.1;

}  // namespace

// [SECTION] Creation

ScrollView* ScrollView::create(const Size& viewSize) {
    auto* view = new ScrollView();
    if (view->initWithViewSize(viewSize)) {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

ScrollView::~ScrollView() {
    // The listener's callbacks capture `this`, so it must leave the dispatcher before the view is
    // gone. Without a director there is no dispatcher to tell.
    if (listener_) {
        if (Director* director = Director::peekInstance())
            director->getEventDispatcher()->removeEventListener(listener_.get());
    }
}

bool ScrollView::init() {
    return initWithViewSize(Size());
}

bool ScrollView::initWithViewSize(const Size& viewSize) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.0f, 0.0f));
    Node* container = Node::create();
    if (!container) return false;
    container->setAnchorPoint(Vec2(0.0f, 0.0f));
    container->setPosition(Vec2(0.0f, 0.0f));
    // The container only relays: whatever opacity and colour the view passes on (all of it
    // when the view cascades, nothing otherwise) reaches the content unchanged.
    container->setCascadeOpacityEnabled(true);
    container->setCascadeColorEnabled(true);
    container_ = container;
    addChild(container_);
    setViewSize(viewSize);
    // Container and view start equally large, so both bounds are 0 and there is no scroll range
    // until setContainerSize() enlarges the container.
    container_->setContentSize(viewSize);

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
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener_.get(), this);
    return true;
}

// [SECTION] Geometry

void ScrollView::setViewSize(const Size& size) {
    viewSize_ = size;
    Node::setContentSize(size);
}

void ScrollView::setContainerSize(const Size& size) {
    container_->setContentSize(size);
}

Size ScrollView::getContainerSize() const {
    return container_->getContentSize();
}

Vec2 ScrollView::minContainerOffset() const {
    Size inner = container_->getContentSize();
    // The container's scale counts towards its extent: a container 400 wide at scale 2 in a view
    // 300 wide gives a minimum of 300 - 800 = -500.
    float w = inner.width * container_->getScaleX();
    float h = inner.height * container_->getScaleY();
    return Vec2(std::min(0.0f, viewSize_.width - w), std::min(0.0f, viewSize_.height - h));
}

Vec2 ScrollView::maxContainerOffset() const {
    return Vec2(0.0f, 0.0f);
}

Vec2 ScrollView::clampOffset(const Vec2& offset) const {
    Vec2 lo = minContainerOffset();
    Vec2 hi = maxContainerOffset();
    Vec2 result = offset;
    // The component across the scroll direction passes through unchanged, so neither a drag nor
    // the slide back corrects it.
    if (direction_ != Direction::Vertical) result.x = clampf(offset.x, lo.x, hi.x);
    if (direction_ != Direction::Horizontal) result.y = clampf(offset.y, lo.y, hi.y);
    return result;
}

Vec2 ScrollView::alongDirection(const Vec2& v) const {
    switch (direction_) {
        case Direction::Horizontal:
            return Vec2(v.x, 0.0f);
        case Direction::Vertical:
            return Vec2(0.0f, v.y);
        case Direction::Both:
            return v;
    }
    return v;
}

bool ScrollView::containsWorldPoint(const Vec2& worldPoint) const {
    // Testing in the view's own space makes the hit area follow its rotation and scale.
    Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(0.0f, 0.0f, viewSize_.width, viewSize_.height).containsPoint(local);
}

bool ScrollView::isShownOnScreen() const {
    // A hidden ancestor hides the view although its own flag still says visible, so the whole
    // chain is checked.
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

// [SECTION] Offset

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kBounceDuration);
        return;
    }
    // Both motions set the offset on later frames and would overwrite the one given here, so they
    // end first.
    stopDeceleration();
    stopActionByTag(kScrollActionTag);
    applyContentOffset(offset);
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, float seconds) {
    stopDeceleration();
    // The shared tag is how a running scroll is found; removing it first keeps two scrolls from
    // pulling at the same container.
    stopActionByTag(kScrollActionTag);
    if (seconds <= 0.0f) {
        applyContentOffset(offset);
        return;
    }
    Action* action = ContentOffsetTo::create(seconds, offset);
    action->setTag(kScrollActionTag);
    runAction(action);
    // The action manager keeps no pause for a target without actions, so a scroll started
    // while the view is paused must be paused here to wait for resume().
    if (paused_) getActionManager()->pauseTarget(this);
}

Vec2 ScrollView::getContentOffset() const {
    return container_->getPosition();
}

bool ScrollView::isScrolling() const {
    return decelerating_ || getActionByTag(kScrollActionTag) != nullptr;
}

void ScrollView::applyContentOffset(const Vec2& offset) {
    // An unchanged offset is not reported. This also ends the recursion when a delegate sets the
    // same offset again from inside its scroll callback.
    if (container_->getPosition() == offset) return;
    container_->setPosition(offset);
    // Runs after the container has moved, so overrides and the delegate read the new offset.
    onScroll();
}

void ScrollView::onScroll() {
    if (delegate_) delegate_->scrollViewDidScroll(this);
}

// [SECTION] Behaviour

void ScrollView::setTouchEnabled(bool enabled) {
    touchEnabled_ = enabled;
    if (listener_) listener_->setEnabled(enabled);
    if (!enabled) resetTouchState();
}

void ScrollView::setSwallowTouches(bool swallow) {
    swallow_ = swallow;
    // Before initialisation there is no listener; swallow_ keeps the choice and initWithViewSize()
    // hands it to the listener it creates.
    if (listener_) listener_->setSwallowTouches(swallow);
}

void ScrollView::pause() {
    // Remembered here because setContentOffsetInDuration() needs it to hold back a scroll started
    // during the pause.
    paused_ = true;
    Node::pause();
    resetTouchState();
}

void ScrollView::resume() {
    paused_ = false;
    Node::resume();
}

void ScrollView::onExit() {
    // A drag cut off by leaving the scene must not leave dragging_ set, since onTouchBegan() would
    // then refuse every touch after the view returns.
    resetTouchState();
    Node::onExit();
}

void ScrollView::resetTouchState() {
    // touchMoved_ is left alone on purpose: onTouchEnded() still reads it after this call, and
    // isTouchMoved() reports on the last touch.
    dragging_ = false;
    trackedTouchId_ = -1;
}

// [SECTION] Touches

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    (void)event;
    // While one finger is tracked a second one is refused. Returning false leaves the touch
    // unclaimed.
    if (!touchEnabled_ || dragging_ || !isRunning() || !isShownOnScreen()) return false;
    if (!containsWorldPoint(touch->getLocation())) return false;
    dragging_ = true;
    touchMoved_ = false;
    trackedTouchId_ = touch->getID();
    // Points are taken in the space of the view, not of the container: the container moves during
    // the drag and would shift the very coordinates being measured.
    touchStartPoint_ = convertToNodeSpace(touch->getLocation());
    lastTouchPoint_ = touchStartPoint_;
    lastMoveTime_ = Director::getInstance()->getTotalTime();
    glideVelocity_ = Vec2();
    // Touching the view catches moving content: a glide, a slide back or an animated scroll stops
    // where it is.
    stopDeceleration();
    stopActionByTag(kScrollActionTag);
    offsetAtTouchStart_ = getContentOffset();
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    (void)event;
    if (!dragging_ || touch->getID() != trackedTouchId_) return;
    Vec2 point = convertToNodeSpace(touch->getLocation());
    if (!touchMoved_) {
        // Until the finger has gone past the threshold the touch is a tap: nothing moves, and
        // the content then catches up with the whole way the finger went.
        if ((point - touchStartPoint_).length() <= kMoveThreshold) return;
        touchMoved_ = true;
    }
    // On the first move past the threshold lastTouchPoint_ is still the starting point, so a
    // finger 8 points along moves the content by 8 at once. The threshold looks at the full
    // distance, so a sideways move can begin a drag with a delta of 0.
    Vec2 delta = alongDirection(point - lastTouchPoint_);
    lastTouchPoint_ = point;
    lastMoveTime_ = Director::getInstance()->getTotalTime();
    // Each move replaces the speed, so a glide starts from the last move alone and not from an
    // average over the drag.
    glideVelocity_ = delta;
    Vec2 target = getContentOffset() + delta;
    if (!bounceable_) target = clampOffset(target);
    applyContentOffset(target);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    (void)event;
    if (!dragging_ || touch->getID() != trackedTouchId_) return;
    // Tracking ends before any glide or slide back starts, so scroll callbacks from those already
    // see isDragging() as false.
    resetTouchState();
    double still = Director::getInstance()->getTotalTime() - lastMoveTime_;
    if (touchMoved_ && still <= kGlideMaxStillTime && glideVelocity_.length() >= kMinGlideSpeed) {
        startDeceleration();
    } else {
        // A plain tap needs this too: touching down may have stopped a slide back halfway, and the
        // content would otherwise rest outside its bounds.
        relocateIfOutside();
    }
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    (void)event;
    if (!dragging_ || touch->getID() != trackedTouchId_) return;
    resetTouchState();
    relocateIfOutside();
}

// [SECTION] Deceleration

void ScrollView::startDeceleration() {
    decelerating_ = true;
    // The key lets stopDeceleration() remove exactly this timer.
    schedule([this](float dt) { decelerate(dt); }, kDecelerateKey);
}

void ScrollView::stopDeceleration() {
    if (!decelerating_) return;
    decelerating_ = false;
    unschedule(kDecelerateKey);
}

void ScrollView::decelerate(float dt) {
    // The glide speed is kept in points per 1/60 s, so the motion does not depend on the frame
    // rate: a frame of dt seconds covers dt × 60 such steps.
    float steps = dt * 60.0f;
    Vec2 offset = getContentOffset() + glideVelocity_ * steps;
    // The offset above uses the speed from before the decay. At dt = 1/30 there are 2 steps: a
    // speed of 10 moves the content 20 points, then drops to 10 × 0.95 × 0.95 = 9.025.
    glideVelocity_ *= std::pow(kDecelerationRate, steps);
    Vec2 clamped = clampOffset(offset);
    bool outside = !(clamped == offset);
    // Without bounce the glide ends exactly on the edge. With bounce this one step may land past
    // it, and the slide back below starts from there.
    if (outside && !bounceable_) offset = clamped;
    applyContentOffset(offset);
    if (outside || glideVelocity_.length() < kMinGlideSpeed) {
        // The timer goes before the slide back begins, so the two do not both drive the offset.
        stopDeceleration();
        relocateIfOutside();
    }
}

void ScrollView::relocateIfOutside() {
    Vec2 offset = getContentOffset();
    Vec2 clamped = clampOffset(offset);
    if (clamped == offset) return;
    setContentOffsetInDuration(clamped, kBounceDuration);
}

// [SECTION] Rendering

void ScrollView::visit(Renderer* renderer, const AffineTransform& parentTransform,
                       uint32_t parentFlags) {
    // A hidden view takes the plain path and leaves the renderer's clip stack alone.
    if (!clipping_ || !visible_) {
        Node::visit(renderer, parentTransform, parentFlags);
        return;
    }
    AffineTransform world = parentTransform * getNodeToParentTransform();
    Vec2 corners[4] = {world.apply(Vec2(0.0f, 0.0f)), world.apply(Vec2(viewSize_.width, 0.0f)),
                       world.apply(Vec2(0.0f, viewSize_.height)),
                       world.apply(Vec2(viewSize_.width, viewSize_.height))};
    // The clip is an upright rectangle in world space. Rotation or a negative scale can make any
    // corner the outermost one, so all four are compared instead of just two opposite ones.
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    renderer->pushClipRect(Rect(minX, minY, maxX - minX, maxY - minY));
    Node::visit(renderer, parentTransform, parentFlags);
    // Must match the push above, or the clip would carry over to whatever is drawn next.
    renderer->popClipRect();
}

}  // namespace engine
