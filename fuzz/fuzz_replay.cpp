// Feeds arbitrary bytes to the replay reader as a recorded run's file: it either reads a run
// whose events are in order and within their bounds, or refuses the text with a line number;
// nothing may crash, hang or read out of bounds. What it reads writes back to a text it reads
// again to the same run.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "replay/ReplayFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const ReplayRead read = ReplayFile::parse(text, "0.1.0");
    if (!read.ok) {
        if (read.error.rfind("line ", 0) != 0) std::abort();
        return 0;
    }
    for (size_t i = 1; i < read.file.events.size(); ++i)
        if (read.file.events[i].frame < read.file.events[i - 1].frame) std::abort();
    const ReplayRead again = ReplayFile::parse(read.file.text(), "0.1.0");
    if (!again.ok || again.file.events.size() != read.file.events.size() ||
        again.file.text() != read.file.text())
        std::abort();
    return 0;
}
