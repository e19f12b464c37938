// Counts the aircraft in the air and landed in the game in progress; the landed count is the
// game's score. One per in-play layer, which owns it.
#pragma once

#include <cstdint>

#include "data/Achievements.h"

class GameStatistics {
public:
    // A new game of `level`: both counts back to 0.
    void start(int level);
    // An aircraft entered the game.
    void planeArrived(double time);
    // An aircraft crashed.
    void planeCrashed(double time);
    // An aircraft landed (its model, kind, runway and the game time in `plane`).
    void planeLanded(const Achievements::LandedPlane& plane);
    std::int64_t getPlanesLanded() const { return planesLanded; }
    std::int64_t getPlanesFlying() const { return planesFlying; }
    // A friendly or enemy aircraft left the field; passed on to the achievements.
    void friendlyPlaneGone(double time);
    void enemyPlaneGone(double time);
    // At the end of a game: flushes the key-value store and adds the landed count to the
    // level group's landing count.
    void updateParametersOnGameEnd();

    int level = 0;
    int planesFlying = 0;
    int planesLanded = 0;
};
