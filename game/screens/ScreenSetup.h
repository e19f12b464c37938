// The game's own screens in the screen table (frame/Screens.h): the one place that includes
// every screen, so the screens themselves need not know one another.
#pragma once

#include "frame/Screens.h"

class ScreenSetup {
public:
    /// A table whose every entry builds the game's own screen.
    static Screens gameScreens();
    /// Fills Screens::table() with gameScreens(); called once at start-up.
    static void install();
};
