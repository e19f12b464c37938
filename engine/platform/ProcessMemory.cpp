// Resident memory from /proc/self/statm (pages) on Linux; -1 elsewhere.
#include "engine/platform/ProcessMemory.h"

#include <cstdio>

#if defined(__linux__)
#include <unistd.h>
#endif

namespace engine {

long residentMemoryKilobytes() {
#if defined(__linux__)
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return -1;
    long size = 0, resident = 0;
    const int read = std::fscanf(statm, "%ld %ld", &size, &resident);
    std::fclose(statm);
    // fscanf returns how many fields it converted; with fewer than two, resident was never read.
    if (read != 2) return -1;
    // Pages of 4096 bytes give 4, so 2500 resident pages are reported as 10000.
    const long pageKilobytes = sysconf(_SC_PAGESIZE) / 1024;
    return pageKilobytes > 0 ? resident * pageKilobytes : -1;
#else
    return -1;
#endif
}

}  // namespace engine
