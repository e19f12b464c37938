// Where a damaged aircraft's smoke trails start, from the aircraft catalogue.
#pragma once

#include <vector>

#include "engine/base/Math.h"

struct DamageTrailData {
    int maxTrails = 1;                                    // most trails at once
    std::vector<engine::Vec2> positions{engine::Vec2()};  // offsets from the centre, design points
};
