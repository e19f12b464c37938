#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "world/PathControl.h"

using PathControl::Path;
using PathControl::PathPoint;
using PathControl::PathPosition;
using PathControl::Point;
using PathControl::Rectangle;

namespace {

constexpr Rectangle FIELD{0.0f, 0.0f, 2000.0f, 2000.0f};

class PathControlTest : public ::testing::Test {
protected:
    void SetUp() override { Path::clearPathList(); }
    void TearDown() override { Path::clearPathList(); }

    static Path* newPath(Point offset = {}, float front = 10.0f, float rear = 10.0f,
                         Rectangle limits = FIELD, int touchId = 7, std::int64_t objectId = 42) {
        return Path::create(touchId, objectId, offset, front, rear, limits);
    }
};

Point mid(Point a, Point b) {
    return {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f};
}

Point bezier(Point p0, Point q, Point p1, double t) {
    const double u = 1.0 - t;
    return {static_cast<float>(u * u * p0.x + 2 * u * t * q.x + t * t * p1.x),
            static_cast<float>(u * u * p0.y + 2 * u * t * q.y + t * t * p1.y)};
}

// The samples a path of these input points must hold, computed curve by curve from scratch.
std::vector<Point> referenceSamples(const std::vector<Point>& in) {
    std::vector<Point> out;
    Point start = in[0];
    const int n = static_cast<int>(in.size());
    for (int a = 0; a <= n - 2; ++a) {
        const Point end = (a < n - 2) ? mid(in[a], in[a + 1]) : in[a + 1];
        for (int i = 1; i <= 3; ++i) out.push_back(bezier(start, in[a], end, i / 3.0));
        start = end;
    }
    return out;
}

// A winding finger stroke around the object at (100, 100), points about 40 apart.
std::vector<Point> windingStroke(int count) {
    std::vector<Point> pts;
    for (int i = 1; i <= count; ++i) {
        const float a = 0.35f * static_cast<float>(i);
        const float r = 60.0f + 14.0f * static_cast<float>(i);
        pts.push_back({1000.0f + r * std::cos(a), 1000.0f + r * std::sin(a)});
    }
    return pts;
}

// The point at arc length `s` along the samples; clamped to the line's ends.
Point pointAtArc(const Path& p, float s) {
    if (s <= 0.0f) return {p.points[0].x, p.points[0].y};
    float walked = 0.0f;
    for (int k = 0; k < p.pointCount - 1; ++k) {
        const PathPoint& sk = p.points[k];
        if (walked + sk.length >= s) {
            const float f = s - walked;
            return {sk.x + f * sk.dirX, sk.y + f * sk.dirY};
        }
        walked += sk.length;
    }
    const PathPoint& last = p.points[p.pointCount - 1];
    return {last.x, last.y};
}

TEST_F(PathControlTest, FingerThatStaysNearTheAircraftDrawsNothing) {
    Path* p = newPath();
    const Point aircraft(100.0f, 100.0f);
    for (const Point f : {Point(120.0f, 100.0f), Point(100.0f, 134.9f), Point(75.0f, 76.0f)}) {
        p->addInputPoint(f, aircraft);
        EXPECT_EQ(p->pointCount, 0);
        EXPECT_FALSE(p->canBeContinued());
    }
    EXPECT_FALSE(p->destroy());  // a finger still draws it
    p->setTouchActive(false);
    EXPECT_TRUE(p->destroy());
}

TEST_F(PathControlTest, FirstAcceptedPointGivesThreeInputsAndSixSamples) {
    Path* p = newPath();
    const Point aircraft(100.0f, 100.0f);
    const Point finger(160.0f, 180.0f);
    p->addInputPoint(finger, aircraft);

    ASSERT_EQ(p->inputCount, 3);
    ASSERT_EQ(p->pointCount, 6);
    EXPECT_EQ(p->inputPoints[0], aircraft);
    EXPECT_EQ(p->inputPoints[1], mid(aircraft, finger));
    EXPECT_EQ(p->inputPoints[2], finger);

    // The first curve runs straight from the aircraft towards the first midpoint: its three
    // samples lie on that line, in order, and the last of them is the midpoint itself.
    const Point firstMid = mid(aircraft, p->inputPoints[1]);
    const Point along(firstMid.x - aircraft.x, firstMid.y - aircraft.y);
    float previous = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const Point d(p->points[i].x - aircraft.x, p->points[i].y - aircraft.y);
        EXPECT_NEAR(d.x * along.y - d.y * along.x, 0.0f, 1e-2f) << i;
        const float t = (d.x * along.x + d.y * along.y) / (along.x * along.x + along.y * along.y);
        EXPECT_GT(t, previous) << i;
        previous = t;
    }
    EXPECT_NEAR(previous, 1.0f, 1e-5f);
    EXPECT_FALSE(p->points[0].x == aircraft.x && p->points[0].y == aircraft.y);
    EXPECT_NEAR(p->points[5].x, finger.x, 1e-4f);
    EXPECT_NEAR(p->points[5].y, finger.y, 1e-4f);
    EXPECT_TRUE(p->canBeContinued());
    EXPECT_EQ(p->getInputPointsToEnd(), 1);
}

