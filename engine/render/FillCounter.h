// Counts the pixels a frame fills: the area of every drawn triangle, cut to the clip rectangle
// and the frame, summed over the frame. Divided by the frame's pixels it is the overdraw, whose
// floor is 1.0 for a frame that covers every pixel once. Independent of the backend: it reads
// the triangles the renderer hands over, in pixel space.
#pragma once

#include "engine/base/Math.h"

namespace engine {

/// Area in pixels of triangle (a, b, c), positions in pixels, cut to the rectangle
/// [x0, x1] × [y0, y1]. Either winding; 0 for a degenerate triangle or an empty rectangle.
double clippedTriangleArea(Vec2 a, Vec2 b, Vec2 c, float x0, float y0, float x1, float y1);

}  // namespace engine
