// Events handed to listeners: touches, keys and custom events by name.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Node;
class Touch;

class Event {
public:
    enum class Type : uint8_t { Touch, Keyboard, Custom };
    explicit Event(Type type) : type_(type) {}
    virtual ~Event() = default;
    Type getType() const { return type_; }
    /// Stops the event from reaching the listeners after the current one.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }
    void setCurrentTarget(Node* node) { currentTarget_ = node; }

private:
    Type type_;
    bool stopped_ = false;
    Node* currentTarget_ = nullptr;
};

class EventTouch : public Event {
public:
    enum class EventCode : uint8_t { Began, Moved, Ended, Cancelled };
    EventTouch() : Event(Type::Touch) {}
    EventCode getEventCode() const { return code_; }
    void setEventCode(EventCode code) { code_ = code; }
    /// The touches of this event (not owned; alive during the dispatch).
    const std::vector<Touch*>& getTouches() const { return touches_; }
    void setTouches(const std::vector<Touch*>& touches) { touches_ = touches; }
    /// Takes `touches` with its storage (a dispatcher lends the event a vector it reuses).
    void setTouches(std::vector<Touch*>&& touches) { touches_ = std::move(touches); }
    /// Hands the touches back with their storage; the event is left without touches.
    std::vector<Touch*> releaseTouches() { return std::exchange(touches_, {}); }

private:
    EventCode code_ = EventCode::Began;
    std::vector<Touch*> touches_;
};

class EventKeyboard : public Event {
public:
    /// Key codes the game uses; others pass through as their SDL keycode + 1000.
    enum KeyCode : int {
        KEY_NONE = 0,
        KEY_BACK = 6,
        KEY_ESCAPE = 6,
        KEY_SPACE = 59,
        KEY_ENTER = 35
    };
    EventKeyboard(int keyCode, bool pressed)
        : Event(Type::Keyboard), keyCode_(keyCode), pressed_(pressed) {}
    int getKeyCode() const { return keyCode_; }
    bool isPressed() const { return pressed_; }

private:
    int keyCode_;
    bool pressed_;
};

class EventCustom : public Event {
public:
    explicit EventCustom(std::string name) : Event(Type::Custom), name_(std::move(name)) {}
    const std::string& getEventName() const { return name_; }
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }

private:
    std::string name_;
    void* userData_ = nullptr;
};

}  // namespace engine