TEST_F(PathControlTest, SmoothingAndIncrementalSegmentsMatchAFullRecompute) {
    Path* p = newPath();
    const Point aircraft(1000.0f, 1000.0f);
    std::vector<Point> accepted;
    for (const Point f : windingStroke(60)) {
        p->addInputPoint(f, aircraft);
        ASSERT_EQ(p->pointCount, 3 * (p->inputCount - 1));
    }
    accepted.assign(p->inputPoints.begin(), p->inputPoints.begin() + p->inputCount);
    const std::vector<Point> ref = referenceSamples(accepted);
    ASSERT_EQ(static_cast<int>(ref.size()), p->pointCount);

    float cumulative = 0.0f;
    for (int i = 0; i < p->pointCount; ++i) {
        ASSERT_NEAR(p->points[i].x, ref[i].x, 2e-3f) << i;
        ASSERT_NEAR(p->points[i].y, ref[i].y, 2e-3f) << i;
        if (i + 1 < p->pointCount) {
            const float dx = ref[i + 1].x - ref[i].x;
            const float dy = ref[i + 1].y - ref[i].y;
            const float len = std::sqrt(dx * dx + dy * dy);
            cumulative += len;
            ASSERT_NEAR(p->points[i].length, len, 3e-3f) << i;
            ASSERT_NEAR(p->points[i].cumulativeLength, cumulative, 0.05f) << i;
            ASSERT_NEAR(p->points[i].dirX, dx / len, 1e-3f) << i;
            ASSERT_NEAR(p->points[i].dirY, dy / len, 1e-3f) << i;
        }
    }
}

TEST_F(PathControlTest, SpacingLimitsAndOffsetOfInputPoints) {
    const Rectangle limits{0.0f, 0.0f, 500.0f, 400.0f};
    Path* p = newPath(Point(10.0f, -20.0f), 10.0f, 10.0f, limits);
    const Point aircraft(100.0f, 100.0f);

    p->addInputPoint({210.0f, 80.0f}, aircraft);  // stands for (200, 100)
    ASSERT_EQ(p->inputCount, 3);
    EXPECT_EQ(p->inputPoints[2], Point(200.0f, 100.0f));
    EXPECT_FLOAT_EQ(p->offset.x, 10.0f * 0.98f);
    EXPECT_FLOAT_EQ(p->offset.y, -20.0f * 0.98f);

    // Closer than 35 to the last input point: ignored, but the offset still decays.
    p->addInputPoint({230.0f, 80.0f}, aircraft);
    EXPECT_EQ(p->inputCount, 3);
    EXPECT_FLOAT_EQ(p->offset.x, 10.0f * 0.98f * 0.98f);

    // A finger point outside the limits is clamped into them.
    p->clearOffset();
    p->addInputPoint({900.0f, -50.0f}, aircraft);
    ASSERT_EQ(p->inputCount, 4);
    EXPECT_EQ(p->inputPoints[3], Point(500.0f, 0.0f));

    // A forced point is accepted at any distance and not clamped; the offset applies to it.
    p->setOffset({4.0f, 4.0f});
    p->forceInputPoint({505.0f, 1.0f}, aircraft);
    ASSERT_EQ(p->inputCount, 5);
    EXPECT_EQ(p->inputPoints[4], Point(501.0f, -3.0f));
    EXPECT_FLOAT_EQ(p->offset.x, 4.0f * 0.98f);
}

