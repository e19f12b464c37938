#include "pilot/PilotRoutes.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Math.h"
#include "pilot/PilotGeometry.h"
#include "session/Game.h"
#include "world/Airplane.h"
#include "world/Airport.h"
#include "world/Runway.h"

using engine::Vec2;
using PilotGeometry::clampInto;
using PilotGeometry::inside;
using PilotGeometry::normalized;
using PilotGeometry::resample;

namespace {

// Radius of a holding circle, design points.
constexpr float kHoldRadius = 58.0f;
// Finger points per holding circle.
constexpr int kHoldPoints = 18;
// Distance of the approach point beyond the landing circle, design points.
constexpr float kApproachDistance = 90.0f;
// Distance of the screen edge (path limits) kept by planned points, design points.
constexpr float kEdgeMargin = 12.0f;
// Approach angle offsets from the runway axis, radians.
constexpr float kApproachOffsets[PilotRoutes::APPROACH_VARIANTS] = {0.0f, 0.45f, -0.45f, 0.85f,
                                                                    -0.85f};
// A departure's roll continues this far beyond its take-off distance, design points; its finger
// steps along the runway are this long, and there are at most kMaxRollPoints of them.
constexpr float kRollBeyond = 30.0f;
constexpr float kRollStep = 10.0f;
constexpr size_t kMaxRollPoints = 60;

// Appends `loops` holding circles starting at `p` heading `dir`.
void appendLoops(std::vector<Vec2>& out, Vec2 p, Vec2 dir, int loops, bool left) {
    if (loops <= 0) return;
    const Vec2 normal = left ? Vec2(-dir.y, dir.x) : Vec2(dir.y, -dir.x);
    const Vec2 centre = p + normal * kHoldRadius;
    const float start = std::atan2(p.y - centre.y, p.x - centre.x);
    const float turn = left ? 1.0f : -1.0f;
    for (int k = 1; k <= kHoldPoints * loops; ++k) {
        const float a = start + turn * 2.0f * engine::kPi * static_cast<float>(k) /
                                    static_cast<float>(kHoldPoints);
        out.push_back(centre + Vec2(std::cos(a), std::sin(a)) * kHoldRadius);
    }
}

bool loopsFit(const PathControl::Rectangle& limits, Vec2 p, Vec2 dir, bool left) {
    const Vec2 normal = left ? Vec2(-dir.y, dir.x) : Vec2(dir.y, -dir.x);
    return inside(limits, p + normal * kHoldRadius, kHoldRadius + kEdgeMargin);
}

// The finger points from `from` (heading `dir`) into the landing zone of `runway`.
std::vector<Vec2> approachPoints(const PathControl::Rectangle& limits, Runway* runway,
                                 bool helicopter, Vec2 from, Vec2 dir, int variant) {
    std::vector<Vec2> line{from};
    const Vec2 touchdown = runway->getAbsolutePosition();
    const float radius = runway->landingRadius;
    if (helicopter || runway->isHelipad()) {
        const Vec2 towards = normalized(touchdown - from);
        const float d = (touchdown - from).length();
        const float handle = std::clamp(d * 0.35f, 10.0f, 120.0f);
        PilotGeometry::appendCubic(line, from, from + dir * handle, touchdown - towards * handle,
                                   touchdown, std::max(2, static_cast<int>(d / 20.0f)));
        return resample(line, PilotRoutes::STEP_LENGTH);
    }
    const float a =
        runway->runwayAngle + kApproachOffsets[variant % PilotRoutes::APPROACH_VARIANTS];
    const Vec2 u(std::cos(a), std::sin(a));
    const Vec2 approach = touchdown + u * (radius + kApproachDistance);
    if (!inside(limits, approach, kEdgeMargin)) return {};
    const float d = (approach - from).length();
    const float handle = std::clamp(d * 0.4f, 20.0f, 160.0f);
    PilotGeometry::appendCubic(line, from, from + dir * handle, approach + u * handle, approach,
                               std::max(2, static_cast<int>(d / 20.0f)));
    // The final stroke along the axis, into the landing circle and up to the touchdown point.
    line.push_back(touchdown);
    return resample(line, PilotRoutes::STEP_LENGTH);
}

}  // namespace

Runway* PilotRoutes::targetRunway(Game* game, Airplane* plane) {
    Runway* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (Airport* airport : game->airports) {
        for (const auto& runway : airport->getRunways()) {
            if (runway->getRunwayId() != plane->runwayId || !runway->isOpen()) continue;
            const float d = (runway->getAbsolutePosition() - plane->getPosition()).length();
            if (d < bestDistance) {
                bestDistance = d;
                best = runway.get();
            }
        }
    }
    return best;
}

std::vector<Vec2> PilotRoutes::routeFor(Game* game, Airplane* plane, int loops, bool left,
                                        int variant) {
    const Vec2 from = plane->getPosition();
    const Vec2 dir = normalized(plane->direction);
    std::vector<Vec2> route{from};
    if (loops > 0) {
        if (!loopsFit(game->pathLimits, from, dir, left)) return {};
        appendLoops(route, from, dir, loops, left);
    }
    Runway* runway = targetRunway(game, plane);
    if (!runway) {
        // Nowhere to land now: circle where it is and look again later.
        if (loops == 0) return {};
        return resample(route, STEP_LENGTH);
    }
    std::vector<Vec2> approach = approachPoints(game->pathLimits, runway, plane->kind == HELICOPTER,
                                                route.back(), dir, variant);
    if (approach.empty()) return {};
    route.insert(route.end(), approach.begin() + 1, approach.end());
    for (Vec2& p : route) p = clampInto(game->pathLimits, p, 1.0f);
    return resample(route, STEP_LENGTH);
}

std::vector<Vec2> PilotRoutes::departureFor(Game* game, Airplane* plane, int variant) {
    const Vec2 from = plane->getPosition();
    const Vec2 dir = normalized(plane->takeOffDirection);
    std::vector<Vec2> route{from};
    // Along the runway until the roll has started, a little beyond the take-off distance.
    Vec2 p = from;
    const float needed = plane->takeOffDistance + kRollBeyond;
    while ((p - plane->takeOffStart).length() <= needed && route.size() < kMaxRollPoints) {
        p = p + dir * kRollStep;
        route.push_back(p);
    }
    Runway* runway = targetRunway(game, plane);
    if (!runway) return route;
    std::vector<Vec2> approach =
        approachPoints(game->pathLimits, runway, plane->kind == HELICOPTER, p, dir, variant);
    if (approach.empty()) return route;
    route.insert(route.end(), approach.begin() + 1, approach.end());
    for (size_t i = 1; i < route.size(); ++i)
        route[i] = clampInto(game->pathLimits, route[i], 1.0f);
    // The take-off part keeps its short steps (each must move along the runway).
    return route;
}
