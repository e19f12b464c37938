// The routes the built-in pilot draws: finger points from an aircraft into the landing zone of
// its runway (helicopters straight to their helipad), with holding circles first when asked,
// and departures along their runway before they turn to their approach.
//
// Units: design points (origin bottom-left, y up), radians counter-clockwise.
#pragma once

#include <vector>

#include "engine/base/Math.h"

class Airplane;
class Game;
class Runway;

class PilotRoutes {
public:
    // Distance between two finger points of a stroke, design points.
    static constexpr float STEP_LENGTH = 12.0f;
    // Approach variants tried in turn: straight along the runway axis, then ever wider angles
    // off it (well inside the approach cone).
    static constexpr int APPROACH_VARIANTS = 5;

    // The open runway for `plane` nearest to it, or null.
    static Runway* targetRunway(Game* game, Airplane* plane);
    // The route of `plane` for its runway: finger points from the aircraft into the landing
    // zone, with `loops` holding circles first (turning left when `left`). Empty when there is
    // nowhere to go.
    static std::vector<engine::Vec2> routeFor(Game* game, Airplane* plane, int loops, bool left,
                                              int variant);
    // The finger points of a departure from its runway followed by its route.
    static std::vector<engine::Vec2> departureFor(Game* game, Airplane* plane, int variant);
};
