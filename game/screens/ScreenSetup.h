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
    /// The first layer of a run started straight into level `level` (`--level N`): what the
    /// splash screen would have loaded (sound, languages, the aircraft catalogue, the shared
    /// sheets and the water under the menus), the difficulty (0 to 2; -1 keeps the stored
    /// one), then the level itself, without instruction pages. When the level cannot be built
    /// (the game said why on stderr, in one line naming the file) the player gets the start
    /// page instead, as after leaving a level.
    static orv::AppLayer* startLevelDirectly(int level, int difficulty);
};
