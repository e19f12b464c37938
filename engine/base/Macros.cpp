/*
 * Sends printf-style messages to stderr behind a fixed prefix: an error report ends its own line
 * and returns, while a failed assertion aborts the process.
 */
#include "engine/base/Macros.h"

#include <cstdarg>

namespace engine {

void logError(const char* format, ...) {
    std::fputs("tarmiva: ", stderr);
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
}

void assertFailed(const char* expr, const char* message, const char* file, int line) {
    std::fprintf(stderr, "tarmiva: assertion failed: %s (%s) at %s:%d\n", expr, message, file,
                 line);
    std::abort();
}

}  // namespace engine
