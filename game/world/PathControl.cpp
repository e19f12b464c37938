#include "world/PathControl.h"

#include <cmath>
#include <cstdio>

namespace PathControl {

namespace {

float distanceSquared(Point a, Point b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy;
}

Point midpoint(Point a, Point b) {
    return {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f};
}

Point positionOf(const PathPoint& s) {
    return {s.x, s.y};
}

// The point `distance` design points along the segment that starts at sample `s`.
Point alongSegment(const PathPoint& s, float distance) {
    return {s.x + distance * s.dirX, s.y + distance * s.dirY};
}

}  // namespace

std::vector<std::unique_ptr<Path>> Path::list;

// [SECTION] Path list

Path* Path::create(int touchId, std::int64_t objectId, Point offset, float frontDistance,
                   float rearDistance, Rectangle limits) {
    auto path = std::make_unique<Path>(touchId, objectId);
    path->setOffset(offset);
    path->setInputLimit(DEFAULT_INPUT_LIMIT);
    path->setRotationDistance(frontDistance, rearDistance);
    path->activateWithTouchId(touchId);
    path->setObjectId(objectId);
    path->setLimits(limits);
    list.push_back(std::move(path));
    return list.back().get();
}

int Path::size() {
    return static_cast<int>(list.size());
}

Path* Path::at(int i) {
    return list[static_cast<std::size_t>(i)].get();
}

Path* Path::findPathWithTouchId(int touchId) {
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if ((*it)->touchId == touchId) return it->get();
    }
    return nullptr;
}

void Path::deletePathsWithObjectId(std::int64_t objectId) {
    for (std::size_t i = list.size(); i-- > 0;) {
        if (list[i]->objectId == objectId) list.erase(list.begin() + static_cast<long>(i));
    }
}

void Path::clearPathList() {
    while (!list.empty()) list.pop_back();
}

// [SECTION] One path

Path::Path(int touch, std::int64_t object) : touchId(touch), objectId(object) {}

void Path::addInputPoint(Point point, Point objectPosition) {
    newInputPoint(point, objectPosition, false);
}

void Path::forceInputPoint(Point point, Point objectPosition) {
    newInputPoint(point, objectPosition, true);
}

void Path::activateWithTouchId(int id) {
    setTouchActive(true);
    touchId = id;
}

void Path::setTouchActive(bool flag) {
    touchActive = flag;
    fadeTarget = flag ? 0.0f : 1.0f;
    touchId = -1;
}

Point Path::getLastInputPoint() const {
    return inputCount > 0 ? inputPoints[static_cast<std::size_t>(inputCount - 1)] : Point();
}

int Path::getInputPointsToEnd() const {
    return static_cast<int>(std::floor((pointCount - segmentIndex - 1) / 3.0));
}

void Path::setFree() {
    segmentIndex = 0;
    inputCount = 0;
    pointCount = 0;
}

void Path::setRotationDistance(float front, float rear) {
    frontDistance = front;
    rearDistance = rear;
}

void Path::setLimits(Rectangle rectangle) {
    limits = rectangle;
    hasLimits = true;
}

Point Path::limitPoint(Point point) const {
    if (point.x < limits.minX) {
        point.x = limits.minX;
    } else if (point.x > limits.maxX) {
        point.x = limits.maxX;
    }
    if (point.y < limits.minY) {
        point.y = limits.minY;
    } else if (point.y > limits.maxY) {
        point.y = limits.maxY;
    }
    return point;
}

// [SECTION] Input points and smoothing

void Path::newInputPoint(Point p, Point objectPosition, bool forced) {
    const int maximum = forced ? MAX_FORCED_INPUTS : MAX_FINGER_INPUTS;
    if (inputCount >= maximum) return;

    // The finger touched beside the object: the path starts at the object and follows the
    // finger more exactly with every point.
    p = p - offset;
    offset = offset * OFFSET_DECAY;

    if (hasLimits && !forced) p = limitPoint(p);
    if (inputCount > 0 && !forced &&
        distanceSquared(p, inputPoints[static_cast<std::size_t>(inputCount - 1)]) <
            inputLimitSquared) {
        return;
    }

    if (static_cast<double>(segmentIndex) >= static_cast<double>(pointCount) - 3.0) {
        // The object is at the end of what was drawn (or nothing was): start again from it.
        const Point m = pointCount > 4
                            ? positionOf(points[static_cast<std::size_t>(pointCount - 1)])
                            : midpoint(p, objectPosition);
        if (!forced && distanceSquared(objectPosition, p) < inputLimitSquared) {
            setFree();
            return;
        }
        distanceOnSegment = 0.0f;
        segmentIndex = 0;
        pointCount = 1;
        inputCount = 3;
        points[0].x = objectPosition.x;
        points[0].y = objectPosition.y;
        inputPoints[0] = objectPosition;
        inputPoints[1] = m;
        inputPoints[2] = p;
    } else {
        inputPoints[static_cast<std::size_t>(inputCount)] = p;
        ++inputCount;
    }

    smoothFrom(inputCount - 3);
    organizePathPoints(false);
}

