#include "pilot/PilotRoutes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

#include "engine/base/Math.h"
#include "pilot/PilotGeometry.h"
#include "pilot/TrafficPrediction.h"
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
// The short approaches: their point's distance beyond the landing circle, the longest handle of
// the curve into it (design points), and their angle offsets (radians, inside the game's
// approach cone of 75 degrees with room for the curve's smoothing).
constexpr float kShortApproachDistance = 28.0f;
constexpr float kShortApproachHandle = 70.0f;
constexpr float kShortApproachOffsets[PilotRoutes::SHORT_APPROACH_VARIANTS] = {0.0f, 0.6f, -0.6f,
                                                                               1.05f, -1.05f};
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

// Extra width of a blocker beyond the pilot's gap: the game smooths the finger points into
// curves that cut corners by a few points, design points.
constexpr float kCornerCut = 6.0f;
// Extra distance of the ring points beyond the circle their polygon must hold, design points.
constexpr float kRingSlack = 2.0f;

// Distance from `p` to the segment a-b.
float distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float l2 = ab.lengthSquared();
    const float t = l2 > 0.0f ? std::clamp((p - a).dot(ab) / l2, 0.0f, 1.0f) : 0.0f;
    return (a + ab * t - p).length();
}

bool holds(const PilotRoutes::Blocker& b, Vec2 p) {
    return (p - b.centre).length() < b.radius;
}

// Appends a cubic curve from the last point of `line` (leaving along `dir`) to `target`
// (arriving along `arrive`), with handles of `share` of the distance within [lo, hi].
void appendCurve(std::vector<Vec2>& line, Vec2 dir, Vec2 target, Vec2 arrive, float share, float lo,
                 float hi) {
    const Vec2 from = line.back();
    const float d = (target - from).length();
    const float handle = std::clamp(d * share, lo, hi);
    PilotGeometry::appendCubic(line, from, from + dir * handle, target - arrive * handle, target,
                               std::max(2, static_cast<int>(d / 20.0f)));
}

// The finger points from `from` (heading `dir`) to `target`, arriving along `arrive`: one
// curve when it is clear of the blockers, else round them through the corners of a detour and
// a curve from the last corner. Empty when there is no way round.
std::vector<Vec2> curveRound(const PathControl::Rectangle& limits,
                             const PilotRoutes::Blockers& blockers, Vec2 from, Vec2 dir,
                             Vec2 target, Vec2 arrive, float share, float lo, float hi) {
    std::vector<Vec2> line{from};
    appendCurve(line, dir, target, arrive, share, lo, hi);
    if (PilotRoutes::isClear(line, blockers)) return line;
    const std::vector<Vec2> corners = PilotRoutes::detour(from, target, blockers, limits);
    if (corners.size() < 2) return {};
    line.assign(corners.begin(), corners.end() - 1);
    const Vec2 last = line.back();
    appendCurve(line, normalized(target - last), target, arrive, share, 0.0f, hi);
    return line;
}

// The finger points from `from` (heading `dir`) into the landing zone of `runway`, round the
// blockers; empty when the approach is off the field or blocked.
std::vector<Vec2> approachPoints(const PathControl::Rectangle& limits,
                                 const PilotRoutes::Blockers& blockers, Runway* runway,
                                 bool helicopter, Vec2 from, Vec2 dir, int variant) {
    const Vec2 touchdown = runway->getAbsolutePosition();
    const float radius = runway->landingRadius;
    if (helicopter || runway->isHelipad()) {
        const std::vector<Vec2> line =
            curveRound(limits, blockers, from, dir, touchdown, normalized(touchdown - from), 0.35f,
                       10.0f, 120.0f);
        return line.empty() ? line : resample(line, PilotRoutes::STEP_LENGTH);
    }
    const bool tight = variant >= PilotRoutes::APPROACH_VARIANTS;
    const float a = runway->runwayAngle +
                    (tight ? kShortApproachOffsets[(variant - PilotRoutes::APPROACH_VARIANTS) %
                                                   PilotRoutes::SHORT_APPROACH_VARIANTS]
                           : kApproachOffsets[variant]);
    const Vec2 u(std::cos(a), std::sin(a));
    const Vec2 approach =
        touchdown + u * (radius + (tight ? kShortApproachDistance : kApproachDistance));
    if (!inside(limits, approach, kEdgeMargin)) return {};
    // The final stroke along the axis, into the landing circle and up to the touchdown point.
    if (!PilotRoutes::isClear({approach, touchdown}, blockers)) return {};
    std::vector<Vec2> line = curveRound(limits, blockers, from, dir, approach, u * -1.0f, 0.4f,
                                        20.0f, tight ? kShortApproachHandle : 160.0f);
    if (line.empty()) return line;
    line.push_back(touchdown);
    return resample(line, PilotRoutes::STEP_LENGTH);
}

}  // namespace

