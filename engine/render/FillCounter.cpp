#include "engine/render/FillCounter.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Twice the signed area of polygon `p` of `n` points (shoelace).
double twiceArea(const Vec2* p, int n) {
    double sum = 0.0;
    for (int i = 0, j = n - 1; i < n; j = i++)
        sum += static_cast<double>(p[j].x) * p[i].y - static_cast<double>(p[i].x) * p[j].y;
    return sum;
}

// Keeps the part of polygon `in` (n points) on the inner side of one axis-aligned edge: where
// the coordinate `axis` (0 = x, 1 = y) is ≥ `limit` when `keepAbove`, else ≤ it. A triangle cut
// by four edges has at most seven points.
int clipEdge(const Vec2* in, int n, Vec2* out, int axis, float limit, bool keepAbove) {
    auto coord = [axis](const Vec2& v) { return axis == 0 ? v.x : v.y; };
    auto inside = [&](const Vec2& v) { return keepAbove ? coord(v) >= limit : coord(v) <= limit; };
    int count = 0;
    for (int i = 0; i < n; ++i) {
        const Vec2& cur = in[i];
        const Vec2& prev = in[(i + n - 1) % n];
        const bool curIn = inside(cur), prevIn = inside(prev);
        if (curIn != prevIn) {
            const float t = (limit - coord(prev)) / (coord(cur) - coord(prev));
            out[count++] = prev + (cur - prev) * t;
        }
        if (curIn) out[count++] = cur;
    }
    return count;
}

}  // namespace

double clippedTriangleArea(Vec2 a, Vec2 b, Vec2 c, float x0, float y0, float x1, float y1) {
    if (x1 <= x0 || y1 <= y0) return 0.0;
    const float minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
    const float minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
    if (maxX <= x0 || minX >= x1 || maxY <= y0 || minY >= y1) return 0.0;
    Vec2 poly[2][8] = {{a, b, c}};
    int n = 3;
    if (minX < x0 || maxX > x1 || minY < y0 || maxY > y1) {
        // Partly outside: cut by each edge in turn (Sutherland-Hodgman on a rectangle).
        n = clipEdge(poly[0], n, poly[1], 0, x0, true);
        n = clipEdge(poly[1], n, poly[0], 0, x1, false);
        n = clipEdge(poly[0], n, poly[1], 1, y0, true);
        n = clipEdge(poly[1], n, poly[0], 1, y1, false);
        if (n < 3) return 0.0;
    }
    return std::fabs(twiceArea(poly[0], n)) * 0.5;
}

}  // namespace engine
