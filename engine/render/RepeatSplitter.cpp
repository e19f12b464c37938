#include "engine/render/RepeatSplitter.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A vertex with float colour, for interpolation along the cuts.
struct Point {
    float x, y, r, g, b, a, u, v;
};

Point toPoint(const Vertex& v) {
    return {v.position.x,
            v.position.y,
            static_cast<float>(v.color.r),
            static_cast<float>(v.color.g),
            static_cast<float>(v.color.b),
            static_cast<float>(v.color.a),
            v.texCoord.x,
            v.texCoord.y};
}

Point lerp(const Point& p, const Point& q, float t) {
    return {p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t, p.r + (q.r - p.r) * t,
            p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t,
            p.u + (q.u - p.u) * t, p.v + (q.v - p.v) * t};
}

// Nearest byte, halves away from zero, clamped to 0-255: the same as clamping std::lround(f),
// without the library call (it showed in profiles of path drawing).
uint8_t toByte(float f) {
    if (!(f > 0.0f)) return 0;
    if (f >= 255.0f) return 255;
    const int whole = static_cast<int>(f);
    return static_cast<uint8_t>(whole + (f - static_cast<float>(whole) >= 0.5f ? 1 : 0));
}

// t clamped to [0, 1]; not-a-number gives 0 (std::clamp would pass it through).
float clampUnit(float t) {
    return t > 0.0f ? (t < 1.0f ? t : 1.0f) : 0.0f;
}

// Keeps the part of the convex polygon `in` where sign × (coordinate − bound) ≥ 0; the
// coordinate is u when `onU`, else v.
int clipPolygon(const Point* in, int count, Point* out, bool onU, float bound, float sign) {
    int n = 0;
    for (int i = 0; i < count; ++i) {
        const Point& p = in[i];
        const Point& q = in[(i + 1) % count];
        float dp = sign * ((onU ? p.u : p.v) - bound);
        float dq = sign * ((onU ? q.u : q.v) - bound);
        if (dp >= 0) out[n++] = p;
        if ((dp >= 0) != (dq >= 0)) {
            // Always from the same end of the edge, so that neighbouring pieces get the very
            // same cut point and leave no crack between them.
            bool forward = p.x < q.x || (p.x == q.x && p.y < q.y);
            out[n++] = forward ? lerp(p, q, dp / (dp - dq)) : lerp(q, p, dq / (dq - dp));
        }
    }
    return n;
}

// Cell range [first, last] covered by [lo, hi]; a tiny overhang past an integer line does not
// open a new cell. False when the range lies too far out to be cut by cells: past 2^24 a float
// has no fraction left to cut, and past the range of int the cell numbers would overflow.
bool cellRange(float lo, float hi, int* first, int* last) {
    constexpr float kSlack = 1e-4f;
    constexpr float kLimit = 16777216.0f;
    const float firstCell = std::floor(lo + kSlack);
    const float lastCell = std::ceil(hi - kSlack) - 1.0f;
    if (!(std::fabs(firstCell) <= kLimit && std::fabs(lastCell) <= kLimit)) return false;
    *first = static_cast<int>(firstCell);
    *last = std::max(static_cast<int>(lastCell), *first);
    return true;
}

}  // namespace

bool RepeatSplitter::split(const Vertex& a, const Vertex& b, const Vertex& c, bool repeatU,
                           bool repeatV, std::vector<Vertex>& vertices, std::vector<int>& indices,
                           int indexBase) {
    const Point tri[3] = {toPoint(a), toPoint(b), toPoint(c)};
    int u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    // Not-a-number or infinite coordinates are never cut (min and max would not see a NaN).
    bool inRange = std::isfinite(tri[0].u + tri[1].u + tri[2].u + tri[0].v + tri[1].v + tri[2].v);
    if (repeatU && inRange) {
        inRange = cellRange(std::min({tri[0].u, tri[1].u, tri[2].u}),
                            std::max({tri[0].u, tri[1].u, tri[2].u}), &u0, &u1);
    }
    if (repeatV && inRange) {
        inRange = cellRange(std::min({tri[0].v, tri[1].v, tri[2].v}),
                            std::max({tri[0].v, tri[1].v, tri[2].v}), &v0, &v1);
    }
    // Cell numbers are within ±2^24 here, so the count fits a long long.
    const long long cells = inRange ? static_cast<long long>(u1 - u0 + 1) * (v1 - v0 + 1) : 0;
    bool cut = inRange && cells <= kMaxCellsPerTriangle;
    if (!cut) {
        u0 = u1 = v0 = v1 = 0;
        repeatU = repeatV = false;
    }

    // A triangle that lies inside one period on each repeating axis, edges included, comes
    // out of the cuts unchanged: shift it into [0, 1] at once. Most triangles of long dashed
    // strips are like that.
    if (u0 == u1 && v0 == v1) {
        auto inside = [](float t, int cell) {
            return t >= static_cast<float>(cell) && t <= static_cast<float>(cell + 1);
        };
        bool whole = true;
        for (const Point& p : tri) {
            if ((repeatU && !inside(p.u, u0)) || (repeatV && !inside(p.v, v0))) whole = false;
        }
        if (whole) {
            const int first = indexBase + static_cast<int>(vertices.size());
            for (const Vertex* source : {&a, &b, &c}) {
                Vertex out = *source;
                out.texCoord = Vec2(clampUnit(source->texCoord.x - static_cast<float>(u0)),
                                    clampUnit(source->texCoord.y - static_cast<float>(v0)));
                vertices.push_back(out);
            }
            indices.push_back(first);
            indices.push_back(first + 1);
            indices.push_back(first + 2);
            return cut;
        }
    }

    // Up to 3 + 4 vertices after four cuts of a triangle.
    Point bufferA[8], bufferB[8];
    for (int cu = u0; cu <= u1; ++cu) {
        for (int cv = v0; cv <= v1; ++cv) {
            std::copy(tri, tri + 3, bufferA);
            int n = 3;
            if (repeatU) {
                n = clipPolygon(bufferA, n, bufferB, true, static_cast<float>(cu), 1.0f);
                n = clipPolygon(bufferB, n, bufferA, true, static_cast<float>(cu + 1), -1.0f);
            }
            if (repeatV && n >= 3) {
                n = clipPolygon(bufferA, n, bufferB, false, static_cast<float>(cv), 1.0f);
                n = clipPolygon(bufferB, n, bufferA, false, static_cast<float>(cv + 1), -1.0f);
            }
            if (n < 3) continue;
            int first = indexBase + static_cast<int>(vertices.size());
            for (int i = 0; i < n; ++i) {
                const Point& p = bufferA[i];
                Vertex out;
                out.position = Vec2(p.x, p.y);
                out.color = Color4B(toByte(p.r), toByte(p.g), toByte(p.b), toByte(p.a));
                out.texCoord = Vec2(clampUnit(p.u - static_cast<float>(cu)),
                                    clampUnit(p.v - static_cast<float>(cv)));
                vertices.push_back(out);
            }
            for (int i = 1; i + 1 < n; ++i) {
                indices.push_back(first);
                indices.push_back(first + i);
                indices.push_back(first + i + 1);
            }
        }
    }
    return cut;
}

}  // namespace engine
