// A window onto a larger container that the finger drags.
//
// The scroll view is a node whose content size is its view size, positioned by its
// bottom-left corner (anchor (0, 0)). It owns one child, the container: content goes into
// getContainer(), whose position is the content offset (so offset (−100, 0) shows the
// container from its x = 100 on). The container's size (setContainerSize) bounds the offset:
// horizontally from min = view width − container width (or 0 when the container is
// narrower) to max = 0, vertically alike.
//
// Touches come through a one-by-one listener at scene-graph priority. A touch that begins
// inside the view is claimed; once the finger has moved more than kMoveThreshold points the
// content follows it along the scroll direction. Without bounce the offset stays within its
// bounds; with bounce the drag may pass them and the view slides back when let go. A release
// after a drag keeps the content gliding with decaying speed (deceleration) until it rests.
// Setting the offset from outside (at once or animated) stops any deceleration. The animated
// scroll is an action on the scroll view itself, so stopAllActions() on the view stops it.
// pause() suspends the timers, actions and touch handling; resume() brings them back.
//
// Clipping (on by default) limits the drawing of the content to the view's rectangle.
#pragma once

#include "engine/base/Math.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Node.h"

namespace engine {

class Event;
class ScrollViewDelegate;
class Touch;

class ScrollView : public Node {
public:
    enum class Direction : uint8_t { Horizontal, Vertical, Both };

    /// Distance a finger must move (points, view space) before the touch counts as a drag.
    static constexpr float kMoveThreshold = 7.0f;
    /// Fraction of the glide speed kept per 1/60 s of deceleration.
    static constexpr float kDecelerationRate = 0.95f;
    /// Glide speed (points per 1/60 s) under which the deceleration stops.
    static constexpr float kMinGlideSpeed = 1.0f;
    /// Seconds the view takes to slide back inside its bounds after a bounce.
    static constexpr float kBounceDuration = 0.15f;
    /// Action tag of the animated scroll.
    static constexpr int kScrollActionTag = 0x5C011;

    /// A scroll view of `viewSize` design points with an empty container of the same size.
    [[nodiscard]] static ScrollView* create(const Size& viewSize);
    ~ScrollView() override;
    bool init() override;
    bool initWithViewSize(const Size& viewSize);

    // [SECTION] Geometry
    /// The visible window, design points; also the node's content size.
    void setViewSize(const Size& size);
    /// The container of the content (a child of this view, owned by it).
    Node* getContainer() const { return container_; }
    /// Size of the scrolled content, design points (the container's content size).
    void setContainerSize(const Size& size);
    Size getContainerSize() const;
    void setDirection(Direction direction) { direction_ = direction; }
    /// Smallest and largest content offset of the bounds (see the header comment).
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;

    // [SECTION] Offset
    /// Moves the content to `offset` (the container's position), not clamped to the bounds.
    /// With `animated` the move takes kBounceDuration seconds. Stops any deceleration.
    void setContentOffset(const Vec2& offset, bool animated = false);
    /// Moves the content to `offset` over `seconds` (eased out); 0 or less: at once.
    void setContentOffsetInDuration(const Vec2& offset, float seconds);
    Vec2 getContentOffset() const;
    /// Whether a deceleration or an animated scroll is under way.
    bool isScrolling() const;

    // [SECTION] Behaviour
    void setBounceable(bool bounceable) { bounceable_ = bounceable; }
    void setClippingToBounds(bool clipping) { clipping_ = clipping; }
    /// Switching touches off ends a drag under way (the content stays where it is).
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    /// Whether a claimed touch is hidden from later listeners (default true).
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallow_; }
    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
    ScrollViewDelegate* getDelegate() const { return delegate_; }
    /// A finger is down on the view.
    bool isDragging() const { return dragging_; }
    /// The finger of the current (or last) touch moved past kMoveThreshold.
    bool isTouchMoved() const { return touchMoved_; }

    /// Suspends (resumes) timers, actions and touch handling; pausing ends a drag under way.
    void pause() override;
    void resume() override;
    void onExit() override;

    // [SECTION] Touches (called by the view's listener; subclasses extend them)
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    // [SECTION] Rendering
    /// Visits the content, clipped to the view's rectangle when clipping is on.
    void visit(Renderer* renderer, const AffineTransform& parentTransform,
               uint32_t parentFlags) override;

    /// Sets the offset from inside the view (drag, glide, animation): no clamping, no stop of
    /// the deceleration; reports the scroll. Public for the animated-scroll action.
    void applyContentOffset(const Vec2& offset);

protected:
    ScrollView() = default;
    /// Called after every change of the offset; the base tells the delegate.
    virtual void onScroll();
    /// Whether `worldPoint` lies inside the view's rectangle.
    bool containsWorldPoint(const Vec2& worldPoint) const;
    /// `offset` limited to the bounds along the scroll direction.
    Vec2 clampOffset(const Vec2& offset) const;
    /// `v` with the components across the scroll direction zeroed.
    Vec2 alongDirection(const Vec2& v) const;
    void startDeceleration();
    void stopDeceleration();
    void decelerate(float dt);
    /// Slides back inside the bounds when outside them (animated).
    void relocateIfOutside();
    /// Ends the tracking of a touch without any further reaction.
    virtual void resetTouchState();
    bool isShownOnScreen() const;

    Node* container_ = nullptr;               // child of this view (kept alive by the child list)
    ScrollViewDelegate* delegate_ = nullptr;  // not owned: the owner outlives the view or clears it
    RefPtr<EventListenerTouchOneByOne> listener_;
    Size viewSize_;
    Direction direction_ = Direction::Horizontal;
    bool bounceable_ = true;
    bool clipping_ = true;
    bool touchEnabled_ = true;
    bool swallow_ = true;
    bool dragging_ = false;
    bool touchMoved_ = false;
    bool decelerating_ = false;
    bool paused_ = false;  // between pause() and resume()
    int trackedTouchId_ = -1;
    Vec2 touchStartPoint_;  // view space
    Vec2 lastTouchPoint_;   // view space
    Vec2 offsetAtTouchStart_;
    Vec2 glideVelocity_;         // points per 1/60 s
    double lastMoveTime_ = 0.0;  // director's game clock at the last move of the finger, seconds
};

}  // namespace engine
