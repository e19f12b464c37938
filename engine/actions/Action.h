// The base of every action: something that changes a node over time, run by the action
// manager once per frame.
//
// Life of an action: the manager calls startWithTarget(node), then step(dt) once per frame
// until isDone(), then stop(). Interval actions map their elapsed time to update(fraction);
// update(1.0) always lands exactly on the end state. An action runs on one node at a time;
// clone() it to run the same thing elsewhere.
#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    /// Called by the action manager when the action starts on `target`.
    virtual void startWithTarget(Node* target);
    /// Called when the action stops (done or stopped); the target is forgotten.
    virtual void stop();
    /// Whether the action has finished.
    virtual bool isDone() const;
    /// One frame: `dt` seconds since the last.
    virtual void step(float dt);
    /// Sets the state at `time`, the fraction 0-1 of the duration.
    virtual void update(float time);
    /// Whether the action is between startWithTarget and stop.
    bool isRunning() const { return target_ != nullptr; }
    /// A fresh copy that can run on another node.
    [[nodiscard]] virtual Action* clone() const = 0;
    /// The action running backwards, or null where it has no reverse.
    [[nodiscard]] virtual Action* reverse() const { return nullptr; }

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;
    Node* target_ = nullptr;          // not owned: the action manager keeps the target alive
    Node* originalTarget_ = nullptr;  // not owned
    int tag_ = kInvalidTag;
};

/// An action with a duration in seconds.
class FiniteTimeAction : public Action {
public:
    [[nodiscard]] FiniteTimeAction* clone() const override = 0;
    [[nodiscard]] FiniteTimeAction* reverse() const override { return nullptr; }
    float getDuration() const { return duration_; }

protected:
    float duration_ = 0.0f;
};

}  // namespace engine
