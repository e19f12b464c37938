// Value types of the engine: points, sizes, rectangles, colours, 2-D affine transforms and
// blend functions. Positions are design points with the origin at the bottom-left and y up;
// rotations are degrees clockwise, as nodes use them.
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Exact component comparison with no tolerance, so two positions reached by different
    // arithmetic may differ in the last bit.
    constexpr bool operator==(const Vec2& o) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    // Spares the square root when lengths are only compared, for example against a squared radius.
    constexpr float lengthSquared() const { return x * x + y * y; }
    float distance(Vec2 o) const { return (*this - o).length(); }
    constexpr float dot(Vec2 o) const { return x * o.x + y * o.y; }
    // Positive when `o` lies counter-clockwise of this vector, zero when they are parallel: (1, 0)
    // cross (0, 1) is 1.
    constexpr float cross(Vec2 o) const { return x * o.y - y * o.x; }
    /// Unit vector in the same direction; (0, 0) stays (0, 0).
    Vec2 getNormalized() const {
        float l = length();
        // The test keeps a zero vector from dividing by zero; (3, 4) has length 5 and gives (0.6,
        // 0.8).
        return l > 0.0f ? Vec2(x / l, y / l) : Vec2();
    }
    /// Counter-clockwise perpendicular.
    constexpr Vec2 getPerp() const { return {-y, x}; }
    static constexpr Vec2 zero() { return {0.0f, 0.0f}; }
};

struct Size {
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    constexpr bool operator==(const Size& o) const = default;
    static constexpr Size zero() { return {0.0f, 0.0f}; }
};

// The origin is the bottom-left corner as long as the size is not negative. The getters do not
// normalise: a width of -10 puts getMaxX() below getMinX(), and containsPoint() then rejects every
// point.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMidX() const { return origin.x + size.width * 0.5f; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMaxY() const { return origin.y + size.height; }
    constexpr float getMidY() const { return origin.y + size.height * 0.5f; }
    /// Inclusive of the edges.
    constexpr bool containsPoint(Vec2 p) const {
        // Neighbouring rectangles share their common edge: (10, 5) is inside both Rect(0, 0, 10,
        // 10) and Rect(10, 0, 10, 10). A rectangle of zero size still contains its origin.
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    constexpr bool operator==(const Rect& o) const = default;
};

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr Color3B() = default;
    constexpr Color3B(uint8_t r_, uint8_t g_, uint8_t b_) : r(r_), g(g_), b(b_) {}
    constexpr bool operator==(const Color3B& o) const = default;
    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

// Color4B and Color4F convert into each other, so one has to be declared ahead; a reference
// parameter is all Color4B needs until the full type is known.
struct Color4F;

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_)
        : r(r_), g(g_), b(b_), a(a_) {}
    // Implicit, so a Color3B can be passed where a Color4B is expected and comes out opaque.
    constexpr Color4B(Color3B c, uint8_t a_ = 255) : r(c.r), g(c.g), b(c.b), a(a_) {}
    inline Color4B(const Color4F& c);
    constexpr bool operator==(const Color4B& o) const = default;
};

// Components are stored as given, even outside 0 to 1; clamping happens only on conversion to
// Color4B.
struct Color4F {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    constexpr Color4F() = default;
    constexpr Color4F(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr Color4F(Color3B c, float a_ = 1.0f)
        : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(a_) {}
    constexpr Color4F(Color4B c)
        : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}
    constexpr bool operator==(const Color4F& o) const = default;
};

// Defined here because it reads the members of Color4F. Clamping comes before the cast, since a
// value beyond 255 would wrap in a uint8_t: 1.2 becomes 255, not 50. Rounding instead of
// truncating turns 0.5 (127.5) into 128 and lets a byte survive the trip through Color4F and back.
// A NaN component ends up as 0, because fmax returns its other argument.
inline Color4B::Color4B(const Color4F& c)
    : r(static_cast<uint8_t>(std::lround(std::fmin(std::fmax(c.r, 0.0f), 1.0f) * 255.0f))),
      g(static_cast<uint8_t>(std::lround(std::fmin(std::fmax(c.g, 0.0f), 1.0f) * 255.0f))),
      b(static_cast<uint8_t>(std::lround(std::fmin(std::fmax(c.b, 0.0f), 1.0f) * 255.0f))),
      a(static_cast<uint8_t>(std::lround(std::fmin(std::fmax(c.a, 0.0f), 1.0f) * 255.0f))) {}

