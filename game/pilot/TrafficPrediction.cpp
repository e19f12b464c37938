/*
 * Predicts where aircraft will be at evenly spaced moments and measures how much room a planned
 * track leaves to traffic and obstacles. sampleTrack turns a polyline and a speed into positions
 * one TRACK_STEP apart; predict, predictRoute and announcedArrivals supply it with paths, strokes,
 * runway rolls and coming aircraft. Entry k stands for the same moment in each track, which lets
 * clearance compare two tracks index by index. A track that ends early has nothing to compare from
 * there on.
 */
#include "pilot/TrafficPrediction.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/AppData.h"
#include "overlays/IncomingWarning.h"
#include "pilot/PilotGeometry.h"
#include "session/Game.h"
#include "world/Airplane.h"
#include "world/PathControl.h"

using engine::Vec2;
using PilotGeometry::normalized;

namespace {

// Reach of an object without collision circles, design points.
constexpr float kDefaultReach = 15.0f;
// Roll speed of a parked aircraft without a cruise speed, design points per second.
constexpr float kDefaultRollSpeed = 30.0f;
// Where a parked aircraft "is" while its countdown runs: far off the field.
const Vec2 kNowhere(-100000.0f, -100000.0f);
// Length of a straight line that stands for "on and on", design points.
constexpr float kStraightOn = 10000.0f;

}  // namespace

// The far edge of a collision circle is distance + radius from the object's position, so the
// largest sum covers the object at any heading. Circles of distance 10, radius 6 and distance 4,
// radius 8 give 16.
float TrafficPrediction::reachOf(const GameObject* object) {
    float reach = 0.0f;
    for (const Collision& c : object->collisions) reach = std::max(reach, c.distance + c.radius);
    return reach > 0.0f ? reach : kDefaultReach;
}

float TrafficPrediction::speedOf(GameObject* object) {
    float v = object->speed * object->speedMultiplier;
    // An aircraft still on the ground may move slower than it soon will, so its speed is raised to
    // at least its cruise speed.
    if (Airplane* plane = asAircraft(object); plane && !plane->airborne)
        v = std::max(v, plane->cruiseSpeed > 0.0f ? plane->cruiseSpeed : kDefaultRollSpeed);
    return v * static_cast<float>(Game::PLANES_SPEED_FAKTOR);
}

PathControl::Path* TrafficPrediction::pathOf(std::int64_t objectId) {
    // Runs from the last path to the first, so the highest index wins when several belong to one
    // object; paths being destroyed or without points are passed over.
    for (int i = PathControl::Path::size(); i-- > 0;) {
        PathControl::Path* path = PathControl::Path::at(i);
        if (path->objectId == objectId && !path->destroy() && path->pointCount > 0) return path;
    }
    return nullptr;
}

TrafficPrediction::Track TrafficPrediction::sampleTrack(const std::vector<Vec2>& line, float v,
                                                        bool extend) {
    Track track;
    if (line.empty()) return track;
    // The floor of 1 point per second keeps the step above zero even for an object that stands
    // still.
    const float step = std::max(v, 1.0f) * TRACK_STEP;
    size_t segment = 1;
    Vec2 at = line.front();
    float carried = 0.0f;  // distance already walked into the current segment
    track.push_back(at);
    Vec2 lastDir(1.0f, 0.0f);
    while (static_cast<int>(track.size()) < TRACK_STEPS) {
        float need = step;
        // Spends one step's distance along the line, over as many segments as it takes. With a
        // step of 12 on (0,0), (10,0), (10,20) the samples are (0,0), (10,2) and (10,14); the next
        // step has 6 left at the end, so the track stops there or, with extend, goes on at
        // (10,26).
        while (segment < line.size()) {
            const Vec2 a = line[segment - 1];
            const Vec2 b = line[segment];
            const float segLength = (b - a).length();
            // Repeated points keep the direction of the segment before them; normalized would turn
            // them to (1, 0) and send the extension the wrong way.
            if (segLength > 1e-4f) lastDir = normalized(b - a);
            if (carried + need <= segLength) {
                carried += need;
                at = a + lastDir * carried;
                need = 0.0f;
                break;
            }
            need -= segLength - carried;
            carried = 0.0f;
            ++segment;
        }
        if (need > 0.0f) {
            if (!extend) break;
            // The tail's first sample is this point itself, one full step after the last entry, so
            // the spacing holds. The inner call does not extend, so the recursion is one level
            // deep.
            at = (segment >= line.size() ? line.back() : at) + lastDir * need;
            // Keep walking straight from here.
            const Track tail = sampleTrack({at, at + lastDir * kStraightOn}, v, false);
            for (const Vec2& p : tail) {
                if (static_cast<int>(track.size()) >= TRACK_STEPS) break;
                track.push_back(p);
            }
            break;
        }
        track.push_back(at);
    }
    return track;
}

