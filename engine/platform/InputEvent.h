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

class Application;

/// Plays input into the game in place of the user, a step at a time (a recorded game watched
/// again). While one is set on the application, the user's own input goes to it and to nothing
/// else, and the application asks it how many director steps each frame takes and, before each
/// step, for the input due and the step's frame time.
class InputPlayer {
public:
    virtual ~InputPlayer() = default;
    /// Director steps of the coming frame; only the last is drawn. 0 holds the playback: the
    /// frame passes without a step (the game stands still, the screen keeps its picture).
    virtual int stepsThisFrame() = 0;
    /// Right before each of those steps: hands the input due to `app` (Application::
    /// dispatchInput) and returns the step's frame time, seconds.
    virtual float beginStep(Application& app) = 0;
    /// The user's own input while the player plays (touches, keys, the lifecycle); it reaches
    /// nothing else.
    virtual void userInput(const InputEvent& event) = 0;
};

}  // namespace engine
