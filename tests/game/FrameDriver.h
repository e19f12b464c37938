// Drives the director in the game's screen tests: frames of a fixed length, touches at design
// points and the back key, delivered through the event dispatcher as the platform would.
#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"

class FrameDriver {
public:
    /// One frame of `dt` seconds.
    void step(float dt = 1.0f / 60.0f) { director_->step(dt); }
    /// Frames of 1/60 s covering `seconds`.
    void run(float seconds) {
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) step();
    }

    engine::RefPtr<engine::Touch> touchDown(engine::Vec2 p, int id = 0) {
        engine::RefPtr<engine::Touch> touch = engine::Touch::create(id, p);
        dispatch(engine::EventTouch::EventCode::Began, touch.get());
        return touch;
    }
    void touchMove(const engine::RefPtr<engine::Touch>& touch, engine::Vec2 p) {
        touch->setLocation(p);
        dispatch(engine::EventTouch::EventCode::Moved, touch.get());
    }
    void touchUp(const engine::RefPtr<engine::Touch>& touch, engine::Vec2 p) {
        touch->setLocation(p);
        dispatch(engine::EventTouch::EventCode::Ended, touch.get());
    }
    void backKey() {
        engine::EventKeyboard released(engine::EventKeyboard::KEY_BACK, false);
        director_->getEventDispatcher()->dispatchEvent(&released);
    }

    engine::Director* director_ = nullptr;

private:
    void dispatch(engine::EventTouch::EventCode code, engine::Touch* touch) {
        director_->getEventDispatcher()->dispatchTouches(code, std::vector<engine::Touch*>{touch});
    }
};
