/*
 * Gives the shared session values their storage and starting state; resetGlobals restores those
 * same values by hand, so the two sets must stay in step.
 */
#include "world/GameGlobals.h"

GameStatus GameGlobals::gameStatus = GAME_NOT_STARTED;
double GameGlobals::GAME_SPEED_FAKTOR = 1.0;
double GameGlobals::LEVEL_SPEED_FAKTOR = 1.0;
double GameGlobals::PLANES_SPEED_FAKTOR = 1.0;
std::map<int, engine::Color3B> GameGlobals::RUNWAY_COLOR;
std::map<int, int> GameGlobals::RUNWAY_SHAPE;

void GameGlobals::resetGlobals() {
    gameStatus = GAME_NOT_STARTED;
    GAME_SPEED_FAKTOR = 1.0;
    LEVEL_SPEED_FAKTOR = 1.0;
    PLANES_SPEED_FAKTOR = 1.0;
    RUNWAY_COLOR.clear();
    RUNWAY_SHAPE.clear();
}
