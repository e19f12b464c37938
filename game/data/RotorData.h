// One rotor sprite of a helicopter, from the aircraft catalogue.
#pragma once

#include <string>

#include "engine/base/Math.h"

struct RotorData {
    engine::Vec2 position;  // offset from the aircraft's centre, design points
    std::string sprite;     // sprite-frame name
    float speed = 0.0f;     // rotation speed of the rotor
    engine::Color3B color = engine::Color3B::white();
};
