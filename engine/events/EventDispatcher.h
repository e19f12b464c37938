// Delivers events to listeners.
//
// Order: scene-graph listeners (menus, scroll views) come before fixed-priority listeners;
// among scene-graph listeners the node drawn on top comes first; among fixed ones a lower
// priority value comes first (equal priorities: order of registration). A one-by-one touch
// listener that claims a touch and swallows it hides it from every later listener; an
// all-at-once listener gets the touches nobody swallowed. Adding or removing listeners during
// a dispatch is safe: additions take part from the next dispatch, removals at once.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/events/Event.h"

namespace engine {

class EventListener;
class Node;
class Touch;
class EventCustom;

class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    /// Registers `listener` (retained) at a fixed priority. A listener can be registered once;
    /// a second registration is refused with a line on stderr.
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    /// Registers `listener` (retained) for `node`: it follows the node's drawing order and is
    /// paused while the node is not running or is paused.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    /// Convenience: a custom listener at fixed priority 1.
    EventListener* addCustomEventListener(const std::string& eventName,
                                          std::function<void(EventCustom*)> callback);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeCustomEventListeners(const std::string& eventName);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(Node* node, bool recursive = false);
    void resumeEventListenersForTarget(Node* node, bool recursive = false);

    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);
    /// Platform entry point: touches began / moved / ended / cancelled, in design points. The
    /// one-by-one listeners see each touch on its own; the all-at-once listeners get the
    /// touches nobody swallowed, together. `touches` is copied before any listener runs: a
    /// listener changing the caller's list changes nothing in this dispatch.
    void dispatchTouches(EventTouch::EventCode eventCode, const std::vector<Touch*>& touches);

    /// Listeners registered (paused and disabled ones included), for tests and diagnostics.
    size_t getListenerCount() const;

    /// Disabling the dispatcher drops every event.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool enabled_ = true;
};

}  // namespace engine
