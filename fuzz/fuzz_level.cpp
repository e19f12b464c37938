// Feeds arbitrary bytes to the level loader as the first shipped level's file "level.xml"
// (its traffic, sheets and the catalogue are the shipped ones), builds the game from it and
// plays a few seconds: nothing may crash, hang or read out of bounds, whatever the file holds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzGameSetup.h"
#include "frame/Screens.h"
#include "screens/ScreenSetup.h"
#include "session/Game.h"
#include "world/GameGlobals.h"
#include "world/PathControl.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string root = [] {
        std::string dir = fuzzgame::setUp("fuzz_level", {"levels/classic/level-01"});
        if (orv::AppScene* scene = orv::AppScene::getInstance())
            for (const char* sheet :
                 {"sprites.plist", "game-interface/game-interface.plist", "safe-area.plist"})
                scene->loadSprites(sheet);
        // Straight into play: no instruction pages.
        ScreenSetup::install();
        Screens::table().levelInstructions = nullptr;
        return dir;
    }();
    fuzzgame::writeFile(root + "/levels/classic/level-01/level.xml",
                        std::string(reinterpret_cast<const char*>(data), size));
    if (Game* game = Game::createGame(1, "")) {
        orv::AppScene::getInstance()->addLayer(game);
        // A few seconds of play: the first arrival's warning and aircraft, then a long frame.
        fuzzgame::step(20, 0.2f);
        fuzzgame::step(1, 3.0f);
        game->removeFromParent();
    }
    fuzzgame::step(1, 0.0f);  // drains the pool
    PathControl::Path::clearPathList();
    GameGlobals::resetGlobals();
    return 0;
}