TEST_F(PathControlTest, CapacityIs97FingerPointsAndTwoMoreForced) {
    Path* p = newPath();
    const Point aircraft(0.0f, 0.0f);
    // A serpentine inside the field, successive points 40 apart.
    for (int i = 1; i <= 150; ++i) {
        p->addInputPoint({100.0f + 40.0f * static_cast<float>(i % 40),
                          100.0f + 50.0f * static_cast<float>(i / 40)},
                         aircraft);
    }
    EXPECT_EQ(p->inputCount, 97);
    p->addInputPoint({1500.0f, 1500.0f}, aircraft);
    EXPECT_EQ(p->inputCount, 97);
    p->forceInputPoint({10.0f, 10.0f}, aircraft);
    p->forceInputPoint({11.0f, 11.0f}, aircraft);
    EXPECT_EQ(p->inputCount, 99);
    p->forceInputPoint({12.0f, 12.0f}, aircraft);
    EXPECT_EQ(p->inputCount, 99);
    EXPECT_EQ(p->pointCount, 294);
}

TEST_F(PathControlTest, FollowingMatchesTheLineAndItsLookAheadHeading) {
    const float front = 25.0f;
    const float rear = 12.0f;
    Path* p = newPath({}, front, rear);
    const Point aircraft(1000.0f, 1000.0f);
    for (const Point f : windingStroke(30)) p->addInputPoint(f, aircraft);
    ASSERT_GT(p->pointCount, 6);
    const float total = p->points[p->pointCount - 2].cumulativeLength;
    const float firstSegment = p->points[0].length;
    const Point first(p->points[0].x, p->points[0].y);

    float travelled = 0.0f;
    const float step = 3.7f;
    bool sawSegmentZero = false;
    bool sawEnd = false;
    while (travelled + step < total - 0.5f) {
        const PathPosition pos = p->updatePositionOnPath(step);
        travelled += step;
        const Point expect = pointAtArc(*p, travelled);
        ASSERT_NEAR(pos.x, expect.x, 0.05f) << travelled;
        ASSERT_NEAR(pos.y, expect.y, 0.05f) << travelled;

        // Front: the point `front` ahead, or the last sample near the end. Rear: the point
        // `rear` behind, or the first sample while that lies on the first segment.
        const float frontArc = std::min(travelled + front, total);
        const Point f = pointAtArc(*p, frontArc);
        const Point r =
            (travelled - rear >= firstSegment) ? pointAtArc(*p, travelled - rear) : first;
        ASSERT_NEAR(pos.angle, std::atan2(f.y - r.y, f.x - r.x), 2e-3f) << travelled;
        if (p->segmentIndex == 0) {
            sawSegmentZero = true;
            ASSERT_NEAR(pos.angle, std::atan2(f.y - first.y, f.x - first.x), 1e-4f);
        }
        if (travelled + front > total) {
            sawEnd = true;
            const PathPoint& last = p->points[p->pointCount - 1];
            ASSERT_NEAR(pos.angle, std::atan2(last.y - r.y, last.x - r.x), 1e-4f);
        }
    }
    EXPECT_TRUE(sawSegmentZero);
    EXPECT_TRUE(sawEnd);
}

