// A run of the executable that is recorded (--record FILE) or plays a recording again
// (--replay FILE): it fixes what makes a run repeat and reports how it ended.
//
// Both kinds of run step a fixed frame time, start from the default settings in a scratch data
// folder of their own (removed at the end; the player's saved settings and scores are neither
// read nor touched) and end with one line on stdout:
//   final frames F landed N time T hash H
// A recording writes its file as it goes (the header first, the input as it is handled, the
// end and final line last). A replay takes the seed, level, difficulty, window size, frame
// time, edition, corner radius and device language from its file, feeds its input in at the
// recorded frames instead of the keyboard, mouse and touches, stops at the recorded end and
// compares its final line with the recorded one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "frame/CommandLine.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayWriter.h"

class ReplayRun {
public:
    // The frame time of a recorded run when none is given, seconds.
    static constexpr float DEFAULT_FIXED_DT = 1.0f / 60.0f;

    ReplayRun();
    ~ReplayRun();
    ReplayRun(const ReplayRun&) = delete;
    ReplayRun& operator=(const ReplayRun&) = delete;

    // Sets the run up from the command line, before anything of the game starts: a replay
    // reads its file and takes its options from it, a recording fills in a seed and frame time
    // when they are missing. Changes `options` to what the run must use. An empty string when
    // all is well (or neither option is given), else one line naming the file and the problem.
    std::string prepare(orv::CommandLine::Options& options);
    // Whether this run records or replays.
    bool active() const { return recording || replaying; }
    // Right before the frame loop: the recorder or the script goes onto the application. False
    // (with `error`) when the recording cannot be written.
    bool start(std::string& error);
    // After the frame loop: prints the final line, writes the recording's end or compares the
    // replay's line with the recorded one. Returns the exit status: 0, or 1 when the recording
    // could not be written or the replay ended elsewhere than the recording.
    int finish(std::int64_t frames);

private:
    bool recording = false;
    bool replaying = false;
    std::string path;
    ReplayFile file;
    ReplayWriter writer;
    int recorderId = 0;   // the writer's recorder on the application, while it records
    std::string scratch;  // the run's data folder, removed at the end
};
