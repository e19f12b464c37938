/*
 * Logs input and frame times between begin() and end(), ignoring both outside that span.
 */
#include "session/GameRecording.h"

#include <cstdint>

void GameRecording::begin() {
    events.clear();
    frameTimes.clear();
    if (events.capacity() < RESERVED_EVENTS) events.reserve(RESERVED_EVENTS);
    if (frameTimes.capacity() < RESERVED_FRAME_TIMES) frameTimes.reserve(RESERVED_FRAME_TIMES);
    frames = 0;
    recording = true;
    complete = false;
}

void GameRecording::input(const engine::InputEvent& event) {
    if (!recording) return;
    events.push_back(event);
    events.back().frame = frames;
}

void GameRecording::frame(float dt) {
    if (!recording) return;
    ++frames;
    // Times 0.01, 0.01, 0.02 become runs of 2 and 1; a full counter starts a new run instead of
    // wrapping to zero.
    if (!frameTimes.empty() && frameTimes.back().dt == dt &&
        frameTimes.back().frames < UINT32_MAX) {
        ++frameTimes.back().frames;
        return;
    }
    frameTimes.push_back(FrameTimes{dt, 1});
}

void GameRecording::end() {
    // After discard() this does nothing, so a dropped recording cannot become complete.
    if (!recording) return;
    recording = false;
    complete = true;
}

void GameRecording::discard() {
    recording = false;
    complete = false;
}
