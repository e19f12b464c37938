// The game's two named colour palettes: aircraft colours (rotors, texture tints) and runway
// colours (runways and their lights in the level files). Names are matched exactly. Also the
// player's colour-blind assist setting: runway colours then come with shapes (world/RunwayShapes).
#pragma once

#include <string>

#include "engine/base/Math.h"

class GameColors {
public:
    // Aircraft palette ("NAVY_BLUE", "ENGINE_RED", ...); white for any other name.
    static engine::Color3B stringToColor(const std::string& name);
    // Runway palette ("RED", "TURQUOISE_NIGHT", ...); white for any other name.
    static engine::Color3B get(const std::string& name);

    /// Store key of the colour-blind assist (a bool, off when absent).
    static constexpr const char* COLOUR_BLIND_KEY = "colour-blind-assist";
    /// Whether the assist is on (read from the store each time: it changes only on the
    /// settings page, and a level reads it as it builds its markers).
    static bool isColourBlindAssistOn();
    /// Turns the assist on or off and writes the store.
    static void setColourBlindAssist(bool on);
};
