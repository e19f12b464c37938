#include "util/Geometrics.h"

#include <cmath>

namespace Geometrics {

float Point::length() const {
    return std::sqrt(x * x + y * y);
}

Point Point::normalize() const {
    const float n = x * x + y * y;
    if (n == 1.0f) return *this;
    const float len = std::sqrt(n);
    if (len < 2e-37f) return *this;
    const float inv = 1.0f / len;
    return {x * inv, y * inv};
}

namespace {

// Beyond this magnitude stepping by whole turns would take too long (or, for huge values,
// never change the value), so the remainder is taken first.
constexpr double WRAP_STEP_LIMIT = 1.0e4 * TWO_PI;

double wrapAngle(double value) {
    if (std::fabs(value) > WRAP_STEP_LIMIT) value = std::fmod(value, TWO_PI);  // inf gives NaN
    while (value < -PI) value += TWO_PI;
    while (value > PI) value -= TWO_PI;
    return value;
}

}  // namespace

double angleDiff(double a, double b) {
    return wrapAngle(a - b);
}

double angleDiffAbs(double a, double b) {
    return std::fabs(angleDiff(a, b));
}

double angleSum(double a, double b) {
    return wrapAngle(a + b);
}

Point angleSum(const Point& u, const Point& v) {
    return {u.x * v.x - u.y * v.y, u.y * v.x + u.x * v.y};
}

bool segmentIntersectSphere(const Point& p, const Point& d, const Sphere& s, float& t, Point& q) {
    const float tMax = t;
    const Point m = p - s.center;
    const float proj = m.dot(d);
    const float excess = m.dot(m) - s.radius * s.radius;
    if (excess > 0.0f && proj > 0.0f) return false;
    const float disc = proj * proj - excess;
    if (disc < 0.0f) return false;
    t = -proj - std::sqrt(disc);
    if (t > tMax) return false;
    if (t < 0.0f) t = 0.0f;
    q = p + d * t;
    return true;
}

}  // namespace Geometrics
