// Cuts triangles at the period boundaries of a repeat-wrapped texture.
//
// SDL's renderers accept texture coordinates in [0, 1] only (they clamp or refuse the rest), so
// a triangle whose coordinates run past 1 on a repeating axis is cut along the integer lines of
// that axis; each piece gets coordinates shifted back into [0, 1]. Positions, colours and
// coordinates are interpolated linearly along the cuts, so the pieces cover exactly the
// original triangle. Axes that do not repeat are clamped to [0, 1].
#pragma once

#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class RepeatSplitter {
public:
    /// Most pieces one triangle may be cut into; beyond it the triangle is clamped instead
    /// (coordinates in the millions are bad data, not a pattern to draw).
    static constexpr int kMaxCellsPerTriangle = 4096;

    /// Appends the pieces of triangle (a, b, c) to `vertices` and `indices`; the index of a
    /// vertex is its position in `vertices` plus `indexBase`. Returns false when the triangle
    /// was clamped rather than cut.
    static bool split(const Vertex& a, const Vertex& b, const Vertex& c, bool repeatU, bool repeatV,
                      std::vector<Vertex>& vertices, std::vector<int>& indices, int indexBase);
};

}  // namespace engine
