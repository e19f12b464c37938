// Assertions for programming errors and the one logging call for bad data.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace engine {

/// Writes one line to stderr: "tarmiva: <message>". Use for bad data and missing assets;
/// formats like printf.
void logError(const char* format, ...) __attribute__((format(printf, 1, 2)));

[[noreturn]] void assertFailed(const char* expr, const char* message, const char* file, int line);

}  // namespace engine

/// Programming errors: loud in debug builds, compiled out in release.
#ifndef NDEBUG
#define ENGINE_ASSERT(cond, message) \
    ((cond) ? (void)0 : ::engine::assertFailed(#cond, message, __FILE__, __LINE__))
#else
#define ENGINE_ASSERT(cond, message) ((void)0)
#endif
