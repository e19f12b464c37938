/*
 * Checks how angles wrap, how points add and normalize, where a segment first meets a circle, and
 * how a Collision is parsed, scaled and turned with a heading. Tables pin the edge cases to values
 * worked out by hand. Sweeps then compare the same functions with an independent answer:
 * std::remainder, plain cosines and sines, or dense sampling along the segment. The tests share
 * two constants and no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "data/Collision.h"
#include "util/Geometrics.h"

using Geometrics::Point;
using Geometrics::Sphere;

namespace {

constexpr double PI = Geometrics::PI;
constexpr double TWO_PI = Geometrics::TWO_PI;

// The expected results are given already wrapped into [-pi, pi]. For 3.0 and -3.0 the raw
// difference is 6.0, just over pi, so one turn comes off and about -0.283 is left. For 100.0 the
// nearest whole number of turns is 16, or about 100.531, which leaves about -0.531.
struct AngleCase {
    double a;
    double b;
    double diff;
    double sum;
};

TEST(Geometrics, AngleWrappingTable) {
    const AngleCase cases[] = {
        {PI, -PI, 0.0, 0.0},             // 2 pi wraps to 0; the sum is exactly 0
        {-PI, PI, 0.0, 0.0},             // -2 pi wraps to 0
        {PI, 0.0, PI, PI},               // exactly pi stays
        {-PI, 0.0, -PI, -PI},            // exactly -pi stays
        {0.5, 0.2, 0.3, 0.7},            //
        {3.0, -3.0, 6.0 - TWO_PI, 0.0},  // just over pi
        {100.0, 0.0, 100.0 - 16 * TWO_PI, 100.0 - 16 * TWO_PI},  // many turns
        {-100.0, 0.0, -100.0 + 16 * TWO_PI, -100.0 + 16 * TWO_PI},
    };
    for (const AngleCase& c : cases) {
        EXPECT_NEAR(Geometrics::angleDiff(c.a, c.b), c.diff, 1e-12) << c.a << " - " << c.b;
        EXPECT_NEAR(Geometrics::angleDiffAbs(c.a, c.b), std::fabs(c.diff), 1e-12);
        EXPECT_NEAR(Geometrics::angleSum(c.a, c.b), c.sum, 1e-12) << c.a << " + " << c.b;
    }
    // The exact value the wrapping yields for pi - (-pi): 2 pi - 2 pi, not a rounding leftover.
    EXPECT_EQ(Geometrics::angleDiff(PI, -PI), 0.0);
}

TEST(Geometrics, AngleWrappingSweepAgainstRemainder) {
    for (double a = -40.0; a <= 40.0; a += 0.37) {
        for (double b = -25.0; b <= 25.0; b += 0.53) {
            const double d = Geometrics::angleDiff(a, b);
            ASSERT_GE(d, -PI);
            ASSERT_LE(d, PI);
            // std::remainder takes off the nearest whole number of turns, so it has the same
            // range. The two could differ by a full turn only at an odd multiple of pi, and sums
            // and differences of these steps are multiples of 0.01, which never land there.
            ASSERT_NEAR(d, std::remainder(a - b, TWO_PI), 1e-9) << a << " " << b;
            const double s = Geometrics::angleSum(a, b);
            ASSERT_GE(s, -PI);
            ASSERT_LE(s, PI);
            ASSERT_NEAR(s, std::remainder(a + b, TWO_PI), 1e-9) << a << " " << b;
        }
    }
}

// At 1e300 neighbouring doubles lie much further apart than 2 pi, so subtracting one turn changes
// nothing and a loop that did so would never end. Only the range is checked, as the angle itself
// has no meaning left. Infinity and NaN have no wrapped angle and must come out as NaN.
TEST(Geometrics, AngleWrappingEndsForHugeAndNonFiniteValues) {
    const double d = Geometrics::angleDiff(1e300, 0.0);
    EXPECT_GE(d, -PI);
    EXPECT_LE(d, PI);
    EXPECT_TRUE(std::isnan(Geometrics::angleDiff(INFINITY, 0.0)));
    EXPECT_TRUE(std::isnan(Geometrics::angleSum(NAN, 0.0)));
}

// Here angles are unit vectors (cos, sin), and adding them is a rotation of one by the other. No
// wrapping shows in the result, so a + b can be compared directly even beyond pi.
TEST(Geometrics, VectorAngleSumComposesRotations) {
    for (float a = -7.0f; a < 7.0f; a += 0.41f) {
        for (float b = -7.0f; b < 7.0f; b += 0.29f) {
            const Point r = Geometrics::angleSum(Point(std::cos(a), std::sin(a)),
                                                 Point(std::cos(b), std::sin(b)));
            ASSERT_NEAR(r.x, std::cos(a + b), 1e-5f);
            ASSERT_NEAR(r.y, std::sin(a + b), 1e-5f);
        }
    }
}

TEST(Geometrics, PointArithmeticAndNormalize) {
    const Point a(3.0f, 4.0f);
    const Point b(-1.0f, 2.0f);
    EXPECT_EQ(a + b, Point(2.0f, 6.0f));
    EXPECT_EQ(a - b, Point(4.0f, 2.0f));
    EXPECT_EQ(a * 0.5f, Point(1.5f, 2.0f));
    // 3 * -1 + 4 * 2 = 5, and the length is the root of 9 + 16, also 5.
    EXPECT_FLOAT_EQ(a.dot(b), 5.0f);
    EXPECT_FLOAT_EQ(a.length(), 5.0f);

    struct NormalizeCase {
        Point in;
        Point out;
    };
    // The square of 1e-38 underflows to 0 in a float, so without the floor the division by the
    // length would give infinity.
    const NormalizeCase cases[] = {
        {{0.0f, 0.0f}, {0.0f, 0.0f}},  // zero stays zero, no NaN
        {{1.0f, 0.0f}, {1.0f, 0.0f}},  // squared length exactly 1: unchanged
        {{0.0f, -1.0f}, {0.0f, -1.0f}},
        {{3.0f, 4.0f}, {0.6f, 0.8f}},
        {{-10.0f, 0.0f}, {-1.0f, 0.0f}},
        {{1e-38f, 0.0f}, {1e-38f, 0.0f}},  // below the length floor: unchanged
    };
    for (const NormalizeCase& c : cases) {
        const Point n = c.in.normalize();
        EXPECT_FLOAT_EQ(n.x, c.out.x) << c.in.x << "," << c.in.y;
        EXPECT_FLOAT_EQ(n.y, c.out.y) << c.in.x << "," << c.in.y;
    }
}

// The directions in the table have length 1, so t is a distance in points along d from p.
struct SegmentCase {
    const char* what;
    Point p;
    Point d;
    Sphere s;
    float tMax;
    bool hit;
    float t;  // expected t on a hit
};

// Off centre, the line passes 3 from the centre of a circle of radius 5, so half the chord is 4
// and the entry lies at 10 - 4 = 6. Touching the rim with the very end counts as a hit: 10 - 2 = 8
// is reached with length 8 but not with 7.9. A start inside hits at 0 in any direction, even with
// length 0.
TEST(Geometrics, SegmentIntersectSphereTable) {
    const SegmentCase cases[] = {
        {"straight hit", {0, 0}, {1, 0}, {{10, 0}, 2}, 20, true, 8},
        {"hit off centre", {0, 0}, {1, 0}, {{10, 3}, 5}, 20, true, 6},
        {"ends just at the rim", {0, 0}, {1, 0}, {{10, 0}, 2}, 8, true, 8},
        {"beyond the end", {0, 0}, {1, 0}, {{10, 0}, 2}, 7.9f, false, 0},
        {"behind the start", {0, 0}, {1, 0}, {{-10, 0}, 2}, 100, false, 0},
        {"passes beside", {0, 0}, {1, 0}, {{10, 5}, 2}, 100, false, 0},
        {"start inside, pointing away", {1, 1}, {-1, 0}, {{0, 0}, 3}, 5, true, 0},
        {"start inside, pointing in", {1, 1}, {0, 1}, {{0, 0}, 3}, 0, true, 0},
    };
    for (const SegmentCase& c : cases) {
        // t goes in as the length of the segment and comes out as the distance to the hit, so it
        // must be set anew for each case. The odd start value of q makes a hit that leaves q
        // unwritten fail.
        float t = c.tMax;
        Point q(-99.0f, -99.0f);
        EXPECT_EQ(Geometrics::segmentIntersectSphere(c.p, c.d, c.s, t, q), c.hit) << c.what;
        if (c.hit) {
            EXPECT_NEAR(t, c.t, 1e-5f) << c.what;
            EXPECT_NEAR(q.x, c.p.x + c.d.x * c.t, 1e-5f) << c.what;
            EXPECT_NEAR(q.y, c.p.y + c.d.y * c.t, 1e-5f) << c.what;
        }
    }
}

TEST(Geometrics, SegmentIntersectSphereSweepAgainstSampling) {
    // Walk short segments past a circle in every direction and compare with a sampled answer.
    const Sphere s{{0, 0}, 10};
    for (float angle = 0.0f; angle < 6.28f; angle += 0.13f) {
        const Point d(std::cos(angle), std::sin(angle));
        for (float start = -30.0f; start <= 30.0f; start += 2.3f) {
            const Point p(start, 4.0f);
            const float length = 15.0f;
            bool sampled = false;
            float firstT = 0.0f;
            // The samples are 0.001 apart, so the first one inside can lie up to that much after
            // the true entry; the 2e-3 tolerance below covers this and float rounding.
            for (int i = 0; i <= 15000 && !sampled; ++i) {
                const float t = length * static_cast<float>(i) / 15000.0f;
                const Point at = p + d * t;
                // 100 is the radius squared. The rim counts as inside, as in the table.
                if (at.dot(at) <= 100.0f) {
                    sampled = true;
                    firstT = t;
                }
            }
            float t = length;
            Point q;
            const bool hit = Geometrics::segmentIntersectSphere(p, d, s, t, q);
            ASSERT_EQ(hit, sampled) << angle << " " << start;
            if (hit) {
                ASSERT_NEAR(t, firstT, 2e-3f) << angle << " " << start;
            }
        }
    }
}

TEST(Collision, ParsesTextAndDerivesFields) {
    const Collision c("10,-4,12");
    EXPECT_FLOAT_EQ(c.x, 10.0f);
    EXPECT_FLOAT_EQ(c.y, -4.0f);
    EXPECT_FLOAT_EQ(c.radius, 12.0f);
    EXPECT_FLOAT_EQ(c.radiusSquared, 144.0f);
    // 10 * 10 + 4 * 4 = 116: the distance runs from the origin to the centre of the circle.
    EXPECT_FLOAT_EQ(c.distance, std::sqrt(116.0f));
    EXPECT_FLOAT_EQ(c.angle, std::atan2(-4.0f, 10.0f));

    Collision scaled(3.0f, 4.0f, 2.0f);
    // Offset and radius both double, to (6, 8) and 4, and the derived fields must follow: the
    // squared radius goes from 4 to 16, the distance from 5 to 10, and the angle stays.
    scaled.scaleHD(2.0f);
    EXPECT_FLOAT_EQ(scaled.radius, 4.0f);
    EXPECT_FLOAT_EQ(scaled.radiusSquared, 16.0f);
    EXPECT_FLOAT_EQ(scaled.distance, 10.0f);
    EXPECT_FLOAT_EQ(scaled.angle, std::atan2(8.0f, 6.0f));

    const Collision partial("5");  // missing numbers read as 0
    EXPECT_FLOAT_EQ(partial.x, 5.0f);
    EXPECT_FLOAT_EQ(partial.radius, 0.0f);
}

TEST(Collision, WorldCentreTurnsWithTheHeading) {
    // A circle 10 points ahead of the nose; headings turn clockwise, direction (cos h, -sin h).
    const Collision nose(10.0f, 0.0f, 3.0f);
    const Point at(100.0f, 50.0f);
    for (float h = -6.0f; h <= 6.0f; h += 0.25f) {
        // At a heading of pi / 2 the centre is at (100, 40): y goes down as the heading grows.
        const Point c = nose.worldCenter(at, h);
        ASSERT_NEAR(c.x, 100.0f + 10.0f * std::cos(h), 1e-4f) << h;
        ASSERT_NEAR(c.y, 50.0f - 10.0f * std::sin(h), 1e-4f) << h;
    }
}

}  // namespace
