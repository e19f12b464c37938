// One collision circle of a world object, in the object's own unrotated frame.
#pragma once

#include <string>

#include "util/Geometrics.h"

class Collision {
public:
    // Circle of `radius` centred at (x, y) from the object's position (design points).
    Collision(float x, float y, float radius);
    // Parses "x,y,radius" (decimal numbers separated by commas); a missing number reads as 0.
    explicit Collision(const std::string& text);
    Collision() : Collision(0.0f, 0.0f, 0.0f) {}

    // Multiplies x, y and radius by `factor` (the data store's HD scale) and re-derives the
    // rest.
    void scaleHD(float factor);

    // World centre of the circle for an object at `position` with heading `heading` (radians,
    // clockwise): position + distance * (cos t, sin t) with t = angleDiff(angle, heading).
    Geometrics::Point worldCenter(const Geometrics::Point& position, float heading) const;

    float radius;
    float radiusSquared;  // radius * radius
    float x;              // centre offset, unrotated, design points
    float y;
    float distance;  // sqrt(x * x + y * y)
    float angle;     // atan2(y, x), radians counter-clockwise

private:
    void derive();
};
