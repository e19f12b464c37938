// The routes the built-in pilot draws: finger points from an aircraft into the landing zone of
// its runway (helicopters straight to their helipad), with holding circles first when asked,
// and departures along their runway before they turn to their approach.
//
// Routes keep out of the obstacles: each collision circle of an obstacle, grown by the
// aircraft's own reach and a gap, is a blocker. When the direct curve to the approach crosses
// one, the route goes round: the shortest way through rings of points around the blockers
// (a visibility graph, searched with Dijkstra), then the curve into the approach from there.
//
// Units: design points (origin bottom-left, y up), radians counter-clockwise.
#pragma once

#include <vector>

#include "engine/base/Math.h"
#include "world/PathControl.h"

class Airplane;
class Game;
class GameObject;
class Runway;

class PilotRoutes {
public:
    // Distance between two finger points of a stroke, design points.
    static constexpr float STEP_LENGTH = 12.0f;
    // Approach variants tried in turn: straight along the runway axis, then ever wider angles
    // off it (well inside the approach cone).
    static constexpr int APPROACH_VARIANTS = 5;
    // Short approaches, tried after those for an aircraft whose fuel runs out before it could
    // fly a full one: the approach point close to the landing circle and angles out to the
    // edge of what the approach cone takes.
    static constexpr int SHORT_APPROACH_VARIANTS = 5;

    // A circle an aircraft keeps out of.
    struct Blocker {
        engine::Vec2 centre;
        float radius = 0.0f;
    };
    using Blockers = std::vector<Blocker>;
    // Points on the ring around one blocker that a detour may turn at.
    static constexpr int RING_POINTS = 12;

    // The blockers for `object`: the collision circles of the collidable obstacles, grown by the
    // object's reach and the pilot's obstacle gap.
    static Blockers blockersFor(Game* game, const GameObject* object);
    // Whether no segment of `line` passes through a blocker (blockers that hold the first point
    // do not count: the aircraft is already in them).
    static bool isClear(const std::vector<engine::Vec2>& line, const Blockers& blockers);
    // The corners of the shortest way from `from` to `to` round the blockers, inside `limits`:
    // {from, ..., to}; {from, to} when the straight line is clear; empty when there is no way.
    static std::vector<engine::Vec2> detour(engine::Vec2 from, engine::Vec2 to,
                                            const Blockers& blockers,
                                            const PathControl::Rectangle& limits);

    // The open runway for `plane` nearest to it, or null.
    static Runway* targetRunway(Game* game, Airplane* plane);
    // The route of `plane` for its runway: finger points from the aircraft into the landing
    // zone, with `loops` holding circles first (turning left when `left`). Empty when there is
    // nowhere to go. Variants from APPROACH_VARIANTS on are the short approaches.
    static std::vector<engine::Vec2> routeFor(Game* game, Airplane* plane, int loops, bool left,
                                              int variant);
    // The finger points of a departure from its runway followed by its route.
    static std::vector<engine::Vec2> departureFor(Game* game, Airplane* plane, int variant);
};
