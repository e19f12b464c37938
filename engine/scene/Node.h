// The scene-graph node: the base of everything on screen.
//
// Children are ordered by local z-order, then by order of addition (stable). A parent retains
// its children; removing a child releases it and (with cleanup) stops its actions and
// schedules. Removal during a traversal, an update or a callback is safe: visits and lifecycle
// walks go over a retained snapshot of the child list and skip children removed meanwhile.
// Positions are design points in the parent's space (origin bottom-left, y up); rotation is
// degrees clockwise.
//
// Transform: node-to-parent = translate(position) · rotate(−rotation) · scale(scaleX, scaleY) ·
// translate(−anchorInPoints). With ignoreAnchorPointForPosition the position places the
// bottom-left corner: translate(position + anchorInPoints) replaces translate(position), so
// rotation and scale still turn about the anchor.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace engine {

class Action;
class ActionManager;
class EventDispatcher;
class Renderer;
class Scheduler;
class Scene;
class Touch;

/// Flags handed down a visit: whether the parent's transform changed this frame.
enum VisitFlags : uint32_t { kVisitTransformDirty = 1u << 0 };

class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    [[nodiscard]] static Node* create();
    virtual bool init();
    ~Node() override;

    // [SECTION] Tree
    /// Adds `child` at local z-order `localZOrder` above the children already there with the
    /// same z-order. The child is retained; it must not have a parent.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    /// Removes and releases `child`; with `cleanup` its actions and schedules stop too.
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    /// Children in drawing order (sorted by z-order, then order of addition).
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    /// Moves `child` to a new z-order; it goes above the others with that z-order.
    virtual void reorderChild(Node* child, int localZOrder);
    /// Changes this node's z-order in its parent (as reorderChild on the parent).
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }

    // [SECTION] Identity
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }

    // [SECTION] Geometry
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    /// Anchor in unit coordinates of the content size ((0.5, 0.5) is the centre).
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    /// The anchor in points of the content size.
    Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    /// The x scale; meaningful as "the" scale when both are equal.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    /// Rotation in degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    /// When set, the position places the node's bottom-left corner instead of its anchor.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }

    // [SECTION] Colour and opacity
    /// Own opacity 0-255. The displayed opacity is own × parent's displayed / 255 when the
    /// parent cascades opacity, else the own value.
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return realOpacity_; }
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return realColor_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    /// Whether this node passes its displayed opacity / colour on to its children.
    virtual void setCascadeOpacityEnabled(bool enabled);
    virtual void setCascadeColorEnabled(bool enabled);
    /// Recomputes the displayed value from the parent's displayed value and passes it down.
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // [SECTION] Transforms
    /// Node space to parent space (cached; recomputed when a geometry property changed).
    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    /// As above, relative to the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    /// The content rectangle in the parent's space (axis-aligned bounds).
    Rect getBoundingBox() const;

    // [SECTION] Lifecycle
    /// Called when the node (or an ancestor) enters a running scene; resumes its schedules,
    /// actions and scene-graph listeners. Overrides must call the base.
    virtual void onEnter();
    /// Called after onEnter, once the enter finished; overrides must call the base.
    virtual void onEnterTransitionDidFinish();
    /// Called when the node leaves the running scene; pauses its schedules, actions and
    /// listeners. Overrides must call the base.
    virtual void onExit();
    /// Stops all actions and schedules of the node and its children.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // [SECTION] Scheduling (on the director's scheduler, with this node as target)
    /// Calls update(dt) every frame, at priority 0 (lower priorities run first).
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    /// Per-frame hook, seconds since the last frame.
    virtual void update(float dt);
    /// Calls `callback` every `interval` seconds (0: every frame), `repeat` + 1 times
    /// (kRepeatForever: forever), first after `delay`. A key already scheduled is updated.
    void schedule(const std::function<void(float)>& callback, float interval, unsigned int repeat,
                  float delay, const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval,
                  const std::string& key);
    void schedule(const std::function<void(float)>& callback, const std::string& key);
    void scheduleOnce(const std::function<void(float)>& callback, float delay,
                      const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    /// Pauses / resumes the node's schedules, actions and listeners.
    virtual void pause();
    virtual void resume();

    // [SECTION] Actions (on the director's action manager)
    /// Runs `action` on this node; returns it.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // [SECTION] Rendering
    /// Visits the subtree: children with z < 0, then draw(), then the others.
    virtual void visit(Renderer* renderer, const AffineTransform& parentTransform,
                       uint32_t parentFlags);
    /// Draws this node only, with `transform` its node-to-world transform. Base: nothing.
    virtual void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags);

    Scheduler* getScheduler() const;
    ActionManager* getActionManager() const;
    EventDispatcher* getEventDispatcher() const;

protected:
    Node();
    /// Hook for subclasses whose look depends on the displayed colour or opacity.
    virtual void displayedColorOrOpacityChanged() {}
    void sortChildrenIfNeeded() const;
    void setTransformDirty() { transformDirty_ = transformUpdated_ = true; }
    /// Calls `fn` on a retained snapshot of the children, so `fn` may add or remove children
    /// freely; children removed before their turn are skipped.
    template <typename Fn>
    void forEachChildSafely(Fn&& fn) {
        std::vector<Node*>& stack = walkStack();
        const size_t base = stack.size();
        for (Node* child : children_) {
            child->retain();
            stack.push_back(child);
        }
        const size_t end = stack.size();
        for (size_t i = base; i < end; ++i) {
            Node* child = stack[i];  // re-read: nested walks may grow (and move) the stack
            if (child->parent_ == this) fn(child);
        }
        for (size_t i = base; i < end; ++i) stack[i]->release();
        stack.resize(base);
    }
    /// The shared scratch stack of forEachChildSafely (main thread only).
    static std::vector<Node*>& walkStack();
    /// Takes `child` out of the child list: onExit when running, cleanup when asked, parent
    /// cleared, reference dropped.
    void detachChild(Node* child, bool cleanup);

    Node* parent_ = nullptr;               // not owned: the parent owns us
    mutable std::vector<Node*> children_;  // retained
    mutable bool childrenSorted_ = true;
    uint64_t orderOfArrival_ = 0;
    int localZOrder_ = 0;
    int tag_ = kInvalidTag;
    std::string name_;
    void* userData_ = nullptr;

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    bool visible_ = true;
    bool ignoreAnchorPointForPosition_ = false;
    bool running_ = false;
    /// Set by pause(), cleared by resume(): actions and schedules added meanwhile start paused.
    bool paused_ = false;
    mutable bool transformDirty_ = true;
    bool transformUpdated_ = true;  // changed since the last visit (kVisitTransformDirty)
    mutable AffineTransform transform_;

    uint8_t realOpacity_ = 255;
    uint8_t displayedOpacity_ = 255;
    Color3B realColor_;
    Color3B displayedColor_;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;
};

}  // namespace engine
