// A scope in which the leak checker does not count what is allocated: for the calls that hand
// work to the graphics stack under SDL (the windowing system, EGL / GLX and the Mesa driver).
// That stack keeps allocations of its own for the life of the process and unloads its modules
// at SDL_Quit, so the checker could not even name them. Only such calls go inside; everything
// else, the game's and the engine's own memory included, is still checked. Outside sanitizer
// builds the scope is empty.
#pragma once

#include "engine/base/Sanitizers.h"

#if TARMIVA_ADDRESS_SANITIZER
#include <sanitizer/lsan_interface.h>
#endif

namespace engine {

class DriverAllocations {
public:
#if TARMIVA_ADDRESS_SANITIZER
    DriverAllocations() {
        __lsan_disable();
    }
    ~DriverAllocations() {
        __lsan_enable();
    }
#else
    DriverAllocations() {}
    ~DriverAllocations() {}
#endif
    DriverAllocations(const DriverAllocations&) = delete;
    DriverAllocations& operator=(const DriverAllocations&) = delete;
};

}  // namespace engine
