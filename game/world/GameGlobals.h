// Class-wide values of the in-play layer that world objects, overlays and the speed control
// read and write without depending on the whole layer. `Game` derives from this struct, so
// `Game::gameStatus`, `Game::GAME_SPEED_FAKTOR` and the others name these very values.
#pragma once

#include <map>

#include "engine/base/Math.h"

// The session state of the in-play layer (GameGlobals::gameStatus), with the game's own codes.
enum GameStatus : int {
    GAME_NOT_STARTED = 0,  // built, not yet started (the instruction pages may be up)
    GAME_PLAYING = 1,
    GAME_PAUSED = 2,
    GAME_ENDED = 3,  // the crash that ended the game; the game-over layer follows
    GAME_OVER = 4,   // the game-over layer is up
};

struct GameGlobals {
    // Session state.
    static GameStatus gameStatus;
    // Game speed chosen by the speed control (1, or 2 at double speed); scales game timers.
    static double GAME_SPEED_FAKTOR;
    // The level's "levelSpeedFaktor".
    static double LEVEL_SPEED_FAKTOR;
    // Factor on aircraft motion: game speed times level speed.
    static double PLANES_SPEED_FAKTOR;
    // Runway id to the runway's colour; each runway writes its colour when it is read, the
    // last one read wins for a shared id. Aircraft and path ends are tinted from it.
    static std::map<int, engine::Color3B> RUNWAY_COLOR;
    // Runway id to the shape of the runway's colour (a RunwayShapes::Shape), written beside
    // RUNWAY_COLOR; what the colour-blind assist draws.
    static std::map<int, int> RUNWAY_SHAPE;

    // Back to the values at process start (status 0, factors 1, no colours or shapes); for tests.
    static void resetGlobals();
};
