#include "session/RecordingPlayer.h"

#include <algorithm>

#include "engine/platform/Application.h"
#include "session/GameRecording.h"

void RecordingPlayer::start(const GameRecording& played) {
    recording = &played;
    frame = 0;
    nextEvent = 0;
    run = 0;
    runStart = 0;
    held = false;
}

void RecordingPlayer::setStepsPerFrame(int steps) {
    stepsPerFrame = std::max(1, steps);
}

bool RecordingPlayer::isPastEnd() const {
    return !recording || frame > recording->getFrames();
}

float RecordingPlayer::beginStep(engine::Application& app) {
    if (!recording) return lastDt;
    // The input that came before this update. A handler may end the playback (the watched
    // game leaves): the recording stays, and so does this player, until the step is over.
    const auto& events = recording->getEvents();
    while (nextEvent < events.size() && events[nextEvent].frame <= frame)
        app.dispatchInput(events[nextEvent++]);
    // The run of frame times that holds this frame.
    const auto& times = recording->getFrameTimes();
    while (run < times.size() && frame >= runStart + times[run].frames) {
        runStart += times[run].frames;
        ++run;
    }
    if (run < times.size()) lastDt = times[run].dt;
    return lastDt;
}
