// The built-in pilot's decisions in play: which aircraft needs a route now, which of the routes
// it could fly is clear of the traffic and the obstacles, and (in a road run) the one stroke
// that steers an aircraft into another on purpose.
#include <algorithm>
#include <limits>

#include "engine/core/Director.h"
#include "pilot/Autopilot.h"
#include "pilot/PilotGeometry.h"
#include "pilot/PilotRoutes.h"
#include "session/Game.h"
#include "world/Airplane.h"
#include "world/Runway.h"

using engine::Vec2;
using PilotGeometry::clampInto;
using PilotGeometry::inside;
using PilotGeometry::normalized;

namespace {

// Seconds between two re-plans of one aircraft for a predicted conflict.
constexpr double kReplanInterval = 1.0;
// Samples of track checked for conflicts of a route already flown.
constexpr int kWatchSteps = 36;  // 9 s
// An aircraft on its final approach this close to the touchdown point goes on, design points
// beyond the landing circle.
constexpr float kFinalApproachGap = 25.0f;
// An aircraft counts as on the field this far inside its edges, design points.
constexpr float kOnFieldMargin = 4.0f;
// A departure is sent anyway when its countdown is this short, seconds.
constexpr float kDepartureDeadline = 1.5f;
// A departure with more than this left on its countdown waits for a clear route, seconds.
constexpr float kDepartureWait = 1.0f;
// Holding circles an arrival may fly before its approach.
constexpr int kMaxLoops = 3;
// A crash stroke goes on this far past the meeting point, design points.
constexpr float kCrashOvershoot = 150.0f;

// A finger touches an aircraft still beyond the window's edge this far inside the edge (design
// points), and only within this share of the aircraft's touch radius.
constexpr float kEdgeTouch = 1.0f;
constexpr float kTouchShare = 0.8f;

// Where a finger touches `plane` to draw its route: on the aircraft, or where the aircraft is
// still beyond the window's edge, at the nearest point of the window. Returns false when the
// aircraft is too far beyond the edge to be touched at all.
bool touchPoint(const Airplane* plane, Vec2& at) {
    const engine::Director* director = engine::Director::getInstance();
    const Vec2 origin = director->getVisibleOrigin();
    const engine::Size size = director->getVisibleSize();
    const PathControl::Rectangle window{origin.x, origin.y, origin.x + size.width,
                                        origin.y + size.height};
    const Vec2 p = plane->getPosition();
    at = clampInto(window, p, kEdgeTouch);
    return (at - p).length() < kTouchShare * plane->touchRadius;
}

}  // namespace

void Autopilot::planTraffic(Game* game) {
    Airplane* chosen = nullptr;
    int chosenUrgency = 0;
    for (const auto& object : game->selectablePlanes) {
        Airplane* plane = asAircraft(object.get());
        if (!plane || plane->player != USER || plane->status != FLYING) continue;
        if (!plane->airborne && plane->takeOffStarted) continue;  // rolling by itself
        if (plane->landingState != 0) {
            // On its final approach: only a predicted conflict far enough out makes it go round.
            Plan& plan = plans[plane->objectId];
            if (game->gameTime - plan.plannedAt < kReplanInterval || !plane->landingRunway)
                continue;
            if (plane->extras.lowOnFuel) continue;
            const float out =
                (plane->landingRunway->getAbsolutePosition() - plane->getPosition()).length();
            if (out < plane->landingRunway->landingRadius + kFinalApproachGap) continue;
            if (traffic.clearance(game, plane, traffic.predict(plane), kWatchSteps / 2) < 0.0f &&
                chosenUrgency < 4) {
                chosenUrgency = 4;
                chosen = plane;
            }
            continue;
        }
        // An arrival is steered as soon as a finger can touch it: where it enters beside an
        // obstacle, waiting until it is on the field can be too late.
        Vec2 touch;
        if (plane->airborne && !touchPoint(plane, touch)) continue;
        Plan& plan = plans[plane->objectId];
        int urgency = 0;
        const double since = game->gameTime - plan.plannedAt;
        if (!plane->airborne) {
            // A departure waits: send it when its climb-out is clear, or when time runs out.
            if (plan.plannedAt < 0.0 || since > 0.5)
                urgency = plane->takeOffTimer < kDepartureDeadline ? 3 : 1;
        } else if (!TrafficPrediction::pathOf(plane->objectId)) {
            urgency = 4;
        } else if (since > kReplanInterval) {
            if (plane->hasWarning) {
                urgency = 5;
            } else {
                const Track mine = traffic.predict(plane);
                if (traffic.clearance(game, plane, mine, kWatchSteps) < 0.0f)
                    urgency = 4;
                else if (plan.holding && since > 3.0)
                    urgency = 2;  // try to shorten the wait
            }
        }
        if (urgency > chosenUrgency) {
            chosenUrgency = urgency;
            chosen = plane;
        }
    }
    if (chosen) planAircraft(game, chosen);
}

