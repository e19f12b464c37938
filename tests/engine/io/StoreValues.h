// The value sets the key-value store tests write in one process and check in another.
#pragma once

#include <cmath>
#include <string>

#include "engine/io/UserDefault.h"

namespace storevalues {

// Sets fixed values and numbered generations of values in a store. The checker repeats the
// writer's keys and literals, so both must change together. The writers only set values; the
// caller has to flush. A generation puts its number into every value, which lets a reader tell a
// complete set from a mixture of two.
inline constexpr const char* kGenerationKey = "generation";
inline constexpr int kGenerationKeys = 40;

inline void writeAll(engine::UserDefault& store) {
    store.setBoolForKey("soundOn", false);
    store.setBoolForKey("musicOn", true);
    store.setIntegerForKey("game-difficulty", -7);
    store.setIntegerForKey("big", 2147483647);
    store.setFloatForKey("float", 0.1f);
    store.setDoubleForKey("double", 3.141592653589793);
    store.setStringForKey("high-score-level-3", "12,0,4");
    store.setStringForKey("utf8 & <xml>", "Größe ✈ \"quoted\" \r\n\ttab");
    store.setStringForKey("empty", "");
}

/// Empty when every value of writeAll is read back exactly, else the first difference.
inline std::string checkAll(const engine::UserDefault& store) {
    // The default is the opposite of the stored value, so a missing key fails too.
    if (store.getBoolForKey("soundOn", true) != false) return "soundOn";
    if (store.getBoolForKey("musicOn", false) != true) return "musicOn";
    if (store.getIntegerForKey("game-difficulty") != -7) return "game-difficulty";
    if (store.getIntegerForKey("big") != 2147483647) return "big";
    if (store.getFloatForKey("float") != 0.1f) return "float";
    if (store.getDoubleForKey("double") != 3.141592653589793) return "double";
    if (store.getStringForKey("high-score-level-3") != "12,0,4") return "high-score-level-3";
    if (store.getStringForKey("utf8 & <xml>") != "Größe ✈ \"quoted\" \r\n\ttab") return "utf8";
    // The default "x" exposes a stored empty string that is treated as absent.
    if (!store.hasKey("empty") || store.getStringForKey("empty", "x") != "") return "empty";
    return {};
}

inline std::string generationText(int generation, int key) {
    return "generation " + std::to_string(generation) + " key " + std::to_string(key) +
           std::string(200, '.');
}

inline void writeGeneration(engine::UserDefault& store, int generation) {
    for (int key = 0; key < kGenerationKeys; ++key) {
        store.setStringForKey("text" + std::to_string(key), generationText(generation, key));
        // Generation 3, key 7 gives 3007; with keys below 1000 no two generations share a number.
        store.setIntegerForKey("number" + std::to_string(key), generation * 1000 + key);
    }
    // Brings a set to 2 * kGenerationKeys + 1 entries, the size the tests expect.
    store.setIntegerForKey(kGenerationKey, generation);
}

}  // namespace storevalues
