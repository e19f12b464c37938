// Writes a recorded run as it happens: the header when the run starts, each input event as it
// is handled, and the end and final lines when the run is over. A run cut off before its end
// leaves a file that a replay refuses as cut short.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "replay/ReplayFile.h"

class ReplayWriter {
public:
    ReplayWriter() = default;
    ~ReplayWriter();
    ReplayWriter(const ReplayWriter&) = delete;
    ReplayWriter& operator=(const ReplayWriter&) = delete;

    // Creates `path` and writes the header of `header` (its events are not written). False,
    // with `error` set, when the file cannot be written.
    bool open(const std::string& path, const ReplayFile& header, std::string& error);
    // One event (the file's buffer takes it; nothing is allocated once it runs).
    void add(const engine::InputEvent& event);
    // The end of the run; closes the file. False when writing failed somewhere.
    bool finish(std::int64_t endFrame, const std::string& finalLine);
    bool isOpen() const { return file != nullptr; }

private:
    std::FILE* file = nullptr;
    bool failed = false;
};
