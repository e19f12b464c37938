/*
 * Resolves colour names against two fixed tables that share one lookup, and keeps the colour-blind
 * setting in the engine's key-value store. The tables are separate name spaces: a name known to
 * one is not looked for in the other.
 */
#include "data/GameColors.h"

#include <string_view>

#include "engine/io/UserDefault.h"

namespace {

struct NamedColor {
    std::string_view name;
    engine::Color3B color;
};

constexpr NamedColor AIRCRAFT_COLORS[] = {
    {"NAVY_BLUE", {153, 176, 177}},       {"USAF_GREEN", {160, 145, 146}},
    {"LUFTWAFFE_GREEN", {144, 167, 134}}, {"RAF_SAND", {178, 156, 115}},
    {"RAF_GRAY", {152, 152, 152}},        {"JAP_GREEN", {135, 175, 125}},
    {"GERMAN_RED", {255, 80, 80}},        {"ENGINE_RED", {250, 45, 45}},
    {"ENGINE_YELLOW", {251, 194, 56}},    {"ENGINE_LEMON", {188, 194, 130}},
    {"ENGINE_BLUE", {126, 168, 202}},     {"ENGINE_RAF", {107, 122, 102}},
    {"ENGINE_ORANGE", {255, 162, 53}},    {"RADAR_DARK", {125, 125, 125}},
    {"RADAR_LIGHT", {175, 175, 175}},
};

constexpr NamedColor RUNWAY_COLORS[] = {
    {"RED", {255, 120, 120}},
    {"YELLOW", {255, 255, 100}},
    {"TURQUOISE", {102, 181, 176}},
    {"LIGHT_BLUE", {136, 190, 202}},
    {"RED_NIGHT", {155, 60, 60}},
    {"YELLOW_NIGHT", {155, 155, 0}},
    {"TURQUOISE_NIGHT", {76, 136, 132}},
    {"BLUE", {60, 160, 240}},
    {"GREEN", {140, 255, 100}},
    {"ORANGE", {225, 150, 100}},
    {"DARK_GREEN", {105, 165, 70}},
    {"LIGHT_GREY", {200, 200, 200}},
    {"DARK_GREY", {100, 100, 100}},
    {"ORANGE_SNOW", {225, 200, 150}},
};

// N is deduced from the array, so palettes of different lengths share this scan. The first exact
// match wins, and case counts: "red" does not find "RED".
template <std::size_t N>
engine::Color3B lookUp(const NamedColor (&palette)[N], const std::string& name) {
    for (const NamedColor& entry : palette) {
        if (entry.name == name) return entry.color;
    }
    // White doubles as the answer for unknown names, so a misspelt name in a data file shows as an
    // untinted object instead of failing the load.
    return engine::Color3B::white();
}

}  // namespace

engine::Color3B GameColors::stringToColor(const std::string& name) {
    return lookUp(AIRCRAFT_COLORS, name);
}

// "RED" gives (255, 120, 120) here but white from stringToColor(), whose table has no such entry.
engine::Color3B GameColors::get(const std::string& name) {
    return lookUp(RUNWAY_COLORS, name);
}

namespace {
// The store key as a string made once: the path drawing asks for the setting every frame, and
// the key is too long for a string's inline storage.
const std::string& colourBlindKey() {
    static const std::string key(GameColors::COLOUR_BLIND_KEY);
    return key;
}
}  // namespace

bool GameColors::isColourBlindAssistOn() {
    return engine::UserDefault::getInstance()->getBoolForKey(colourBlindKey(), false);
}

// Flushes at once, so the choice does not depend on a later flush by other code.
void GameColors::setColourBlindAssist(bool on) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setBoolForKey(colourBlindKey(), on);
    store->flush();
}