TEST_F(PathControlTest, FollowingPastTheEndContinuesStraightAndEmptiesThePath) {
    Path* p = newPath();
    const Point aircraft(100.0f, 100.0f);
    p->addInputPoint({200.0f, 100.0f}, aircraft);
    p->addInputPoint({250.0f, 160.0f}, aircraft);
    const PathPoint s = p->points[p->pointCount - 2];
    const float total = s.cumulativeLength;

    const PathPosition pos = p->updatePositionOnPath(total + 50.0f);
    EXPECT_FLOAT_EQ(pos.dirX, s.dirX);
    EXPECT_FLOAT_EQ(pos.dirY, s.dirY);
    EXPECT_FLOAT_EQ(pos.angle, std::atan2(s.dirY, s.dirX));
    // On the extension of the last segment, beyond its end.
    const float along = (pos.x - s.x) * s.dirX + (pos.y - s.y) * s.dirY;
    const float across = (pos.x - s.x) * s.dirY - (pos.y - s.y) * s.dirX;
    EXPECT_NEAR(across, 0.0f, 1e-3f);
    EXPECT_GT(along, s.length);

    EXPECT_EQ(p->pointCount, 0);
    EXPECT_EQ(p->inputCount, 0);
    EXPECT_FALSE(p->canBeContinued());
    EXPECT_FALSE(p->destroy());
    p->setTouchActive(false);
    EXPECT_TRUE(p->destroy());
}

