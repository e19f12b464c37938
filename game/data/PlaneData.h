// One aircraft model of the catalogue: flight figures, collision circles, rotors, texture
// layers and damage-trail points. Aircraft copy the record of their model when they enter.
#pragma once

#include <string>
#include <vector>

#include "data/Collision.h"
#include "data/DamageTrailData.h"
#include "data/GameObjectTexture.h"
#include "data/RotorData.h"
#include "engine/base/Value.h"

struct PlaneData {
    std::string id;
    std::string sprite;     // sprite-frame name of the body
    int type = 0;           // object kind: 2 alien mothership, 3 plane, 4 helicopter; 0 unknown
    int extraType = 0;      // 0 none, 1 heavy bomber ... 6 rescue
    float rTouch = 0.0f;    // touch radius, level design units
    float rWarning = 0.0f;  // proximity-warning radius
    float rSize = 0.0f;     // body radius
    float speed = 0.0f;     // cruise speed
    float warningScale = 0.0f;
    float forwardAngleDamping = 0.0f;
    float forwardAngleSpring = 0.0f;  // the catalogue value times 60
    float pathFrontalDistance = 10.0f;
    float pathRearDistance = 10.0f;
    float damage = 100.0f;
    std::vector<Collision> collisions;        // reverse file order
    std::vector<RotorData> rotors;            // reverse file order
    std::vector<GameObjectTexture> textures;  // reverse file order
    DamageTrailData damageTrail;
    int enginesRequiredToFly = 1;
    float enginesDamageTimeOut = 1.0f;

    // Frame-name pattern of aircraft texture layers.
    static constexpr const char* TEXTURE_PATTERN = "aircrafts/%s.png";

    // Reads one catalogue entry into `out`. Returns false, with `problem` saying why (for
    // example: lacks the required key "speed"), when the entry is malformed; `out` is then
    // not to be used.
    static bool read(const engine::ValueMap& entry, PlaneData& out, std::string& problem);

    // Object kind for a "type" value; 0 for a name that is none of the three.
    static int typeFromString(const std::string& name);
    // Special role for an "extra-type" value; 0 for any other value.
    static int extraTypeFromString(const std::string& name);
};
