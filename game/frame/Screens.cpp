/*
 * Holds the shared screen table, created empty on first use, and its failure log.
 */
#include "frame/Screens.h"

#include "engine/base/Macros.h"

Screens& Screens::table() {
    static Screens screens;
    return screens;
}

void Screens::reportMissing(const char* from, const char* what) {
    engine::logError("%s: the %s could not be built; staying on this page", from, what);
}