void Path::smoothFrom(int first) {
    // Each input point is the control point of one curve that runs from the midpoint before
    // it to the midpoint after it; the last curve ends at the last input point.
    for (int a = first; a < inputCount - 2; ++a) {
        const Point start = positionOf(points[static_cast<std::size_t>(a == 0 ? 0 : 3 * a - 1)]);
        const Point control = inputPoints[static_cast<std::size_t>(a)];
        writeCurve(a, start, control,
                   midpoint(control, inputPoints[static_cast<std::size_t>(a + 1)]));
    }
    const int k = inputCount - 2;
    const Point start = positionOf(points[static_cast<std::size_t>(pointCount - 1)]);
    writeCurve(k, start, inputPoints[static_cast<std::size_t>(k)],
               inputPoints[static_cast<std::size_t>(k + 1)]);
}

void Path::writeCurve(int k, Point start, Point control, Point end) {
    // Samples at t = 1, 2/3, 1/3; the start (t = 0) is the previous curve's last sample.
    double t = 1.0;
    for (int i = 2; i >= 0; --i) {
        const float tf = static_cast<float>(t);
        const Point a = start + (control - start) * tf;
        const Point b = control + (end - control) * tf;
        const Point sample = a + (b - a) * tf;
        PathPoint& out = points[static_cast<std::size_t>(3 * k + i)];
        out.x = sample.x;
        out.y = sample.y;
        t -= 1.0 / 3.0;
    }
    pointCount = 3 * k + 3;
}

void Path::organizePathPoints(bool all) {
    const int last = pointCount - 1;
    if (last < 1) return;
    // One new input point changes only the last six samples.
    const int first = (all || last < 6) ? 0 : last - 6;
    for (int i = first; i < last; ++i) {
        PathPoint& s = points[static_cast<std::size_t>(i)];
        const PathPoint& next = points[static_cast<std::size_t>(i + 1)];
        const float dx = next.x - s.x;
        const float dy = next.y - s.y;
        s.length = std::sqrt(dx * dx + dy * dy);
        s.cumulativeLength =
            s.length + (i > 0 ? points[static_cast<std::size_t>(i - 1)].cumulativeLength : 0.0f);
        if (s.length > MIN_SEGMENT_LENGTH) {
            s.dirY = dy / s.length;
            s.dirX = dx / s.length;
        } else {
            // Two samples on one spot (forced points where the object stands) have no
            // direction of their own: keep the one before, or none (0, 0) on the first.
            const PathPoint* before = i > 0 ? &points[static_cast<std::size_t>(i - 1)] : nullptr;
            s.dirY = before ? before->dirY : 0.0f;
            s.dirX = before ? before->dirX : 0.0f;
        }
    }
}

// [SECTION] Following

PathPosition Path::updatePositionOnPath(float advance) {
    fade = static_cast<float>(fade + 0.1 * (static_cast<double>(fadeTarget) - fade));

    const float goal = distanceOnSegment + advance;
    float walked = 0.0f;
    while (segmentIndex < pointCount - 1) {
        const PathPoint& s = points[static_cast<std::size_t>(segmentIndex)];
        if (walked + s.length > goal) {
            distanceOnSegment = goal - walked;

            // Heading: from a point behind the object on the line to a point ahead of it.
            Point front = positionOf(points[static_cast<std::size_t>(pointCount - 1)]);
            float f = frontDistance + distanceOnSegment;
            for (int k = segmentIndex; k < pointCount - 1; ++k) {
                const PathPoint& sk = points[static_cast<std::size_t>(k)];
                f -= sk.length;
                if (f <= 0.0f) {
                    f += sk.length;
                    front = alongSegment(sk, f);
                    break;
                }
            }
            Point rear = positionOf(points[0]);
            float r = distanceOnSegment - rearDistance;
            for (int k = segmentIndex; k > 0;) {
                const PathPoint& sk = points[static_cast<std::size_t>(k)];
                if (r >= 0.0f) {
                    rear = alongSegment(sk, r);
                    break;
                }
                if (k > 1) r += points[static_cast<std::size_t>(k - 1)].length;
                --k;
            }

            const Point at = alongSegment(s, distanceOnSegment);
            return {at.x, at.y, s.dirX, s.dirY, std::atan2(front.y - rear.y, front.x - rear.x)};
        }
        walked += s.length;
        ++segmentIndex;
    }

    // Past the end: fly straight on along the last segment and empty the path.
    PathPosition result;
    if (pointCount < 2) {
        std::fputs("\npath: ERROR 1", stdout);
        result = {points[0].x, points[0].y, 1.0f, 0.0f, 0.0f};
    } else {
        const PathPoint& s = points[static_cast<std::size_t>(pointCount - 2)];
        if (std::isnan(s.x)) std::fputs("\npath: ERROR 2", stdout);
        const Point at = alongSegment(s, distanceOnSegment + advance);
        result = {at.x, at.y, s.dirX, s.dirY, std::atan2(s.dirY, s.dirX)};
    }
    setFree();
    return result;
}

}  // namespace PathControl
