// Flight paths drawn with a finger for one world object each: the touch positions are
// smoothed into a chain of quadratic curves, and the object consumes the line as it flies.
//
// All live paths are in `Path::list`, in creation order; the list owns them. A path knows its
// object only by object id. Everything here runs on the main thread and, once a path exists,
// adding points and following the path allocate no memory.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "util/Geometrics.h"

namespace PathControl {

// A position in design points of the playing field (y up): the game's one 2-D point.
using Point = Geometrics::Point;

// An area in design points: minimum x, minimum y, maximum x, maximum y.
struct Rectangle {
    float minX = 0.0f;
    float minY = 0.0f;
    float maxX = 0.0f;
    float maxY = 0.0f;
};

// One sample of the smoothed line. The last sample of a path holds no segment: its last four
// fields are not maintained.
struct PathPoint {
    float x = 0.0f;
    float y = 0.0f;
    float dirY = 0.0f;              // unit vector towards the next sample, y
    float dirX = 0.0f;              // unit vector towards the next sample, x
    float length = 0.0f;            // distance to the next sample
    float cumulativeLength = 0.0f;  // distance along the line from sample 0 to the next sample
};

// Result of following a path for one frame.
struct PathPosition {
    float x = 0.0f;  // position on the line, design points
    float y = 0.0f;
    float dirX = 0.0f;  // unit direction of the current segment; (0, 0) when the line has none
    float dirY = 0.0f;
    float angle = 0.0f;  // heading of the line, radians counter-clockwise from +x
};

class Path {
public:
    static constexpr int MAX_INPUT_POINTS = 100;
    static constexpr int MAX_POINTS = 300;
    static constexpr int MAX_FINGER_INPUTS = 97;         // finger points accepted below this count
    static constexpr int MAX_FORCED_INPUTS = 99;         // forced points accepted below this count
    static constexpr float DEFAULT_INPUT_LIMIT = 35.0f;  // design points between input points
    static constexpr float OFFSET_DECAY = 0.98f;         // offset factor per input point
    // Segments no longer than this (design points) have no direction of their own.
    static constexpr float MIN_SEGMENT_LENGTH = 1e-6f;

    // Every live path, oldest first. The list owns its paths.
    static std::vector<std::unique_ptr<Path>> list;

    // Builds a path for `objectId` drawn by touch `touchId` and appends it to the list.
    // `offset` is the finger's displacement from the object, `frontDistance` and
    // `rearDistance` the heading look-ahead and look-behind (design points), `limits` the area
    // finger points are clamped to. Returns the path, owned by the list.
    static Path* create(int touchId, std::int64_t objectId, Point offset, float frontDistance,
                        float rearDistance, Rectangle limits);
    // Number of live paths.
    static int size();
    // The i-th path in creation order (0 <= i < size()).
    static Path* at(int i);
    // The newest path drawn by `touchId`, or null.
    static Path* findPathWithTouchId(int touchId);
    // Removes and deletes every path of `objectId`, newest first.
    static void deletePathsWithObjectId(std::int64_t objectId);
    // Removes and deletes every path, newest first.
    static void clearPathList();

    Path(int touchId, std::int64_t objectId);

    // Adds a finger position (design points); `objectPosition` is where the object is now.
    void addInputPoint(Point point, Point objectPosition);
    // Adds a point that skips the finger checks (limits, spacing) and has a larger capacity.
    void forceInputPoint(Point point, Point objectPosition);
    // Moves the object `advance` design points along the path and reports where it is.
    // A path with fewer than two samples reports sample 0 with direction (1, 0).
    PathPosition updatePositionOnPath(float advance);

    void activateWithTouchId(int id);
    // Sets whether a finger draws the path; always clears `touchId`.
    void setTouchActive(bool flag);
    bool getTouchActive() const { return touchActive; }
    // Whether the path has input points a finger can continue from.
    bool canBeContinued() const { return inputCount > 0; }
    Point getLastInputPoint() const;
    // Whole curves still ahead of the object (may be negative on an empty path).
    int getInputPointsToEnd() const;
    // True when the object has used up the path and no finger draws it.
    bool destroy() const { return segmentIndex >= pointCount && !touchActive; }
    // Empties the path (input points, samples and progress); offset and touch id stay.
    void setFree();
    void setOffset(Point point) { offset = point; }
    void clearOffset() { offset = Point(); }
    // Minimum distance between successive input points, design points.
    void setInputLimit(float distance) { inputLimitSquared = distance * distance; }
    void setRotationDistance(float front, float rear);
    void setObjectId(std::int64_t id) { objectId = id; }
    void setLimits(Rectangle rectangle);
    // `point` clamped into `limits`.
    Point limitPoint(Point point) const;
    void setDraw(bool flag) { drawn = flag; }
    bool draw() const { return drawn; }

    int touchId;
    std::int64_t objectId;
    float distanceOnSegment = 0.0f;  // progress into the current segment, design points
    int inputCount = 0;
    int pointCount = 0;
    int segmentIndex = 0;  // the segment the object is on; samples before it are used up
    float inputLimitSquared = 0.0f;
    std::array<PathPoint, MAX_POINTS> points{};
    std::array<Point, MAX_INPUT_POINTS> inputPoints{};
    float fade = 0.0f;        // drawing fade, follows fadeTarget
    float fadeTarget = 0.0f;  // 0 while a finger draws, 1 otherwise
    bool drawn = true;
    bool touchActive = false;
    Point offset;  // finger displacement from the point it stands for; decays per input point
    float frontDistance = 0.0f;
    float rearDistance = 0.0f;
    Rectangle limits;
    bool hasLimits = false;

private:
    void newInputPoint(Point p, Point objectPosition, bool forced);
    // Rewrites the curves from input index `first` to the end.
    void smoothFrom(int first);
    // Writes curve `k` from `start` through `control` to `end` as samples 3k..3k+2.
    void writeCurve(int k, Point start, Point control, Point end);
    // Recomputes segment lengths and directions: all of them, or only the last six.
    void organizePathPoints(bool all);
};

}  // namespace PathControl
