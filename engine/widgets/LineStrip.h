// Widening a centre line into the vertices of a triangle strip of a given stroke width.
#pragma once

#include <cstddef>

#include "engine/base/Math.h"

namespace engine {

class LineStrip {
public:
    /// Longest a mitred corner may reach out, as a multiple of half the width; sharper bends
    /// are cut to this length.
    static constexpr float kMiterLimit = 2.0f;

    /// Writes 2 × `count` strip vertices for the `count` centre points: vertex 2k lies half of
    /// `width` to the left of centre point k (seen along the line), vertex 2k + 1 as far to
    /// its right, so the strip (0, 1, 2, 3, ...) covers the line `width` wide. At a bend both
    /// vertices lie on the bisector (mitred, at most kMiterLimit × width / 2 away). Repeated
    /// points take the direction of their neighbours; a line of one point, or of points that
    /// all coincide, gives vertices on the centre points themselves widened along y.
    /// `out` must hold 2 × `count` points; `centres` and `out` must not overlap.
    static void widen(const Vec2* centres, size_t count, float width, Vec2* out);
};

}  // namespace engine
