/*
 * Stateless helpers for polylines and rectangles, used to space out a stroke's finger positions,
 * time a route by its length and keep touches within bounds.
 */
#include "pilot/PilotGeometry.h"

#include <algorithm>

using engine::Vec2;

namespace PilotGeometry {

// A vector too short to have a direction yields (1, 0), avoiding a division by zero.
Vec2 normalized(Vec2 v) {
    const float l = v.length();
    return l > 1e-5f ? Vec2(v.x / l, v.y / l) : Vec2(1.0f, 0.0f);
}

std::vector<Vec2> resample(const std::vector<Vec2>& line, float step) {
    std::vector<Vec2> out;
    if (line.empty()) return out;
    out.push_back(line.front());
    // Distance since the last emitted point, kept across corners: with step 10 and segments of 14
    // and 8, 4 carries over and the second point lies 6 into the second segment. `step` must be
    // positive.
    float carried = 0.0f;
    for (size_t i = 1; i < line.size(); ++i) {
        Vec2 a = line[i - 1];
        const Vec2 b = line[i];
        float segment = (b - a).length();
        while (carried + segment >= step) {
            const float t = (step - carried) / segment;
            a = a + (b - a) * t;
            out.push_back(a);
            segment = (b - a).length();
            carried = 0.0f;
        }
        carried += segment;
    }
    // The final gap may be shorter than `step`; an end within 1 of the last point is dropped.
    if ((out.back() - line.back()).length() > 1.0f) out.push_back(line.back());
    return out;
}

// Starts after p0, so chained curves don't repeat their joint.
void appendCubic(std::vector<Vec2>& out, Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, int count) {
    for (int i = 1; i <= count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(count);
        const float s = 1.0f - t;
        out.push_back(p0 * (s * s * s) + p1 * (3.0f * s * s * t) + p2 * (3.0f * s * t * t) +
                      p3 * (t * t * t));
    }
}

bool inside(const PathControl::Rectangle& r, Vec2 p, float margin) {
    return p.x >= r.minX + margin && p.x <= r.maxX - margin && p.y >= r.minY + margin &&
           p.y <= r.maxY - margin;
}

// Needs a rectangle at least twice `margin` in each dimension, since std::clamp requires ordered
// bounds.
Vec2 clampInto(const PathControl::Rectangle& r, Vec2 p, float margin) {
    return Vec2(std::clamp(p.x, r.minX + margin, r.maxX - margin),
                std::clamp(p.y, r.minY + margin, r.maxY - margin));
}

float lengthOf(const std::vector<Vec2>& line) {
    float total = 0.0f;
    for (size_t i = 1; i < line.size(); ++i) total += (line[i] - line[i - 1]).length();
    return total;
}

}  // namespace PilotGeometry
