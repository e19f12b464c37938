// The game in progress, kept in memory so that it can be watched again once it is over: where
// it started from (the random sources, the next object id, the airports' headings, the traffic
// controller) and, from
// its start to its game over, the user's input and the time of every frame.
//
// Frames are counted in updates of the in-play layer (one per director step while the game's
// scheduler runs). An event is stamped with the number of updates that came before it, so that
// a playback hands it in again right before the same update, whatever the frames around it
// did. Frame times are kept as runs of equal times: a headless game of fixed frames is one run,
// a windowed game one run a frame.
//
// The storage is kept from one game to the next, and reserved for a long game when the first
// one starts: a steady game records its frames and its input without allocating.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Random.h"
#include "engine/platform/InputEvent.h"
#include "session/GameController.h"

class GameRecording {
public:
    // Room reserved at the first start: events (touch steps, keys), and runs of frame times
    // (a windowed game needs one a frame: 36000 is ten minutes at 60 frames a second).
    static constexpr std::size_t RESERVED_EVENTS = 16384;
    static constexpr std::size_t RESERVED_FRAME_TIMES = 36000;

    // Where the game started from.
    struct Start {
        engine::RandomState random;
        std::int64_t nextObjectId = 1;
        std::vector<float> airportHeadings;  // radians, in the order of the game's airports
        // The traffic controller as it stood: a new game resets its schedule, but the
        // departures' timer and the low-fuel countdown run on from the game before.
        std::optional<GameController> controller;
    };

    // A run of `frames` frames of `dt` seconds each.
    struct FrameTimes {
        float dt = 0.0f;
        std::uint32_t frames = 0;
    };

    // A new game starts: what was recorded goes (the storage stays) and recording starts. The
    // caller fills in start() next.
    void begin();
    Start& start() { return startState; }
    const Start& start() const { return startState; }
    // One event of the user, while recording (its frame is replaced by the updates so far).
    void input(const engine::InputEvent& event);
    // One update of the game with the director's frame time `dt` (seconds), while recording.
    void frame(float dt);
    // The game is over: the recording is complete and can be watched.
    void end();
    // A game left before its end cannot be watched.
    void discard();

    bool isRecording() const { return recording; }
    bool isComplete() const { return complete; }
    // Updates recorded.
    std::int64_t getFrames() const { return frames; }
    const std::vector<engine::InputEvent>& getEvents() const { return events; }
    const std::vector<FrameTimes>& getFrameTimes() const { return frameTimes; }

private:
    Start startState;
    std::vector<engine::InputEvent> events;
    std::vector<FrameTimes> frameTimes;
    std::int64_t frames = 0;
    bool recording = false;
    bool complete = false;
};
