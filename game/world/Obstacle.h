// A fixed world object from the level file that aircraft must not touch: an explosive one
// destroys an aircraft on contact, a harmful cloud damages its engines. It takes part in
// collisions but never in proximity warnings, and never moves. A volcano's fire animation can
// be attached to it.
#pragma once

#include "engine/base/Value.h"
#include "world/GameObject.h"

class Obstacle : public GameObject {
public:
    // Frames of the volcano's fire: "forest-fire-0000" to "forest-fire-0031".
    static constexpr int FIRE_FRAMES = 32;
    // Seconds each fire frame is shown.
    static constexpr float FIRE_FRAME_TIME = 0.06f;

    // A new, started obstacle read from `dictionary`, autoreleased; null when starting fails.
    [[nodiscard]] static Obstacle* createObstacle(const engine::ValueMap& dictionary);

    // Reads "img", "animation", "explosive-collision", "scale", "alpha", the placement, the
    // collision circles and the quad-tree box.
    void setData(const engine::ValueMap& dictionary);
    // Whether contact destroys the aircraft (true) or damages its engines (false).
    bool getExplosiveCollision() const { return explosiveCollision; }

    bool explosiveCollision = true;

protected:
    Obstacle() = default;

private:
    // Attaches the fire animation when at least one of its frames is in the cache.
    void addVolcanoFire();
};
