// Plane geometry the built-in pilot draws its strokes with: polylines resampled to finger
// steps, cubic curves, and the field's rectangle.
//
// Units: design points (origin bottom-left, y up).
#pragma once

#include <vector>

#include "engine/base/Math.h"
#include "world/PathControl.h"

namespace PilotGeometry {

// Unit vector of `v`; (1, 0) for a vector too short to have a direction.
engine::Vec2 normalized(engine::Vec2 v);
// Points of a polyline every `step` design points from its first point, and its last point.
std::vector<engine::Vec2> resample(const std::vector<engine::Vec2>& line, float step);
// Appends a cubic curve from p0 to p3 (control points p1, p2) as `count` points after p0.
void appendCubic(std::vector<engine::Vec2>& out, engine::Vec2 p0, engine::Vec2 p1, engine::Vec2 p2,
                 engine::Vec2 p3, int count);
// Whether `p` lies in `r` at least `margin` from its edges.
bool inside(const PathControl::Rectangle& r, engine::Vec2 p, float margin);
// `p` moved into `r`, `margin` from its edges.
engine::Vec2 clampInto(const PathControl::Rectangle& r, engine::Vec2 p, float margin);
// Length of a polyline.
float lengthOf(const std::vector<engine::Vec2>& line);

}  // namespace PilotGeometry
