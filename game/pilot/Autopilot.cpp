#include "pilot/Autopilot.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "data/AppData.h"
#include "data/GameStatistics.h"
#include "engine/base/Math.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/InputInjector.h"
#include "engine/scene/Node.h"
#include "frame/AppScene.h"
#include "interface/GameOverLayer.h"
#include "interface/GameOverNavigation.h"
#include "menus/CircularButton.h"
#include "menus/StartPage.h"
#include "pages/LevelInstructionsLayer.h"
#include "session/Game.h"
#include "session/GameController.h"
#include "session/PathControl.h"
#include "world/Airplane.h"
#include "world/Airport.h"
#include "world/Runway.h"

using engine::Vec2;

namespace {

std::unique_ptr<Autopilot> installed;

// Frames a menu screen must have its input on before the pilot touches it (a person looks first).
constexpr int kMenuLookFrames = 30;
// Frames the pause lasts in a road run.
constexpr int kPauseFrames = 90;
// Extra gap the pilot keeps between the collision circles of two aircraft, design points.
constexpr float kSeparation = 26.0f;
// Extra gap kept from obstacles.
constexpr float kObstacleGap = 10.0f;
// Radius of a holding circle.
constexpr float kHoldRadius = 58.0f;
// Finger points per holding circle.
constexpr int kHoldPoints = 18;
// Distance of the approach point beyond the landing circle.
constexpr float kApproachDistance = 90.0f;
// Seconds between two re-plans of one aircraft for a predicted conflict.
constexpr double kReplanInterval = 1.0;
// Seconds of track checked for conflicts of a route already flown.
constexpr int kWatchSteps = 36;  // 9 s
// Distance of the screen edge (path limits) kept by planned points.
constexpr float kEdgeMargin = 12.0f;

float length(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}
Vec2 normalized(Vec2 v) {
    const float l = length(v);
    return l > 1e-5f ? Vec2(v.x / l, v.y / l) : Vec2(1.0f, 0.0f);
}

// How far the collision circles of `object` reach from its position.
float reachOf(const GameObject* object) {
    float reach = 0.0f;
    for (const Collision& c : object->collisions) reach = std::max(reach, c.distance + c.radius);
    return reach > 0.0f ? reach : 15.0f;
}

Airplane* asPlane(GameObject* object) {
    return dynamic_cast<Airplane*>(object);
}

// Design points per second the object moves along its path. An aircraft on the ground counts
// with its cruise speed: its roll starts at that speed.
float speedOf(GameObject* object) {
    float v = object->speed * object->speedMultiplier;
    if (Airplane* plane = asPlane(object); plane && !plane->airborne)
        v = std::max(v, plane->cruiseSpeed > 0.0f ? plane->cruiseSpeed : 30.0f);
    return v * static_cast<float>(Game::PLANES_SPEED_FAKTOR);
}

// Points of a polyline every `step` design points, from its first point.
std::vector<Vec2> resample(const std::vector<Vec2>& line, float step) {
    std::vector<Vec2> out;
    if (line.empty()) return out;
    out.push_back(line.front());
    float carried = 0.0f;
    for (size_t i = 1; i < line.size(); ++i) {
        Vec2 a = line[i - 1];
        const Vec2 b = line[i];
        float segment = length(b - a);
        while (carried + segment >= step) {
            const float t = (step - carried) / segment;
            a = a + (b - a) * t;
            out.push_back(a);
            segment = length(b - a);
            carried = 0.0f;
        }
        carried += segment;
    }
    if (length(out.back() - line.back()) > 1.0f) out.push_back(line.back());
    return out;
}

// A cubic curve from p0 to p3, `count` points after p0.
void appendCubic(std::vector<Vec2>& out, Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, int count) {
    for (int i = 1; i <= count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(count);
        const float s = 1.0f - t;
        out.push_back(p0 * (s * s * s) + p1 * (3.0f * s * s * t) + p2 * (3.0f * s * t * t) +
                      p3 * (t * t * t));
    }
}

bool inside(const PathControl::Rectangle& r, Vec2 p, float margin) {
    return p.x >= r.minX + margin && p.x <= r.maxX - margin && p.y >= r.minY + margin &&
           p.y <= r.maxY - margin;
}

Vec2 clampInto(const PathControl::Rectangle& r, Vec2 p, float margin) {
    return Vec2(std::clamp(p.x, r.minX + margin, r.maxX - margin),
                std::clamp(p.y, r.minY + margin, r.maxY - margin));
}

// The newest live path of `objectId`, or null.
PathControl::Path* pathOf(std::int64_t objectId) {
    for (int i = PathControl::Path::size(); i-- > 0;) {
        PathControl::Path* path = PathControl::Path::at(i);
        if (path->objectId == objectId && !path->destroy() && path->pointCount > 0) return path;
    }
    return nullptr;
}

// Samples a polyline at the distances v * TRACK_STEP * k; `extend` continues straight after
// its end, otherwise the track stops there.
Autopilot::Track sampleTrack(const std::vector<Vec2>& line, float v, bool extend) {
    Autopilot::Track track;
    if (line.empty()) return track;
    const float step = std::max(v, 1.0f) * Autopilot::TRACK_STEP;
    size_t segment = 1;
    Vec2 at = line.front();
    float carried = 0.0f;  // distance already walked into the current segment
    track.push_back(at);
    Vec2 lastDir(1.0f, 0.0f);
    while (static_cast<int>(track.size()) < Autopilot::TRACK_STEPS) {
        float need = step;
        while (segment < line.size()) {
            const Vec2 a = line[segment - 1];
            const Vec2 b = line[segment];
            const float segLength = length(b - a);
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
            at = (segment >= line.size() ? line.back() : at) + lastDir * need;
            // Keep walking straight from here.
            std::vector<Vec2> rest{at, at + lastDir * 10000.0f};
            Autopilot::Track tail = sampleTrack(rest, v, false);
            for (const Vec2& p : tail) {
                if (static_cast<int>(track.size()) >= Autopilot::TRACK_STEPS) break;
                track.push_back(p);
            }
            break;
        }
        track.push_back(at);
    }
    return track;
}

// World centre of a node's content.
Vec2 centreOf(engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(Vec2(size.width * 0.5f, size.height * 0.5f));
}

template <typename T>
T* findLayer(engine::Node* root, int depth = 2) {
    if (!root) return nullptr;
    for (engine::Node* child : root->getChildren()) {
        if (auto* found = dynamic_cast<T*>(child)) return found;
        if (depth > 1)
            if (T* deeper = findLayer<T>(child, depth - 1)) return deeper;
    }
    return nullptr;
}

void tap(Vec2 p) {
    engine::InputInjector::touchBegan(0, p);
    engine::InputInjector::touchEnded(0, p);
}

long residentKilobytes() {
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return -1;
    long size = 0, resident = 0;
    const int read = std::fscanf(statm, "%ld %ld", &size, &resident);
    std::fclose(statm);
    if (read != 2) return -1;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace

// [SECTION] Installation

Autopilot* Autopilot::install(const Options& options) {
    uninstall();
    installed = std::make_unique<Autopilot>(options);
    // After every other update of the frame: the pilot sees the field as the frame left it,
    // and its input is handled before the next frame's update.
    engine::Director::getInstance()->getScheduler()->scheduleUpdate(
        installed.get(), std::numeric_limits<int>::max() - 1, false, [](float dt) {
            if (installed) installed->step(dt);
        });
    return installed.get();
}

Autopilot* Autopilot::current() {
    return installed.get();
}

void Autopilot::uninstall() {
    if (!installed) return;
    installed->reportRunningGame();
    if (engine::Director* director = engine::Director::getInstance())
        if (engine::Scheduler* scheduler = director->getScheduler())
            scheduler->unscheduleUpdate(installed.get());
    installed.reset();
}

Autopilot::Autopilot(const Options& o)
    : options(o), debug(std::getenv("TARMIVA_AUTOPLAY_DEBUG") != nullptr) {}

Autopilot::~Autopilot() = default;

// [SECTION] Frame

void Autopilot::step(float dt) {
    ++frame;
    if (wantQuit) {
        if (!quitSent) quitSent = engine::InputInjector::quit();
        return;
    }
    Game* game = AppData::getInstance()->currentGame;
    orv::AppScene* scene = orv::AppScene::getInstance();

    // Instruction pages over a new game: touch the shade (or the panel) until they are gone.
    if (auto* pages = findLayer<LevelInstructionsLayer>(scene, 3)) {
        // A page is read for a second, then touched; the shade ends them all, the panel turns
        // the page.
        (void)pages;
        if (++menuWait > 2 * kMenuLookFrames) {
            const Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
            tap(origin + Vec2(8.0f, 8.0f));
            menuWait = kMenuLookFrames;
        }
        return;
    }

    if (!game) {
        if (lastGame && !gameReported) finishGame(lastGame, false);
        lastGame = nullptr;
        lastStatus = -1;
        strokes.clear();
        fingerDown = false;
        stepMenus();
        return;
    }
    if (game != lastGame) {
        lastGame = game;
        lastStatus = -1;
        plans.clear();
        strokes.clear();
        fingerDown = false;
        gameReported = true;  // nothing to report until this layer's game starts
    }

    const int status = Game::gameStatus;
    if (status == 1 && lastStatus != 1 && lastStatus != 2) {
        // A game starts on this layer (first start or replay).
        gameReported = false;
        plans.clear();
        strokes.clear();
        pausedOnce = false;
        gameOverWait = 0;
        crashCooldown = 0;
    }
    if (status == 2 && lastStatus == 1) {
        ++pauses;
        std::printf("autoplay: paused at %.1f\n", game->gameTime);
        std::fflush(stdout);
    }
    if (status == 1 && lastStatus == 2) {
        std::printf("autoplay: resumed at %.1f\n", game->gameTime);
        std::fflush(stdout);
    }

    if (debug && (status == 1 || status == 3)) {
        for (const auto& object : game->objects) {
            Airplane* p = asPlane(object.get());
            if (!p) continue;
            int& seen = debugStatus[p->objectId];
            if (seen != p->status + 100) {
                std::printf(
                    "  t %.2f id %lld status %d at %.0f,%.0f landing %d air %d hasWarning %d fuel "
                    "%d\n",
                    game->gameTime, static_cast<long long>(p->objectId), p->status,
                    p->getPosition().x, p->getPosition().y, p->landingState, p->airborne,
                    p->hasWarning, p->extras.lowOnFuel);
                seen = p->status + 100;
            }
        }
    }
    switch (status) {
        case 1: {
            const double played = dt * Game::GAME_SPEED_FAKTOR;
            playedTime += played;
            if (playedTime >= nextMemoryReport) {
                reportMemory();
                nextMemoryReport += MEMORY_REPORT_PERIOD;
            }
            stepGame(game);
            break;
        }
        case 2:
            // A road run pauses once; it resumes with the back key after a while.
            if (fingerDown) {
                engine::InputInjector::touchEnded(
                    0, strokes.empty() ? Vec2() : strokes.front().points.back());
                fingerDown = false;
                strokes.clear();
            }
            if (options.road && ++pauseFrames > kPauseFrames) {
                engine::InputInjector::backKey();
                pauseFrames = -1000;  // one key only
            }
            break;
        case 3:
            if (!gameReported) finishGame(game, true);
            strokes.clear();
            if (fingerDown) {
                engine::InputInjector::touchEnded(0, Vec2());
                fingerDown = false;
            }
            break;
        case 4:
            if (!gameReported) finishGame(game, true);
            stepGameOver(game);
            break;
        default:
            break;
    }
    lastStatus = status;
}

void Autopilot::stepMenus() {
    orv::AppScene* scene = orv::AppScene::getInstance();
    auto* start = findLayer<StartPage>(scene, 1);
    if (!start || !start->eventsActive()) {
        menuWait = 0;
        return;
    }
    if (++menuWait < kMenuLookFrames) return;
    menuWait = -10000;  // one touch per visit of the page
    if (!results.empty()) {
        std::printf("autoplay: start page\n");
        std::fflush(stdout);
    }
    if (options.road && !results.empty()) {
        wantQuit = true;
        return;
    }
    if (options.games > 0 && static_cast<int>(results.size()) >= options.games) {
        wantQuit = true;
        return;
    }
    // The group in the middle of the carousel stands at the centre of the screen.
    const engine::Director* director = engine::Director::getInstance();
    const Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    tap(Vec2(origin.x + visible.width * 0.5f, origin.y + visible.height * 0.5f - 10.0f));
}

void Autopilot::stepGameOver(Game* game) {
    (void)game;
    auto* over = findLayer<GameOverLayer>(orv::AppScene::getInstance(), 1);
    if (!over || !over->eventsActive() || !over->getNavigation()) {
        gameOverWait = 0;
        return;
    }
    if (++gameOverWait != kMenuLookFrames) return;
    const bool enough = options.games > 0 && static_cast<int>(results.size()) >= options.games;
    if (enough && options.replay && !options.road) {
        wantQuit = true;
        return;
    }
    GameOverNavigation* nav = over->getNavigation();
    CircularButton* button =
        (options.replay && !options.road) ? nav->getReplayButton() : nav->getMenuButton();
    if (button) tap(centreOf(button));
}

void Autopilot::stepGame(Game* game) {
    if (fingerDown || !strokes.empty()) {
        drawStroke();
        return;
    }
    if (!game->getStatistics()) return;
    const std::int64_t landed = game->getStatistics()->getPlanesLanded();
    if (options.road) {
        if (!pausedOnce && landed >= options.pauseAfterLandings) {
            pausedOnce = true;
            pauseFrames = 0;
            engine::InputInjector::backKey();
            return;
        }
        if (landed >= options.crashAfterLandings) {
            if (crashCooldown-- <= 0) {
                if (planCrash(game)) crashCooldown = 150;
                if (!strokes.empty()) drawStroke();
            }
            return;
        }
    }
    planTraffic(game);
    if (!strokes.empty()) drawStroke();
}

void Autopilot::drawStroke() {
    if (strokes.empty()) return;
    Stroke& stroke = strokes.front();
    int budget = STEPS_PER_FRAME;
    if (!fingerDown) {
        engine::InputInjector::touchBegan(0, stroke.points[0]);
        fingerDown = true;
        stroke.next = 1;
        --budget;
    }
    while (budget-- > 0 && stroke.next < stroke.points.size())
        engine::InputInjector::touchMoved(0, stroke.points[stroke.next++]);
    if (stroke.next >= stroke.points.size()) {
        engine::InputInjector::touchEnded(0, stroke.points.back());
        fingerDown = false;
        routeTracks.erase(stroke.objectId);
        strokes.pop_front();
    }
}

// [SECTION] Looking at the traffic

Autopilot::Track Autopilot::predict(Game* game, GameObject* object) const {
    (void)game;
    Track track;
    Airplane* plane = asPlane(object);
    if (!plane || plane->status != FLYING) return track;
    auto queued = routeTracks.find(object->objectId);
    if (queued != routeTracks.end()) return queued->second;
    if (!plane->airborne && !plane->takeOffStarted) {
        // Parked: harmless until its countdown runs out, then it rolls off along its runway by
        // itself.
        const int waiting =
            std::min(TRACK_STEPS, static_cast<int>(std::ceil(plane->takeOffTimer / TRACK_STEP)));
        track.assign(static_cast<size_t>(std::max(0, waiting)), Vec2(-100000.0f, -100000.0f));
        const Vec2 at = plane->getPosition();
        const Track roll = sampleTrack({at, at + normalized(plane->takeOffDirection) * 10000.0f},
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
        for (int i = path->segmentIndex + 1; i < path->pointCount; ++i)
            line.emplace_back(path->points[static_cast<size_t>(i)].x,
                              path->points[static_cast<size_t>(i)].y);
        if (plane->landingState == Airplane::LANDING_SEQUENCE) extend = false;
    }
    if (line.size() < 2) line.push_back(at + plane->direction * 10000.0f);
    return sampleTrack(line, v, extend);
}

Autopilot::Track Autopilot::predictRoute(GameObject* plane, const std::vector<Vec2>& route) const {
    return sampleTrack(route, speedOf(plane), false);
}

float Autopilot::clearance(Game* game, GameObject* object, const Track& track, int steps) const {
    float worst = std::numeric_limits<float>::max();
    const float ownReach = reachOf(object);
    const int limit = std::min<int>(steps, static_cast<int>(track.size()));
    for (const auto& other : game->objects) {
        if (other.get() == object) continue;
        if (object->player != USER && other->player != USER) continue;
        const Track theirs = predict(game, other.get());
        const float need = ownReach + reachOf(other.get()) + kSeparation;
        const int n = std::min<int>(limit, static_cast<int>(theirs.size()));
        for (int k = 0; k < n; ++k)
            worst = std::min(
                worst,
                length(track[static_cast<size_t>(k)] - theirs[static_cast<size_t>(k)]) - need);
    }
    for (const auto& obstacle : game->obstacles) {
        if (!obstacle->isCollidable || !obstacle->hasCollisions) continue;
        const Vec2 p = obstacle->getPosition();
        for (const Collision& c : obstacle->collisions) {
            const Geometrics::Point centre =
                c.worldCenter(Geometrics::Point(p.x, p.y), obstacle->heading);
            const Vec2 o(centre.x, centre.y);
            const float need = c.radius + ownReach + kObstacleGap;
            for (int k = 0; k < limit; ++k)
                worst = std::min(worst, length(track[static_cast<size_t>(k)] - o) - need);
        }
    }
    return worst;
}

// [SECTION] Routes

Runway* Autopilot::targetRunway(Game* game, Airplane* plane) const {
    Runway* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (Airport* airport : game->airports) {
        for (const auto& runway : airport->getRunways()) {
            if (runway->getRunwayId() != plane->runwayId || !runway->isOpen()) continue;
            const float d = length(runway->getAbsolutePosition() - plane->getPosition());
            if (d < bestDistance) {
                bestDistance = d;
                best = runway.get();
            }
        }
    }
    return best;
}

namespace {

// Approach angle offsets from the runway axis tried in turn (radians, well inside the cone).
constexpr float kApproachOffsets[] = {0.0f, 0.45f, -0.45f, 0.85f, -0.85f};
constexpr int kApproachVariants = 5;

// Appends `loops` holding circles starting at `p` heading `dir`; returns the new heading.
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
        const float d = length(touchdown - from);
        const float handle = std::clamp(d * 0.35f, 10.0f, 120.0f);
        appendCubic(line, from, from + dir * handle, touchdown - towards * handle, touchdown,
                    std::max(2, static_cast<int>(d / 20.0f)));
        return resample(line, Autopilot::STEP_LENGTH);
    }
    const float a = runway->runwayAngle + kApproachOffsets[variant % kApproachVariants];
    const Vec2 u(std::cos(a), std::sin(a));
    const Vec2 approach = touchdown + u * (radius + kApproachDistance);
    if (!inside(limits, approach, kEdgeMargin)) return {};
    const float d = length(approach - from);
    const float handle = std::clamp(d * 0.4f, 20.0f, 160.0f);
    appendCubic(line, from, from + dir * handle, approach + u * handle, approach,
                std::max(2, static_cast<int>(d / 20.0f)));
    // The final stroke along the axis, into the landing circle and up to the touchdown point.
    line.push_back(touchdown);
    return resample(line, Autopilot::STEP_LENGTH);
}

}  // namespace

std::vector<Vec2> Autopilot::routeFor(Game* game, Airplane* plane, int loops, bool left,
                                      int variant) const {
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

std::vector<Vec2> Autopilot::departureFor(Game* game, Airplane* plane, int variant) const {
    const Vec2 from = plane->getPosition();
    const Vec2 dir = normalized(plane->takeOffDirection);
    std::vector<Vec2> route{from};
    // Along the runway until the roll has started, a little beyond the take-off distance.
    Vec2 p = from;
    const float needed = plane->takeOffDistance + 30.0f;
    while (length(p - plane->takeOffStart) <= needed && route.size() < 60) {
        p = p + dir * 10.0f;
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

// [SECTION] Decisions

void Autopilot::planTraffic(Game* game) {
    Airplane* chosen = nullptr;
    int chosenUrgency = 0;
    for (const auto& object : game->selectablePlanes) {
        Airplane* plane = asPlane(object.get());
        if (!plane || plane->player != USER || plane->status != FLYING) continue;
        if (!plane->airborne && plane->takeOffStarted) continue;  // rolling by itself
        if (plane->landingState != 0) {
            // On its final approach: only a predicted conflict far enough out makes it go round.
            Plan& plan = plans[plane->objectId];
            if (game->gameTime - plan.plannedAt < kReplanInterval || !plane->landingRunway)
                continue;
            if (plane->extras.lowOnFuel) continue;
            const float out =
                length(plane->landingRunway->getAbsolutePosition() - plane->getPosition());
            if (out < plane->landingRunway->landingRadius + 25.0f) continue;
            if (clearance(game, plane, predict(game, plane), kWatchSteps / 2) < 0.0f &&
                chosenUrgency < 4) {
                chosenUrgency = 4;
                chosen = plane;
            }
            continue;
        }
        if (plane->airborne && !inside(game->pathLimits, plane->getPosition(), 4.0f)) continue;
        Plan& plan = plans[plane->objectId];
        int urgency = 0;
        const double since = game->gameTime - plan.plannedAt;
        if (!plane->airborne) {
            // A departure waits: send it when its climb-out is clear, or when time runs out.
            if (plan.plannedAt < 0.0 || since > 0.5) urgency = plane->takeOffTimer < 1.5f ? 3 : 1;
        } else if (!pathOf(plane->objectId)) {
            urgency = 4;
        } else if (since > kReplanInterval) {
            if (plane->hasWarning) {
                urgency = 5;
            } else {
                const Track mine = predict(game, plane);
                if (clearance(game, plane, mine, kWatchSteps) < 0.0f)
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
    const float v = std::max(speedOf(plane), 1.0f);
    std::vector<Vec2> best, shortest;
    float bestClearance = -std::numeric_limits<float>::max();
    float shortestTime = std::numeric_limits<float>::max();
    bool bestHolding = false;
    bool found = false;
    // Shorter routes first: straight in, then with one, two or three holding circles.
    for (int loops = 0; loops <= (departure ? 0 : 3) && !found; ++loops) {
        for (int side = 0; side < (loops == 0 ? 1 : 2) && !found; ++side) {
            for (int variant = 0; variant < kApproachVariants && !found; ++variant) {
                std::vector<Vec2> route = departure
                                              ? departureFor(game, plane, variant)
                                              : routeFor(game, plane, loops, side == 0, variant);
                if (route.size() < 2) continue;
                float routeLength = 0.0f;
                for (size_t i = 1; i < route.size(); ++i)
                    routeLength += length(route[i] - route[i - 1]);
                const float time = routeLength / v;
                if (time < shortestTime) {
                    shortestTime = time;
                    shortest = route;
                }
                if (fuel && time > plane->countdownTime - 1.0f) continue;
                const Track track = predictRoute(plane, route);
                const float c = clearance(game, plane, track, static_cast<int>(track.size()));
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
    if (departure && !found && plane->takeOffTimer >= 1.0f) return false;  // wait on the runway
    // A holding aircraft only gets a new route when it is better than the one it flies.
    if (!fuel && plan.holding && bestHolding && pathOf(plane->objectId) && !plane->hasWarning) {
        const Track mine = predict(game, plane);
        if (clearance(game, plane, mine, kWatchSteps) >= 0.0f) return false;
    }
    plan.holding = bestHolding;
    ++plan.strokes;
    routeTracks[plane->objectId] = predictRoute(plane, best);
    Stroke stroke;
    stroke.objectId = plane->objectId;
    stroke.points = std::move(best);
    strokes.push_back(std::move(stroke));
    return true;
}

bool Autopilot::planCrash(Game* game) {
    std::vector<Airplane*> flying;
    for (const auto& object : game->selectablePlanes) {
        Airplane* plane = asPlane(object.get());
        if (plane && plane->player == USER && plane->status == FLYING && plane->airborne &&
            plane->isCollidable && inside(game->pathLimits, plane->getPosition(), 4.0f))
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
        const Track theirs = predict(game, target);
        const float v = speedOf(hunter);
        for (size_t k = 4; k < theirs.size(); ++k) {
            const float t = static_cast<float>(k) * TRACK_STEP;
            const Vec2 meet = theirs[k];
            if (length(meet - hunter->getPosition()) > v * t) continue;
            const Vec2 dir = normalized(meet - hunter->getPosition());
            std::vector<Vec2> line{hunter->getPosition(), meet,
                                   clampInto(game->pathLimits, meet + dir * 150.0f, 2.0f)};
            Stroke stroke;
            stroke.objectId = hunter->objectId;
            stroke.points = resample(line, STEP_LENGTH);
            stroke.crash = true;
            strokes.push_back(std::move(stroke));
            return true;
        }
    }
    return false;
}

// [SECTION] Reports

void Autopilot::finishGame(Game* game, bool finished) {
    gameReported = true;
    GameResult result;
    result.level = game->getLevelId();
    result.difficulty = GameController::getDifficultyLevel();
    result.landed = game->getStatistics() ? game->getStatistics()->getPlanesLanded() : 0;
    result.time = game->gameTime;
    result.finished = finished;
    results.push_back(result);
    char seed[16] = "-";
    if (options.seed) std::snprintf(seed, sizeof seed, "%u", *options.seed);
    if (std::getenv("TARMIVA_AUTOPLAY_DEBUG")) {
        for (const auto& o : game->obstacles) {
            std::printf(
                "  obstacle %lld at %.0f,%.0f collidable %d circles %zu reach %.0f speed %.1f "
                "dynamic %d\n",
                static_cast<long long>(o->objectId), o->getPosition().x, o->getPosition().y,
                o->isCollidable, o->collisions.size(), reachOf(o.get()), o->speed, o->isDynamic);
        }
        for (const auto& object : game->objects) {
            Airplane* p = asPlane(object.get());
            if (!p) continue;
            const Vec2 at = p->getPosition();
            std::printf(
                "  id %lld model %s kind %d player %d at %.0f,%.0f dir %.2f,%.2f speed %.1f status "
                "%d air %d "
                "roll %d landing %d runway %d path %d collidable %d reach %.0f plan %.1f holding "
                "%d\n",
                static_cast<long long>(p->objectId), p->modelId.c_str(), p->kind, p->player, at.x,
                at.y, p->direction.x, p->direction.y, p->speed, p->status, p->airborne,
                p->takeOffStarted, p->landingState, p->runwayId, pathOf(p->objectId) != nullptr,
                p->isCollidable, reachOf(p),
                plans.count(p->objectId) ? plans.at(p->objectId).plannedAt : -1.0,
                plans.count(p->objectId) ? plans.at(p->objectId).holding : 0);
        }
    }
    std::printf("autoplay: level %d difficulty %d seed %s landed %lld time %.1f%s\n", result.level,
                result.difficulty, seed, static_cast<long long>(result.landed), result.time,
                finished ? "" : " (unfinished)");
    std::fflush(stdout);
}

void Autopilot::reportRunningGame() {
    if (lastGame && !gameReported && AppData::getInstance()->currentGame == lastGame &&
        Game::gameStatus >= 1)
        finishGame(lastGame, Game::gameStatus >= 3);
}

void Autopilot::reportMemory() {
    std::printf("autoplay: played %.0f min rss %ld kB\n", playedTime / 60.0, residentKilobytes());
    std::fflush(stdout);
}
