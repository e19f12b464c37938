// What the page around the browser build can ask the game: which screen is up and, during a
// game, where an aircraft is and a route that lands it. The browser tests read it to touch the
// right places; nothing in the game depends on it.
#include <emscripten.h>

#include <cstdio>
#include <string>

#include "data/GameStatistics.h"
#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "frame/AppScene.h"
#include "interface/GameOverLayer.h"
#include "menus/MapPage.h"
#include "menus/SplashScreen.h"
#include "menus/StartPage.h"
#include "pages/LoadingGameLayer.h"
#include "pilot/PilotRoutes.h"
#include "pilot/ScreenLook.h"
#include "session/Game.h"
#include "world/Airplane.h"
#include "world/PathControl.h"

namespace {

// A design point as canvas pixels (origin top-left), "[x,y]".
std::string pixels(const engine::Vec2& design) {
    const engine::View* view = engine::Director::getInstance()->getView();
    const engine::Vec2 p = view ? view->convertDesignToPixel(design) : design;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "[%.1f,%.1f]", p.x, p.y);
    return buffer;
}

const char* screenName() {
    orv::AppScene* scene = orv::AppScene::getInstance();
    if (Game::current()) return "game";
    if (ScreenLook::findLayer<LoadingGameLayer>(scene, 1)) return "loading";
    if (ScreenLook::findLayer<MapPage>(scene, 1)) return "maps";
    if (ScreenLook::findLayer<StartPage>(scene, 1)) return "start";
    if (ScreenLook::findLayer<SplashScreen>(scene, 1)) return "splash";
    return "other";
}

}  // namespace

/// JSON: {"screen": "splash" | "start" | "maps" | "loading" | "game" | "other", and during a game
/// "status" (Game::gameStatus), "landed", "gameOver", "routes" (for each of the player's
/// aircraft in flight with somewhere to land: its id and a route that lands it, in canvas
/// pixels) and "paths" (the ids of the aircraft that have a flight path)}.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tarmiva_status() {
    static std::string json;
    json = std::string("{\"screen\":\"") + screenName() + "\"";
    if (Game* game = Game::current()) {
        const long long landed =
            game->getStatistics() ? static_cast<long long>(game->getStatistics()->getPlanesLanded())
                                  : 0;
        json += ",\"status\":" + std::to_string(Game::gameStatus) +
                ",\"landed\":" + std::to_string(landed) + ",\"gameOver\":" +
                (ScreenLook::findLayer<GameOverLayer>(orv::AppScene::getInstance(), 1) ? "true"
                                                                                       : "false");
        json += ",\"routes\":[";
        bool first = true;
        for (const auto& object : game->objects) {
            Airplane* plane = asAircraft(object.get());
            if (!plane || plane->status != FLYING || plane->player != USER) continue;
            const std::vector<engine::Vec2> route = PilotRoutes::routeFor(game, plane, 0, false, 0);
            if (route.empty()) continue;
            json += std::string(first ? "" : ",") +
                    "{\"plane\":" + std::to_string(plane->objectId) + ",\"points\":[";
            for (size_t i = 0; i < route.size(); ++i) json += (i ? "," : "") + pixels(route[i]);
            json += "]}";
            first = false;
        }
        json += "],\"paths\":[";
        for (size_t i = 0; i < PathControl::Path::list.size(); ++i)
            json += (i ? "," : "") + std::to_string(PathControl::Path::list[i]->objectId);
        json += "]";
    }
    json += "}";
    return json.c_str();
}
