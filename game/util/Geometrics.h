// Plane geometry shared by every world object: points, boxes, circles and the angle helpers.
//
// Conventions: positions are design points with the origin at the bottom-left and y up. A
// heading h is in radians, positive clockwise on screen, with direction vector (cos h, -sin h).
// A mathematical angle a (counter-clockwise, as atan2 gives it) is the heading -a.
#pragma once

#include "engine/base/Math.h"

namespace Geometrics {

// The engine's single-precision pi (the value every heading is built on) widened to double,
// used by the angle wrapping: 3.1415927410125732, not the double pi.
inline constexpr double PI = static_cast<double>(engine::kPi);
inline constexpr double TWO_PI = 2.0 * PI;
static_assert(PI == 3.1415927410125732 && TWO_PI == 6.2831854820251465);

// A 2-D point or vector in design points.
struct Point {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Point() = default;
    constexpr Point(float px, float py) : x(px), y(py) {}

    constexpr Point operator+(const Point& o) const { return {x + o.x, y + o.y}; }
    constexpr Point operator-(const Point& o) const { return {x - o.x, y - o.y}; }
    constexpr Point operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Point& o) const { return x == o.x && y == o.y; }

    // x * o.x + y * o.y.
    constexpr float dot(const Point& o) const { return x * o.x + y * o.y; }
    // Euclidean length.
    float length() const;
    // A unit-length copy. A vector of squared length exactly 1, or of length below 2e-37, is
    // returned unchanged (so the zero vector stays zero).
    Point normalize() const;
};

// An axis-aligned box given as offsets from an object's position (design points).
struct Rectangle {
    float minX = 0.0f;
    float minY = 0.0f;
    float maxX = 0.0f;
    float maxY = 0.0f;

    constexpr Rectangle() = default;
    constexpr Rectangle(float x0, float y0, float x1, float y1)
        : minX(x0), minY(y0), maxX(x1), maxY(y1) {}
};

// A circle: centre and radius in design points.
struct Sphere {
    Point center;
    float radius = 0.0f;
};

// a - b wrapped into [-pi, pi] (radians, double precision).
double angleDiff(double a, double b);
// |angleDiff(a, b)|.
double angleDiffAbs(double a, double b);
// a + b wrapped into [-pi, pi].
double angleSum(double a, double b);
// Composition of two rotations given as direction vectors (complex multiplication).
Point angleSum(const Point& u, const Point& v);

// Intersects the ray p + t*d with circle s for t up to the value of `t` on entry. On a hit
// returns true with `t` the entry parameter (0 when p lies inside the circle) and `q` the
// entry point. With a unit `d` and the segment length in `t`, a hit means the segment enters
// or starts inside the circle. On a miss beyond the range `t` holds the computed parameter.
bool segmentIntersectSphere(const Point& p, const Point& d, const Sphere& s, float& t, Point& q);

}  // namespace Geometrics
