// What the built-in pilot expects the traffic to do: a track of positions for every aircraft
// (along its drawn path, straight on, or rolling off a runway when its countdown ends), and the
// clearance of a planned track from the other aircraft and the obstacles.
//
// It reads only what a player sees on the screen: positions, headings, speeds, the drawn paths,
// the obstacles' collision shapes and the markers that announce arrivals (an arrival flies in
// straight along its marker's course when the marker's time is up). Routes queued but not drawn yet
// count with the track the pilot planned for them.
//
// Units: design points (origin bottom-left, y up), seconds.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/base/Math.h"

class Game;
class GameObject;
struct PlaneData;
namespace PathControl {
class Path;
}

class TrafficPrediction {
public:
    // A predicted track: positions every TRACK_STEP seconds from now.
    using Track = std::vector<engine::Vec2>;
    static constexpr float TRACK_STEP = 0.25f;
    static constexpr int TRACK_STEPS = 120;  // 30 s
    // Extra gap kept between the collision circles of two aircraft, design points.
    static constexpr float SEPARATION = 26.0f;
    // Extra gap kept from the collision circles of obstacles, design points.
    static constexpr float OBSTACLE_GAP = 10.0f;

    // Design points per second the object moves along its path. An aircraft on the ground
    // counts with its cruise speed: its roll starts at that speed.
    static float speedOf(GameObject* object);
    // How far the collision circles of `object` reach from its position, design points.
    static float reachOf(const GameObject* object);
    // One collision circle of an obstacle where it stands now, design points.
    struct Circle {
        engine::Vec2 centre;
        float radius = 0.0f;
    };
    // The collision circles of the collidable obstacles in `game`.
    static std::vector<Circle> obstacleCircles(Game* game);
    // An announced arrival: its predicted track (far off the field until it enters, then
    // straight in) and the reach of its model's collision circles.
    struct Arrival {
        Track track;
        float reach = 0.0f;
    };
    // How far the collision circles of `model` reach from an aircraft's position, at `scale`
    // (the level's object scale); 0 for a model without circles.
    static float reachOfModel(const PlaneData& model, float scale);
    // The arrivals announced in `game` that have not entered yet.
    static std::vector<Arrival> announcedArrivals(Game* game);
    // The newest live path of `objectId`, or null.
    static PathControl::Path* pathOf(std::int64_t objectId);
    // Samples a polyline at the distances v * TRACK_STEP * k; `extend` continues straight after
    // its end, otherwise the track stops there.
    static Track sampleTrack(const std::vector<engine::Vec2>& line, float v, bool extend);

    // Predicted track of an aircraft: its queued route, its path, or its straight flight.
    // Empty for what is out of the way (landing, down, not an aircraft).
    Track predict(GameObject* object) const;
    // Track of `plane` flying the finger points `route`.
    Track predictRoute(GameObject* plane, const std::vector<engine::Vec2>& route) const;
    // Smallest gap (beyond the separation each pair needs) between `track` of `object` and the
    // predicted tracks of the other aircraft, up to `steps` samples; obstacles count too.
    float clearance(Game* game, GameObject* object, const Track& track, int steps) const;

    // A route queued for `objectId`, counted with `track` until it is drawn.
    void queue(std::int64_t objectId, Track track) { queued[objectId] = std::move(track); }
    // The queued route of `objectId` has been drawn: its path speaks for it now.
    void drawn(std::int64_t objectId) { queued.erase(objectId); }
    void clear() { queued.clear(); }

private:
    std::map<std::int64_t, Track> queued;
};
