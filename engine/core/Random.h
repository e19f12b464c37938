// The engine's random sources: a uniform random number in a range, and the process-wide 32-bit
// generator that stands for the system's arc4random.
//
// Both come from one seed (seedRandom) and are deterministic for it: two PCG32 streams (one for
// each source), so drawing from one never shifts the other. Without a call to seedRandom the
// sources start from a seed taken from the operating system. Main thread only.
#pragma once

#include <cstdint>

namespace engine {

/// Reseeds both sources; the same seed gives the same sequences.
void seedRandom(uint32_t seed);

/// Where both sources stand: restoring it makes them give again what they gave after it was
/// taken (a game played again from its start).
struct RandomState {
    uint64_t systemState = 0;
    uint64_t systemIncrement = 0;
    uint64_t engineState = 0;
    uint64_t engineIncrement = 0;
    bool operator==(const RandomState&) const = default;
};
RandomState saveRandomState();
void restoreRandomState(const RandomState& state);
/// Uniform 32-bit value (stands for arc4random; call it qualified, since the C library may
/// declare its own ::arc4random).
uint32_t arc4random();
/// Uniform integer in [min, max], both inclusive (min > max: the two are swapped).
int random(int min, int max);
/// Uniform real from min (included) to max (reached only through float rounding).
float random(float min, float max);
/// Uniform real in [0, 1).
float rand_0_1();

}  // namespace engine