TEST_F(PathControlTest, SamplesOnOneSpotKeepTheLastValidDirectionAndNeverGiveNaN) {
    const Point aircraft(100.0f, 100.0f);
    struct Case {
        const char* what;
        std::vector<Point> forced;  // forced after a finger point to (200, 100), or alone
        bool afterFinger;
        float dirX, dirY;  // the direction the degenerate stretch reports
    } cases[] = {
        // A helicopter picked up exactly on its pad centre: every sample on the aircraft.
        {"all on the aircraft", {aircraft}, false, 0.0f, 0.0f},
        // The same point forced twice after a straight stroke to the right.
        {"a point repeated", {{200.0f, 100.0f}, {200.0f, 100.0f}}, true, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        Path::clearPathList();
        Path* p = newPath();
        if (c.afterFinger) p->addInputPoint({200.0f, 100.0f}, aircraft);
        for (Point f : c.forced) p->forceInputPoint(f, aircraft);
        ASSERT_GE(p->pointCount, 2) << c.what;
        bool degenerate = false;
        for (int k = 0; k < p->pointCount - 1; ++k) {
            const PathPoint& sk = p->points[k];
            EXPECT_FALSE(std::isnan(sk.dirX) || std::isnan(sk.dirY)) << c.what << " " << k;
            if (sk.length > Path::MIN_SEGMENT_LENGTH) continue;
            degenerate = true;
            // The first segment has none before it; the others keep the one before.
            const PathPoint* before = k > 0 ? &p->points[k - 1] : nullptr;
            EXPECT_FLOAT_EQ(sk.dirX, before ? before->dirX : 0.0f) << c.what << " " << k;
            EXPECT_FLOAT_EQ(sk.dirY, before ? before->dirY : 0.0f) << c.what << " " << k;
        }
        EXPECT_TRUE(degenerate) << c.what;
        // Followed to its end and past it: finite positions, the reported direction.
        PathPosition pos;
        for (int frame = 0; frame < 200 && p->pointCount > 0; ++frame) {
            pos = p->updatePositionOnPath(1.5f);
            ASSERT_TRUE(std::isfinite(pos.x) && std::isfinite(pos.y)) << c.what;
            ASSERT_TRUE(std::isfinite(pos.dirX) && std::isfinite(pos.dirY)) << c.what;
            ASSERT_TRUE(std::isfinite(pos.angle)) << c.what;
        }
        EXPECT_EQ(p->pointCount, 0) << c.what;
        EXPECT_NEAR(pos.dirX, c.dirX, 1e-5f) << c.what;
        EXPECT_NEAR(pos.dirY, c.dirY, 1e-5f) << c.what;
    }
}

TEST_F(PathControlTest, FollowingAnEmptyPathReportsAndStaysSafe) {
    Path* p = newPath();
    testing::internal::CaptureStdout();
    const PathPosition pos = p->updatePositionOnPath(5.0f);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\npath: ERROR 1");
    EXPECT_FLOAT_EQ(pos.dirX, 1.0f);
    EXPECT_FLOAT_EQ(pos.dirY, 0.0f);
    EXPECT_EQ(p->pointCount, 0);
}

TEST_F(PathControlTest, DrawingNearTheEndRestartsFromTheAircraft) {
    Path* p = newPath();
    Point aircraft(100.0f, 100.0f);
    for (int i = 1; i <= 4; ++i) p->addInputPoint({100.0f + 40.0f * i, 100.0f}, aircraft);
    ASSERT_EQ(p->inputCount, 6);
    const PathPoint last = p->points[p->pointCount - 1];
    // Fly into the last three samples.
    const PathPosition pos =
        p->updatePositionOnPath(p->points[p->pointCount - 3].cumulativeLength + 1.0f);
    ASSERT_GE(p->segmentIndex, p->pointCount - 3);
    aircraft = Point(pos.x, pos.y);

    p->addInputPoint({last.x + 10.0f, last.y + 60.0f}, aircraft);
    EXPECT_EQ(p->inputCount, 3);
    EXPECT_EQ(p->pointCount, 6);
    EXPECT_EQ(p->segmentIndex, 0);
    EXPECT_FLOAT_EQ(p->distanceOnSegment, 0.0f);
    EXPECT_EQ(p->inputPoints[0], aircraft);
    EXPECT_EQ(p->inputPoints[1], Point(last.x, last.y));
}

// A path's look follows its finger. While the finger draws it stays the band (fade 0); once
// the finger lifts it fades towards the line by a tenth of what is left each frame, however far
// the aircraft flies in that frame, so the paths of a slow and a fast aircraft fade alike and
// pass 0.2 (where the end marker shows) on the third frame. A finger that takes the path again
// fades it back towards the band from where it stood, without a jump.
TEST_F(PathControlTest, ALiftedPathFadesByFramesAndATouchFadesItBackWithoutAJump) {
    for (const float advance : {0.0f, 0.5f, 4.0f}) {
        SCOPED_TRACE(advance);
        Path::clearPathList();
        Path* p = newPath({}, 10.0f, 10.0f, FIELD, 3);
        for (int i = 1; i <= 40; ++i)
            p->addInputPoint({100.0f + 20.0f * static_cast<float>(i), 100.0f}, {100.0f, 100.0f});
        for (int frame = 0; frame < 5; ++frame) {
            p->updatePositionOnPath(advance);
            EXPECT_FLOAT_EQ(p->fade, 0.0f);
        }

        p->setTouchActive(false);
        EXPECT_EQ(p->touchId, -1);
        EXPECT_EQ(Path::findPathWithTouchId(3), nullptr);
        std::vector<float> fades;
        for (int frame = 0; frame < 40; ++frame) {
            p->updatePositionOnPath(advance);
            fades.push_back(p->fade);
        }
        EXPECT_LE(fades[1], 0.2f);
        EXPECT_GT(fades[2], 0.2f);
        EXPECT_NEAR(fades[2], 1.0f - 0.9f * 0.9f * 0.9f, 1e-5f);
        for (size_t i = 1; i < fades.size(); ++i) EXPECT_GT(fades[i], fades[i - 1]) << i;
        EXPECT_GT(fades.back(), 0.98f);
        EXPECT_LT(fades.back(), 1.0f);

        p->activateWithTouchId(9);
        EXPECT_TRUE(p->getTouchActive());
        EXPECT_EQ(Path::findPathWithTouchId(9), p);
        const float held = p->fade;
        p->updatePositionOnPath(advance);
        EXPECT_NEAR(p->fade, held * 0.9f, 1e-5f);
    }
}

TEST_F(PathControlTest, PathListFindsNewestAndDeletesByObject) {
    Path* older = newPath({}, 10, 10, FIELD, 5, 1);
    Path* other = newPath({}, 10, 10, FIELD, 6, 2);
    Path* newer = newPath({}, 10, 10, FIELD, 5, 1);
    ASSERT_EQ(Path::size(), 3);
    EXPECT_EQ(Path::at(0), older);
    EXPECT_EQ(Path::at(2), newer);
    EXPECT_EQ(Path::findPathWithTouchId(5), newer);
    EXPECT_EQ(Path::findPathWithTouchId(6), other);
    EXPECT_EQ(Path::findPathWithTouchId(8), nullptr);

    Path::deletePathsWithObjectId(1);
    ASSERT_EQ(Path::size(), 1);
    EXPECT_EQ(Path::at(0), other);
    Path::clearPathList();
    EXPECT_EQ(Path::size(), 0);
}

}  // namespace
