// Listeners: touch one-by-one (claims single touches, may swallow them), touch all-at-once
// (multi-touch; gets the touches nobody swallowed), keyboard and custom events by name.
#pragma once

#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Event;
class EventCustom;
class EventKeyboard;
class Node;
class Touch;

class EventListener : public Ref {
public:
    enum class Type : uint8_t { TouchOneByOne, TouchAllAtOnce, Keyboard, Custom };

    Type getType() const { return type_; }
    /// A disabled listener is skipped.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    /// Paused by its node leaving the scene or being paused (scene-graph listeners only).
    void setPaused(bool paused) { paused_ = paused; }
    bool isPaused() const { return paused_; }
    /// The node of a scene-graph listener, or null for a fixed-priority one. Not owned.
    Node* getAssociatedNode() const { return node_; }
    void setAssociatedNode(Node* node) { node_ = node; }
    int getFixedPriority() const { return fixedPriority_; }
    void setFixedPriority(int priority) { fixedPriority_ = priority; }
    bool isRegistered() const { return registered_; }
    void setRegistered(bool registered) { registered_ = registered; }

protected:
    explicit EventListener(Type type) : type_(type) {}

private:
    Type type_;
    bool enabled_ = true;
    bool paused_ = false;
    bool registered_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
};

class EventListenerTouchOneByOne : public EventListener {
public:
    [[nodiscard]] static EventListenerTouchOneByOne* create();
    bool init() { return true; }
    /// Return true to claim the touch: moved / ended / cancelled then come to this listener.
    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;
    /// A claimed touch is hidden from the listeners after this one.
    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }
    /// Touch ids this listener has claimed and not yet seen end.
    std::unordered_set<int>& claimedTouches() { return claimed_; }

private:
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}
    template <typename T, typename... A>
    friend T* createAutoreleased(A&&...);
    bool swallow_ = false;
    std::unordered_set<int> claimed_;
};

class EventListenerTouchAllAtOnce : public EventListener {
public:
    [[nodiscard]] static EventListenerTouchAllAtOnce* create();
    bool init() { return true; }
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesBegan;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesMoved;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesEnded;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesCancelled;

private:
    EventListenerTouchAllAtOnce() : EventListener(Type::TouchAllAtOnce) {}
    template <typename T, typename... A>
    friend T* createAutoreleased(A&&...);
};

class EventListenerKeyboard : public EventListener {
public:
    [[nodiscard]] static EventListenerKeyboard* create();
    bool init() { return true; }
    std::function<void(int keyCode, Event*)> onKeyPressed;
    std::function<void(int keyCode, Event*)> onKeyReleased;

private:
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
    template <typename T, typename... A>
    friend T* createAutoreleased(A&&...);
};

class EventListenerCustom : public EventListener {
public:
    [[nodiscard]] static EventListenerCustom* create(const std::string& eventName,
                                                     std::function<void(EventCustom*)> callback);
    bool init() { return true; }
    const std::string& getEventName() const { return eventName_; }
    std::function<void(EventCustom*)> onEvent;

private:
    explicit EventListenerCustom(std::string name)
        : EventListener(Type::Custom), eventName_(std::move(name)) {}
    template <typename T, typename... A>
    friend T* createAutoreleased(A&&...);
    std::string eventName_;
};

}  // namespace engine
