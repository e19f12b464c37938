/*
 * Streams a recording through one C file handle: without an open file add and finish do nothing,
 * and a write error at any point is kept in a flag that finish reports.
 */
#include "replay/ReplayWriter.h"

ReplayWriter::~ReplayWriter() {
    if (file) std::fclose(file);
}

bool ReplayWriter::open(const std::string& path, const ReplayFile& header, std::string& error) {
    file = std::fopen(path.c_str(), "w");
    if (!file) {
        error = path + ": cannot be written";
        return false;
    }
    const std::string text = header.headerText();
    failed = std::fputs(text.c_str(), file) < 0;
    return true;
}

void ReplayWriter::add(const engine::InputEvent& event) {
    if (!file) return;
    const std::string line = ReplayFile::eventLine(event);
    failed = std::fputs(line.c_str(), file) < 0 || failed;
}

bool ReplayWriter::finish(std::int64_t endFrame, const std::string& finalLine) {
    if (!file) return false;
    failed = std::fprintf(file, "end %lld\n%s\n", static_cast<long long>(endFrame),
                          finalLine.c_str()) < 0 ||
             failed;
    // Buffered text may reach the disk only at fclose, so its result counts too; clearing the
    // pointer keeps the destructor from closing the file twice.
    failed = std::fclose(file) != 0 || failed;
    file = nullptr;
    return !failed;
}
