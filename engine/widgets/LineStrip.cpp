#include "engine/widgets/LineStrip.h"

namespace engine {

namespace {

// Unit direction from point i towards the next distinct point, searching forwards; (0, 0)
// when every later point coincides with point i.
Vec2 forwardDirection(const Vec2* centres, size_t count, size_t i) {
    for (size_t j = i + 1; j < count; ++j) {
        Vec2 d = centres[j] - centres[i];
        if (d.lengthSquared() > 1e-12f) return d.getNormalized();
    }
    return Vec2();
}

// Unit direction into point i from the previous distinct point, searching backwards.
Vec2 backwardDirection(const Vec2* centres, size_t i) {
    for (size_t j = i; j-- > 0;) {
        Vec2 d = centres[i] - centres[j];
        if (d.lengthSquared() > 1e-12f) return d.getNormalized();
    }
    return Vec2();
}

}  // namespace

void LineStrip::widen(const Vec2* centres, size_t count, float width, Vec2* out) {
    float half = width * 0.5f;
    for (size_t i = 0; i < count; ++i) {
        Vec2 in = backwardDirection(centres, i);
        Vec2 ahead = forwardDirection(centres, count, i);
        if (in == Vec2()) in = ahead;
        if (ahead == Vec2()) ahead = in;
        Vec2 offset;
        if (in == Vec2()) {
            // No direction at all: a single point, or all points coincide.
            offset = Vec2(0.0f, half);
        } else {
            Vec2 normalIn = in.getPerp();
            Vec2 normalAhead = ahead.getPerp();
            Vec2 bisector = (normalIn + normalAhead).getNormalized();
            if (bisector == Vec2()) {
                // The line turns right back on itself: keep the incoming side.
                bisector = normalIn;
            }
            // Mitre: the bisector's length that keeps both edges `half` away from the centre.
            float cosHalfAngle = bisector.dot(normalIn);
            float length =
                cosHalfAngle > 1.0f / kMiterLimit ? half / cosHalfAngle : half * kMiterLimit;
            offset = bisector * length;
        }
        out[2 * i] = centres[i] + offset;
        out[2 * i + 1] = centres[i] - offset;
    }
}

}  // namespace engine
