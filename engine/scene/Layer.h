// A full-screen container: a node with the content size of the visible area whose position
// places its bottom-left corner, and which scales and turns about its centre.
//
// It also gives the input hooks screens override; the layer does not register listeners
// itself, subclasses wire them to the event dispatcher.
#pragma once

#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class Event;
class Touch;

class Layer : public Node {
public:
    [[nodiscard]] static Layer* create();
    /// Content size = the director's visible size, anchor (0.5, 0.5), anchor ignored for the
    /// position.
    bool init() override;

    /// Key released (key codes of EventKeyboard; 6 is the back key). Base: nothing.
    virtual void onKeyReleased(int keyCode, Event* event);
    /// Key pressed. Base: nothing.
    virtual void onKeyPressed(int keyCode, Event* event);
    /// Multi-touch hooks (touches in design points). Base: nothing.
    virtual void onTouchesBegan(const std::vector<Touch*>& touches, Event* event);
    virtual void onTouchesMoved(const std::vector<Touch*>& touches, Event* event);
    virtual void onTouchesEnded(const std::vector<Touch*>& touches, Event* event);
    virtual void onTouchesCancelled(const std::vector<Touch*>& touches, Event* event);
    /// One-by-one touch hooks; onTouchBegan claims the touch by returning true. Base: false.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

protected:
    Layer() = default;
};

}  // namespace engine
