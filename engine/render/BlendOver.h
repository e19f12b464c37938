// Straight-alpha "over" of one RGBA pixel onto another, for the pixels the engine composes on
// the CPU (the glyphs, outline and shadow of a label).
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

/// Blends the pixel (r, g, b, a) over the RGBA pixel at `dst`.
inline void blendOver(uint8_t* dst, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    if (a == 0) return;
    const float sa = a / 255.0f;
    const float da = dst[3] / 255.0f;
    const float outA = sa + da * (1.0f - sa);
    if (outA <= 0.0f) return;
    auto mix = [&](uint8_t s, uint8_t d) {
        return static_cast<uint8_t>(std::lround((s * sa + d * da * (1.0f - sa)) / outA));
    };
    dst[0] = mix(r, dst[0]);
    dst[1] = mix(g, dst[1]);
    dst[2] = mix(b, dst[2]);
    dst[3] = static_cast<uint8_t>(std::lround(outA * 255.0f));
}

}  // namespace engine
