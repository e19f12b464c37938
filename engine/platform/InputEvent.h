// One input event as the application hands it to the game: a touch in design points with the
// engine's touch id, a key with the engine's key code, or a lifecycle change. What a recording
// keeps of a run's input, and what a replay feeds back in.
#pragma once

#include <cstdint>

#include "engine/base/Math.h"

namespace engine {

struct InputEvent {
    enum class Kind : std::uint8_t {
        TouchBegan,
        TouchMoved,
        TouchEnded,
        TouchCancelled,
        KeyPressed,
        KeyReleased,
        Background,  // the window was minimised or lost the focus (touches are cancelled)
        Foreground,  // it came back
    };

    /// Frames the application had stepped when the event was handled (the event pump runs at
    /// the start of a frame: an event of frame 0 is handled before the first step).
    std::int64_t frame = 0;
    Kind kind = Kind::TouchBegan;
    /// The touch id (touches) or the key code (keys); 0 for the lifecycle.
    int code = 0;
    /// Where the touch is, design points (origin bottom-left, y up); (0, 0) for the others.
    Vec2 point;
};

}  // namespace engine