/// 2-D affine transform: x' = a·x + c·y + tx, y' = b·x + d·y + ty.
struct AffineTransform {
    // The defaults are the identity. (a, b) is where the x axis goes and (c, d) where the y axis
    // goes.
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    static constexpr AffineTransform identity() { return {}; }
    static constexpr AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static constexpr AffineTransform scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    /// Rotation by `radians` counter-clockwise (nodes pass minus their clockwise rotation).
    static AffineTransform rotation(float radians) {
        float s = std::sin(radians), co = std::cos(radians);
        // A quarter turn has s = 1 and co = 0, which takes (1, 0) to (0, 1).
        return {co, s, -s, co, 0, 0};
    }

    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// this ∘ other: first `other`, then `this`.
    constexpr AffineTransform operator*(const AffineTransform& o) const {
        // Order matters: translation(10, 0) * scale(2, 2) takes (1, 1) to (12, 2), while scale(2,
        // 2) * translation(10, 0) takes it to (22, 2).
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    AffineTransform inverse() const {
        float det = a * d - b * c;
        // A transform that flattens the plane, such as a scale of 0 on one axis, has no inverse;
        // callers get the identity and no error.
        if (det == 0.0f) return identity();
        float inv = 1.0f / det;
        // The translation is the negated original one passed through the inverted linear part. For
        // x' = 2x + 10 with the same scale on y, det is 4 and tx becomes -20 * 0.25 = -5, so 12
        // maps back to 12 * 0.5 - 5 = 1.
        return {
            d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    }
    constexpr bool operator==(const AffineTransform& o) const = default;
};

/// Blend factors of a draw, as (source, destination) of the usual blend equation.
enum class BlendFactor : uint8_t {
    Zero,
    One,
    SrcAlpha,
    OneMinusSrcAlpha,
    DstColor,
    OneMinusDstColor
};

// A default-constructed value equals alphaNonPremultiplied().
struct BlendFunc {
    BlendFactor src = BlendFactor::SrcAlpha;
    BlendFactor dst = BlendFactor::OneMinusSrcAlpha;
    constexpr bool operator==(const BlendFunc& o) const = default;
    /// Normal alpha blending (source alpha, one minus source alpha).
    static constexpr BlendFunc alphaNonPremultiplied() {
        return {BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha};
    }
    /// Additive (source alpha, one).
    static constexpr BlendFunc additive() { return {BlendFactor::SrcAlpha, BlendFactor::One}; }
    /// Premultiplied alpha (one, one minus source alpha).
    static constexpr BlendFunc alphaPremultiplied() {
        // The source colour already carries its alpha, so a SrcAlpha factor here would apply it
        // twice and darken translucent pixels.
        return {BlendFactor::One, BlendFactor::OneMinusSrcAlpha};
    }
    // The source replaces the destination, whatever its alpha.
    static constexpr BlendFunc disable() { return {BlendFactor::One, BlendFactor::Zero}; }
};

inline constexpr float kPi = 3.14159265358979323846f;
// The same in double precision, for angle arithmetic done in doubles.
inline constexpr double kPiDouble = 3.14159265358979323846;
constexpr float degreesToRadians(float deg) {
    // Keeps the sign, so a clockwise node angle must be negated for AffineTransform::rotation():
    // 90 degrees clockwise is passed as -90 and takes (0, 1) to (1, 0).
    return deg * kPi / 180.0f;
}
constexpr float radiansToDegrees(float rad) {
    return rad * 180.0f / kPi;
}

/// Clamp `v` into [lo, hi].
template <typename T>
constexpr T clampf(T v, T lo, T hi) {
    // Expects lo <= hi; if they are swapped, a `v` below `lo` gives `lo` even though that exceeds
    // `hi`. A NaN fails both comparisons and is returned as it is.
    return v < lo ? lo : (v > hi ? hi : v);
}

}  // namespace engine