bool Autopilot::planAircraft(Game* game, Airplane* plane) {
    Plan& plan = plans[plane->objectId];
    const bool departure = !plane->airborne;
    // An aircraft low on fuel must be down before its countdown ends: only routes that get it
    // there in time count, and when none of them is clear it takes the shortest one (the
    // others make way when they look again).
    const bool fuel = plane->extras.lowOnFuel && plane->countdownTime > 0.0f;
    const float v = std::max(TrafficPrediction::speedOf(plane), 1.0f);
    std::vector<Vec2> best, shortest;
    float bestClearance = -std::numeric_limits<float>::max();
    float shortestTime = std::numeric_limits<float>::max();
    bool bestHolding = false;
    bool found = false;
    // Shorter routes first: straight in, then with one, two or three holding circles.
    for (int loops = 0; loops <= (departure ? 0 : kMaxLoops) && !found; ++loops) {
        for (int side = 0; side < (loops == 0 ? 1 : 2) && !found; ++side) {
            // An aircraft short of fuel may also take a short approach, straight in.
            const int variants =
                PilotRoutes::APPROACH_VARIANTS +
                (fuel && loops == 0 && !departure ? PilotRoutes::SHORT_APPROACH_VARIANTS : 0);
            for (int variant = 0; variant < variants && !found; ++variant) {
                std::vector<Vec2> route =
                    departure ? PilotRoutes::departureFor(game, plane, variant)
                              : PilotRoutes::routeFor(game, plane, loops, side == 0, variant);
                if (route.size() < 2) continue;
                const float time = PilotGeometry::lengthOf(route) / v;
                if (time < shortestTime) {
                    shortestTime = time;
                    shortest = route;
                }
                if (fuel && time > plane->countdownTime - 1.0f) continue;
                const Track track = traffic.predictRoute(plane, route);
                const float c =
                    traffic.clearance(game, plane, track, static_cast<int>(track.size()));
                if (c > bestClearance) {
                    bestClearance = c;
                    best = std::move(route);
                    bestHolding = loops > 0;
                }
                if (c >= 0.0f) found = true;
            }
        }
    }
    plan.plannedAt = game->gameTime;
    if (fuel && !found) {
        best = shortest;
        bestHolding = false;
    }
    if (best.size() < 2) return false;
    if (departure && !found && plane->takeOffTimer >= kDepartureWait)
        return false;  // wait on the runway
    // A holding aircraft only gets a new route when it is better than the one it flies.
    if (!fuel && plan.holding && bestHolding && TrafficPrediction::pathOf(plane->objectId) &&
        !plane->hasWarning) {
        const Track mine = traffic.predict(plane);
        if (traffic.clearance(game, plane, mine, kWatchSteps) >= 0.0f) return false;
    }
    plan.holding = bestHolding;
    ++plan.strokes;
    traffic.queue(plane->objectId, traffic.predictRoute(plane, best));
    Stroke stroke;
    stroke.objectId = plane->objectId;
    stroke.points = std::move(best);
    if (plane->airborne) touchPoint(plane, stroke.points.front());
    strokes.push_back(std::move(stroke));
    return true;
}

bool Autopilot::planCrash(Game* game) {
    std::vector<Airplane*> flying;
    for (const auto& object : game->selectablePlanes) {
        Airplane* plane = asAircraft(object.get());
        if (plane && plane->player == USER && plane->status == FLYING && plane->airborne &&
            plane->isCollidable && inside(game->pathLimits, plane->getPosition(), kOnFieldMargin))
            flying.push_back(plane);
    }
    if (flying.size() < 2) {
        // One aircraft alone: keep the others landing until a second one is there.
        planTraffic(game);
        return false;
    }
    Airplane* hunter = flying.front();
    for (size_t i = 1; i < flying.size(); ++i) {
        Airplane* target = flying[i];
        const Track theirs = traffic.predict(target);
        const float v = TrafficPrediction::speedOf(hunter);
        for (size_t k = 4; k < theirs.size(); ++k) {
            const float t = static_cast<float>(k) * TrafficPrediction::TRACK_STEP;
            const Vec2 meet = theirs[k];
            if ((meet - hunter->getPosition()).length() > v * t) continue;
            const Vec2 dir = normalized(meet - hunter->getPosition());
            std::vector<Vec2> line{hunter->getPosition(), meet,
                                   clampInto(game->pathLimits, meet + dir * kCrashOvershoot, 2.0f)};
            Stroke stroke;
            stroke.objectId = hunter->objectId;
            stroke.points = PilotGeometry::resample(line, PilotRoutes::STEP_LENGTH);
            stroke.crash = true;
            strokes.push_back(std::move(stroke));
            return true;
        }
    }
    return false;
}
