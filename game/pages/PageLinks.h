// Where the guide and catalogue pages lead: the screens of other modules they hand over to
// (the start page, the settings page, the in-play layer) and the call that lets the waiting
// game go on once its instruction pages end. Each link is a replaceable function, so that the
// pages do not depend on how those screens are built and tests can watch the hand-overs.
// A link that is empty, or that returns null, leaves the page where it is with one line on
// stderr.
#pragma once

#include <functional>
#include <string>

namespace orv {
class AppLayer;
}

class PageLinks {
public:
    using PageFactory = std::function<orv::AppLayer*()>;
    using GameFactory = std::function<orv::AppLayer*(int level, const std::string& levelFile)>;
    /// Tells the current game that its instruction pages ended; false when there is no game.
    using GameReady = std::function<bool()>;

    /// The start page (the fleet page's back button, the loading layer when no game can be
    /// built).
    static PageFactory& startPage();
    /// The settings page (leaving the tutorial page).
    static PageFactory& settingsPage();
    /// The in-play layer for a level (the loading layer, when its wait is over).
    static GameFactory& createGame();
    /// The instruction pages over a game ended.
    static GameReady& gameReady();

    /// Puts every link back to the game's own screens.
    static void resetLinks();
    /// Makes the menus lead to these pages: the start page to the loading layer and the fleet
    /// page, the settings page to the tutorial page. Called once at start-up.
    static void installPageLinks();
};
