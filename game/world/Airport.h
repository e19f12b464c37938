// A static world object that carries runways, helipads and exit points: it places them from
// its level-file dictionary, may turn slowly with its runways, lights a runway's chase while an
// aircraft meant for it is guided, and runs the landing test that decides whether a new stroke
// of a flight path reaches a runway from an acceptable direction, finishing the path with the
// final approach when it does.
#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "world/GameObject.h"
#include "world/PathControl.h"
#include "world/Runway.h"

class Airport : public GameObject {
public:
    // Largest angle between a plane's stroke (reversed) and the approach axis that still
    // selects a runway, radians (75 degrees).
    static constexpr double LANDING_CONE = 1.30899693899576;

    // A new, started airport read from `dictionary`, autoreleased; null when starting fails.
    [[nodiscard]] static Airport* createAirport(const engine::ValueMap& dictionary);

    // Reads the keys of an airport dictionary and creates its runways.
    void setData(const engine::ValueMap& dictionary);
    // Per frame, called by the in-play layer: turning (game time), then every runway (dt).
    void update(float dt) override;
    // At the start of a game: every runway open, lights and taxi flags cleared.
    void reset();
    // Turns the airport to `angle` (radians clockwise) with its runways' approach axes: a game
    // watched again starts from the heading it started from.
    void setHeading(float angle);
    void openAirport();
    // The player picked up `object`: the chase runs on its runways. True when it has one here.
    bool objectSelected(GameObject* object);
    // The player let it go.
    bool objectUnselected(GameObject* object);
    // A landing test succeeded for `object`: flash and release its runways here.
    bool objectLanding(GameObject* object);
    // Whether the stroke from the path's last input point (or the object's position on an
    // empty path) to the finger at `point` reaches one of this airport's runways meant for
    // `object` from an acceptable side. When it does, the final approach is forced into `path`
    // and the runway is returned; otherwise null.
    Runway* checkLandingSequence(GameObject* object, PathControl::Path* path,
                                 PathControl::Point point);

    const std::vector<engine::RefPtr<Runway>>& getRunways() const { return runways; }

    // [SECTION] State
    std::vector<engine::RefPtr<Runway>> runways;  // reverse file order; also children
    bool rotating = false;
    float rotationSpeed = 0.0f;  // radians per second (the file gives degrees)

protected:
    Airport() = default;
};
