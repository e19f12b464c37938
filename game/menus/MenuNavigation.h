// The menu pages' roads to the pages built elsewhere: the loading layer that starts a game,
// the fleet catalogue and the tutorial. Each road is a factory that the owner of the page
// installs at start-up; a page whose road is not installed says so on stderr and the menu
// stays where it is.
#pragma once

#include <functional>
#include <string>

namespace orv {
class AppLayer;
}

class MenuNavigation {
public:
    /// Builds the loading layer for level id `level` and the level file name `levelName`
    /// (empty: the level's own), autoreleased.
    using LoadingLayerFactory =
        std::function<orv::AppLayer*(int level, const std::string& levelName)>;
    /// Builds a page (autoreleased).
    using PageFactory = std::function<orv::AppLayer*()>;

    static void setLoadingGameLayerFactory(LoadingLayerFactory factory);
    static void setMeetTheFleetFactory(PageFactory factory);
    static void setTutorialPageFactory(PageFactory factory);

    /// The page from its factory, or null (one line on stderr) when no factory is installed
    /// or the factory built nothing.
    static orv::AppLayer* createLoadingGameLayer(int level, const std::string& levelName);
    static orv::AppLayer* createMeetTheFleet();
    static orv::AppLayer* createTutorialPage();
};