PilotRoutes::Blockers PilotRoutes::blockersFor(Game* game, const GameObject* object) {
    Blockers blockers;
    const float grow =
        TrafficPrediction::reachOf(object) + TrafficPrediction::OBSTACLE_GAP + kCornerCut;
    for (const TrafficPrediction::Circle& c : TrafficPrediction::obstacleCircles(game))
        blockers.push_back({c.centre, c.radius + grow});
    return blockers;
}

bool PilotRoutes::isClear(const std::vector<Vec2>& line, const Blockers& blockers) {
    if (line.empty()) return true;
    for (const Blocker& b : blockers) {
        if (holds(b, line.front())) continue;
        for (size_t i = 1; i < line.size(); ++i)
            if (distanceToSegment(b.centre, line[i - 1], line[i]) < b.radius) return false;
    }
    return true;
}

std::vector<Vec2> PilotRoutes::detour(Vec2 from, Vec2 to, const Blockers& blockers,
                                      const PathControl::Rectangle& limits) {
    // The blockers that hold the start do not count: the aircraft is already in them.
    Blockers active;
    for (const Blocker& b : blockers)
        if (!holds(b, from)) active.push_back(b);
    for (const Blocker& b : active)
        if (holds(b, to)) return {};
    auto clear = [&active](Vec2 a, Vec2 b) {
        for (const Blocker& k : active)
            if (distanceToSegment(k.centre, a, b) < k.radius) return false;
        return true;
    };
    if (clear(from, to)) return {from, to};

    // Nodes: the start, the end, then the ring points round every blocker that lie on the
    // field and in no blocker. A ring's polygon edges stay outside its circle.
    std::vector<Vec2> nodes{from, to};
    const float outward = 1.0f / std::cos(engine::kPi / static_cast<float>(RING_POINTS));
    for (const Blocker& b : active) {
        const float r = b.radius * outward + kRingSlack;
        for (int k = 0; k < RING_POINTS; ++k) {
            const float angle =
                2.0f * engine::kPi * static_cast<float>(k) / static_cast<float>(RING_POINTS);
            const Vec2 p = b.centre + Vec2(std::cos(angle), std::sin(angle)) * r;
            if (!inside(limits, p, kEdgeMargin)) continue;
            bool free = true;
            for (const Blocker& other : active) free = free && !holds(other, p);
            if (free) nodes.push_back(p);
        }
    }
    // Dijkstra from node 0 over the segments that are clear, to node 1.
    const size_t n = nodes.size();
    std::vector<float> cost(n, std::numeric_limits<float>::max());
    std::vector<size_t> previous(n, n);
    std::vector<bool> done(n, false);
    using Entry = std::pair<float, size_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    cost[0] = 0.0f;
    open.push({0.0f, 0});
    while (!open.empty()) {
        const auto [c, i] = open.top();
        open.pop();
        if (done[i]) continue;
        done[i] = true;
        if (i == 1) break;
        for (size_t j = 1; j < n; ++j) {
            if (done[j]) continue;
            const float next = c + (nodes[j] - nodes[i]).length();
            if (next >= cost[j] || !clear(nodes[i], nodes[j])) continue;
            cost[j] = next;
            previous[j] = i;
            open.push({next, j});
        }
    }
    if (!done[1]) return {};
    std::vector<Vec2> corners;
    for (size_t i = 1; i != n; i = previous[i]) {
        corners.push_back(nodes[i]);
        if (i == 0) break;
    }
    std::reverse(corners.begin(), corners.end());
    return corners;
}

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
    std::vector<Vec2> approach =
        approachPoints(game->pathLimits, blockersFor(game, plane), runway,
                       plane->kind == HELICOPTER, route.back(), dir, variant);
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
    std::vector<Vec2> approach = approachPoints(game->pathLimits, blockersFor(game, plane), runway,
                                                plane->kind == HELICOPTER, p, dir, variant);
    if (approach.empty()) return route;
    route.insert(route.end(), approach.begin() + 1, approach.end());
    for (size_t i = 1; i < route.size(); ++i)
        route[i] = clampInto(game->pathLimits, route[i], 1.0f);
    // The take-off part keeps its short steps (each must move along the runway).
    return route;
}
