/*
 * Keeps a collision circle's centre in polar form beside x and y, so placing it in the world needs
 * one angle difference, a sine and a cosine. Both constructors and scaleHD() finish with derive().
 */
#include "data/Collision.h"

#include <cmath>
#include <vector>

#include "util/StringUtils.h"

Collision::Collision(float px, float py, float r) : radius(r), x(px), y(py) {
    derive();
}

Collision::Collision(const std::string& text) : radius(0.0f), x(0.0f), y(0.0f) {
    const std::vector<float> values = splitf(text, ',');
    if (values.size() > 0) x = values[0];
    if (values.size() > 1) y = values[1];
    if (values.size() > 2) radius = values[2];
    derive();
}

void Collision::scaleHD(float factor) {
    x *= factor;
    y *= factor;
    radius *= factor;
    derive();
}

// Must run after every change to x, y or radius. Scaling (3, 4) with radius 2 by 2 gives (6, 8)
// and 4, hence distance 10 and radiusSquared 16.
void Collision::derive() {
    radiusSquared = radius * radius;
    distance = std::sqrt(x * x + y * y);
    angle = std::atan2(y, x);
}

Geometrics::Point Collision::worldCenter(const Geometrics::Point& position, float heading) const {
    const float theta = static_cast<float>(Geometrics::angleDiff(angle, heading));
    return {position.x + distance * std::cos(theta), position.y + distance * std::sin(theta)};
}