TrafficPrediction::Track TrafficPrediction::predict(GameObject* object) const {
    Track track;
    Airplane* plane = asAircraft(object);
    if (!plane || plane->status != FLYING) return track;
    auto route = queued.find(object->objectId);
    // A queued track stands in for whatever the aircraft's present path would give.
    if (route != queued.end()) return route->second;
    if (!plane->airborne && !plane->takeOffStarted) {
        // Parked: harmless until its countdown runs out, then it rolls off along its runway by
        // itself.
        const int waiting =
            std::min(TRACK_STEPS, static_cast<int>(std::ceil(plane->takeOffTimer / TRACK_STEP)));
        // The filler keeps index and time aligned: a countdown of 3.5 steps gives 4 far-off
        // entries, and the roll starts at index 4. A countdown already below zero gives none.
        track.assign(static_cast<size_t>(std::max(0, waiting)), kNowhere);
        const Vec2 at = plane->getPosition();
        const Track roll = sampleTrack({at, at + normalized(plane->takeOffDirection) * kStraightOn},
                                       speedOf(plane), false);
        for (const Vec2& p : roll) {
            if (static_cast<int>(track.size()) >= TRACK_STEPS) break;
            track.push_back(p);
        }
        return track;
    }
    // Landing or down: out of the way. A departure rolling along its runway is harmless on the
    // ground, but lifts off on the path it rolls along: it counts with that path.
    if (!plane->isCollidable && plane->airborne) return track;
    const float v = speedOf(plane);
    const Vec2 at = plane->getPosition();
    std::vector<Vec2> line{at};
    bool extend = true;
    if (PathControl::Path* path = pathOf(object->objectId)) {
        // Points up to segmentIndex are left out, as the line starts at the aircraft's present
        // position instead.
        for (int i = path->segmentIndex + 1; i < path->pointCount; ++i)
            line.emplace_back(path->points[static_cast<size_t>(i)].x,
                              path->points[static_cast<size_t>(i)].y);
        if (plane->landingState == Airplane::LANDING_SEQUENCE) extend = false;
    }
    // Without a path, or with none of it left ahead, the aircraft is taken to hold its heading.
    if (line.size() < 2) line.push_back(at + plane->direction * kStraightOn);
    return sampleTrack(line, v, extend);
}

TrafficPrediction::Track TrafficPrediction::predictRoute(GameObject* plane,
                                                         const std::vector<Vec2>& route) const {
    // Not extended, so clearance judges the route only up to its last point.
    return sampleTrack(route, speedOf(plane), false);
}

float TrafficPrediction::clearance(Game* game, GameObject* object, const Track& track,
                                   int steps) const {
    // The result is the smallest gap left after both reaches and the margin: 50 apart with reaches
    // 15 and 20 leaves 15 less SEPARATION. Below zero means too close; the maximum float means
    // nothing was compared.
    float worst = std::numeric_limits<float>::max();
    const float ownReach = reachOf(object);
    const int limit = std::min<int>(steps, static_cast<int>(track.size()));
    for (const auto& other : game->objects) {
        if (other.get() == object) continue;
        if (object->player != USER && other->player != USER) continue;
        const Track theirs = predict(other.get());
        const float need = ownReach + reachOf(other.get()) + SEPARATION;
        const int n = std::min<int>(limit, static_cast<int>(theirs.size()));
        for (int k = 0; k < n; ++k)
            worst = std::min(
                worst,
                (track[static_cast<size_t>(k)] - theirs[static_cast<size_t>(k)]).length() - need);
    }
    if (object->player == USER) {
        for (const Arrival& arrival : announcedArrivals(game)) {
            const float need = ownReach + arrival.reach + SEPARATION;
            const int n = std::min<int>(limit, static_cast<int>(arrival.track.size()));
            for (int k = 0; k < n; ++k)
                worst = std::min(
                    worst, (track[static_cast<size_t>(k)] - arrival.track[static_cast<size_t>(k)])
                                   .length() -
                               need);
        }
    }
    // Obstacles have one fixed centre for all steps, and they count whoever the object's player
    // is.
    for (const Circle& c : obstacleCircles(game)) {
        const float need = c.radius + ownReach + OBSTACLE_GAP;
        for (int k = 0; k < limit; ++k)
            worst = std::min(worst, (track[static_cast<size_t>(k)] - c.centre).length() - need);
    }
    return worst;
}

