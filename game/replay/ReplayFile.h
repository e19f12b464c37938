// A recorded run: what it needs to be played again (the version that recorded it, the seed,
// the level, difficulty and options) and every input event with its frame, then the frame the
// run ended at and its final line. Plain text, one item per line:
//
//   tarmiva-replay 1                 format of the file
//   version 0.1.0                    the game that recorded it (a replay plays only there)
//   seed 1                           seed of every random source
//   level 1                          level started directly (0: the run starts at the splash)
//   difficulty 0                     traffic difficulty of that level (-1: the stored one)
//   window 1136x640                  frame size, pixels
//   fixed-dt 0.0166666675            seconds per frame
//   tablet 0                         the tablet edition (1) or not (0)
//   corner-radius 0                  rounded screen corners, pixels
//   language en                      the device language the run saw
//   autoplay 1                       the built-in pilot played (it is not run again)
//   events                           then one event per line: FRAME KIND ...
//   12 began 0 480.25 300            touch id, x, y (design points)
//   13 moved 0 491 302.5
//   14 ended 0 491 302.5             (also: cancelled)
//   80 key-down 6                    key code (also: key-up)
//   95 background                    (also: foreground)
//   end 7200                         frames the run stepped
//   final frames 7200 landed 12 time 120.0 hash 0123456789abcdef
//
// Blank lines and lines starting with '#' are skipped. Numbers are written so that they read
// back to the very same float. Reading never trusts the text: a file that is truncated,
// garbled or out of order is refused with the number of the line at fault.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/InputEvent.h"

struct ReplayRead;

struct ReplayFile {
    // The format this game writes and reads.
    static constexpr int FORMAT = 1;

    std::string version;
    std::uint32_t seed = 0;
    int level = 0;
    int difficulty = -1;
    int windowWidth = 0;   // pixels
    int windowHeight = 0;  // pixels
    float fixedDt = 0.0f;  // seconds
    bool tablet = false;
    float cornerRadius = 0.0f;  // pixels
    std::string language;
    bool autoplay = false;
    std::vector<engine::InputEvent> events;
    std::int64_t endFrame = 0;
    std::string finalLine;  // "final ..." as the recorded run printed it

    // The lines up to and including "events".
    std::string headerText() const;
    // The line of one event (with its newline).
    static std::string eventLine(const engine::InputEvent& event);
    // The whole file.
    std::string text() const;

    // Reads a file's text. `expectedVersion` is the running game's version: a file of another
    // version is refused, with both versions named.
    static ReplayRead parse(const std::string& text, const std::string& expectedVersion);
};

// What reading a replay file gave.
struct ReplayRead {
    bool ok = false;
    std::string error;  // "line N: what is wrong" when not ok
    ReplayFile file;
};
