/*
 * Gathers faults into one entry per kind and prints them in flush(), which the destructor also
 * calls.
 */
#include "util/FaultReport.h"

#include <cstdarg>
#include <cstdio>
#include <utility>

FaultReport::FaultReport(std::string file) : file_(std::move(file)) {}

FaultReport::~FaultReport() {
    flush();
}

void FaultReport::add(const std::string& kind, std::string text) {
    for (Kind& known : kinds_) {
        if (known.key == kind) {
            // The later text is dropped; three faults of one kind leave `more` at 2.
            ++known.more;
            return;
        }
    }
    kinds_.push_back({kind, std::move(text), 0});
}

void FaultReport::addf(const std::string& kind, const char* format, ...) {
    char buffer[512];
    va_list args;
    va_start(args, format);
    // Text beyond 511 characters is cut off, as the buffer also holds the terminating null.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    add(kind, buffer);
}

void FaultReport::flush() {
    for (const Kind& kind : kinds_) {
        if (kind.more > 0)
            std::fprintf(stderr, "%s: %s (and %d more like it)\n", file_.c_str(),
                         kind.first.c_str(), kind.more);
        else
            std::fprintf(stderr, "%s: %s\n", file_.c_str(), kind.first.c_str());
    }
    // Keeps the destructor from printing the same lines again after an explicit flush.
    kinds_.clear();
}

bool FaultReport::has(const std::string& kind) const {
    for (const Kind& known : kinds_)
        if (known.key == kind) return true;
    return false;
}