std::vector<TrafficPrediction::Circle> TrafficPrediction::obstacleCircles(Game* game) {
    std::vector<Circle> circles;
    for (const auto& obstacle : game->obstacles) {
        if (!obstacle->isCollidable || !obstacle->hasCollisions) continue;
        const Vec2 p = obstacle->getPosition();
        for (const Collision& c : obstacle->collisions) {
            const Geometrics::Point centre =
                c.worldCenter(Geometrics::Point(p.x, p.y), obstacle->heading);
            circles.push_back({Vec2(centre.x, centre.y), c.radius});
        }
    }
    return circles;
}

// Unlike reachOf this gives 0 for a model without circles; announcedArrivals applies the default
// reach after scaling.
float TrafficPrediction::reachOfModel(const PlaneData& model, float scale) {
    float reach = 0.0f;
    for (const Collision& c : model.collisions) reach = std::max(reach, c.distance + c.radius);
    return reach * scale;
}

std::vector<TrafficPrediction::Arrival> TrafficPrediction::announcedArrivals(Game* game) {
    std::vector<Arrival> arrivals;
    if (!game->warningsNode) return arrivals;
    const float scale = game->isHdLevel ? 1.0f : AppData::getInstance()->hdScale;
    const double gameSpeed = std::max(Game::GAME_SPEED_FAKTOR, 1e-3);
    for (engine::Node* child : game->warningsNode->getChildren()) {
        const auto* warning = dynamic_cast<const IncomingWarning*>(child);
        if (!warning || warning->getState() != 0) continue;
        const PlaneData& model = AppData::getInstance()->getPlaneData(warning->getPlaneId());
        // Skipped because sampleTrack's speed floor would otherwise make a motionless model creep
        // onto the field.
        if (model.speed <= 0.0f) continue;
        Arrival arrival;
        arrival.reach = std::max(kDefaultReach, reachOfModel(model, scale));
        // The marker's countdown runs in game time; the track's steps are frame time.
        const double wait = std::max(0.0, static_cast<double>(warning->getTimeLeft())) / gameSpeed;
        // With 6 left on the marker and a game speed of 2 the wait is 3, rounded up to whole
        // steps. A wait longer than the track fills it entirely, and the arrival then never comes
        // near within it.
        const int waiting = std::min(TRACK_STEPS, static_cast<int>(std::ceil(wait / TRACK_STEP)));
        arrival.track.assign(static_cast<size_t>(waiting), kNowhere);
        const float h = warning->getHeading();
        // The sine is negated because the heading turns clockwise in this y-up plane: a quarter
        // turn points to (0, -1), straight down.
        const Vec2 dir(std::cos(h), -std::sin(h));
        // The flight starts behind the entry point by the model's scaled rSize.
        const Vec2 entry = warning->getEntryPoint() - dir * (model.rSize * scale);
        const float v = model.speed * scale * static_cast<float>(Game::PLANES_SPEED_FAKTOR);
        for (const Vec2& p : sampleTrack({entry, entry + dir * kStraightOn}, v, false)) {
            if (static_cast<int>(arrival.track.size()) >= TRACK_STEPS) break;
            arrival.track.push_back(p);
        }
        arrivals.push_back(std::move(arrival));
    }
    return arrivals;
}
