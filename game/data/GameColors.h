// The game's two named colour palettes: aircraft colours (rotors, texture tints) and runway
// colours (runways and their lights in the level files). Names are matched exactly.
#pragma once

#include <string>

#include "engine/base/Math.h"

class GameColors {
public:
    // Aircraft palette ("NAVY_BLUE", "ENGINE_RED", ...); white for any other name.
    static engine::Color3B stringToColor(const std::string& name);
    // Runway palette ("RED", "TURQUOISE_NIGHT", ...); white for any other name.
    static engine::Color3B get(const std::string& name);
};
