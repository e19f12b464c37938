// [SECTION] Reading   [SECTION] Per frame and notifications   [SECTION] Landing test
#include "world/Airport.h"

#include <cmath>

#include "engine/base/Math.h"
#include "engine/core/Random.h"
#include "util/Geometrics.h"
#include "util/StringUtils.h"
#include "world/GameGlobals.h"

namespace {

// Two comma-separated numbers, missing ones read as 0.
engine::Vec2 readPair(const engine::Value& value) {
    std::vector<float> n = splitf(value.asString(), ',');
    // This also drops surplus numbers: "5" gives (5, 0) and "1,2,3" gives (1, 2).
    n.resize(2, 0.0f);
    return engine::Vec2(n[0], n[1]);
}

}  // namespace

// [SECTION] Reading

Airport* Airport::createAirport(const engine::ValueMap& dictionary) {
    auto* airport = new Airport();
    if (!airport->start()) {
        // The object has not yet been handed to the autorelease pool, so it must be deleted
        // directly.
        delete airport;
        return nullptr;
    }
    airport->autorelease();
    airport->setData(dictionary);
    return airport;
}

// The order of reading matters: the anchor and the image come before the runways, whose position
// is worked out from both, and the runways come before the initial rotation.
void Airport::setData(const engine::ValueMap& d) {
    kind = AIRPORT;
    isDynamic = false;

    const engine::Value* usePng = engine::findValue(d, "use-png");
    const std::string suffix = usePng && usePng->asBool() ? ".png" : "";

    if (const engine::Value* anchor = engine::findValue(d, "anchorPoint"))
        setAnchorPoint(readPair(*anchor));

    std::vector<Texture> textures;
    Texture::getTexturesData(textures, d, "%s");
    if (!textures.empty()) addTextures(textures);

    if (const engine::Value* img = engine::findValue(d, "img"))
        setSpriteFrame(img->asString() + suffix);
    if (const engine::Value* opacity = engine::findValue(d, "opacity")) {
        const int o = opacity->asInt();
        // Clamping comes before the narrowing cast, which would otherwise wrap 300 round to 44.
        setOpacity(static_cast<uint8_t>(o < 0 ? 0 : (o > 255 ? 255 : o)));
    }
    const engine::Value* imgScale = engine::findValue(d, "img-scale");
    setScale(imgScale ? imgScale->asFloat() : 1.0f);

    setInitialPosition(d);

    // Runways stand at the anchor point, so touchdown offsets are measured from the position.
    const engine::Size size = getContentSize();
    // This turns the anchor fraction into a point inside the sprite: a 200 by 100 image with
    // anchor (0.5, 0.5) places the runways at (100, 50).
    const engine::Vec2 runwayPosition(size.width * getAnchorPoint().x,
                                      size.height * getAnchorPoint().y);
    const engine::Value* list = engine::findValue(d, "runways");
    if (list && list->getType() == engine::Value::Type::Vector) {
        const engine::ValueVector& entries = list->asValueVector();
        // Runways are stored in reverse order of the data. checkLandingSequence returns the first
        // match, so where two entries both fit, the one listed later wins.
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            if (it->getType() != engine::Value::Type::Map) continue;
            Runway* runway = Runway::createRunway(it->asValueMap(), suffix, objectScale);
            if (!runway) continue;
            runway->setPosition(runwayPosition);
            runways.emplace_back(runway);
            addChild(runway);
        }
    }

    if (const engine::Value* target = engine::findValue(d, "targetOffset"))
        setTargetOffset(readPair(*target));

    rotating = false;
    if (const engine::Value* speedValue = engine::findValue(d, "rotationSpeed")) {
        // The data gives degrees per second and the code works in radians, so 90 becomes about
        // 1.571.
        rotationSpeed = speedValue->asFloat() * engine::kPi / 180.0f;
        rotating = true;
    }
    if (const engine::Value* initial = engine::findValue(d, "initialRotation")) {
        float angle;
        // The word RANDOM picks an angle from 0 up to a full turn, in radians; a number is read as
        // degrees.
        if (initial->getType() == engine::Value::Type::String && initial->asString() == "RANDOM") {
            const double r = static_cast<double>(engine::arc4random());
            angle = static_cast<float>(r / 4294967296.0 * (2.0 * engine::kPiDouble));
        } else {
            angle = initial->asFloat() * engine::kPi / 180.0f;
        }
        rotate(angle);
        rotating = true;
    }
}

// [SECTION] Per frame and notifications

void Airport::update(float dt) {
    if (rotating) {
        rotate(static_cast<float>(static_cast<double>(dt) * rotationSpeed *
                                  GameGlobals::GAME_SPEED_FAKTOR));
        // The runways must follow the new heading, because the landing test and take-off read
        // their angles.
        for (auto& runway : runways) runway->updateRunwayAngle(heading);
    }
    for (auto& runway : runways) runway->update(dt);
}

void Airport::reset() {
    openAirport();
    for (auto& runway : runways) runway->resetRunway();
}

// The heading is kept in radians, while the sprite's rotation is set in degrees. The runways are
// updated here as well, so a heading set directly keeps them in step.
void Airport::setHeading(float angle) {
    heading = angle;
    setRotation(engine::radiansToDegrees(heading));
    for (auto& runway : runways) runway->updateRunwayAngle(heading);
}

void Airport::openAirport() {
    for (auto& runway : runways) runway->openRunway();
}

bool Airport::objectSelected(GameObject* object) {
    bool found = false;
    for (auto& runway : runways) {
        if (runway->runwayId != object->getRunwayId()) continue;
        // Each +1 here is balanced by a -1 from either objectUnselected or objectLanding. Calling
        // both for one selection would lower the count twice. Every runway with the object's id is
        // changed, not just the first.
        runway->updateRelatedObjects(+1);
        found = true;
    }
    return found;
}

bool Airport::objectUnselected(GameObject* object) {
    bool found = false;
    for (auto& runway : runways) {
        if (runway->runwayId != object->getRunwayId()) continue;
        runway->updateRelatedObjects(-1);
        found = true;
    }
    return found;
}

bool Airport::objectLanding(GameObject* object) {
    bool found = false;
    for (auto& runway : runways) {
        if (runway->runwayId != object->getRunwayId()) continue;
        runway->addLandingLights();
        runway->updateRelatedObjects(-1);
        found = true;
    }
    return found;
}

// [SECTION] Landing test

Runway* Airport::checkLandingSequence(GameObject* object, PathControl::Path* path,
                                      PathControl::Point point) {
    using Geometrics::Point;
    const engine::Vec2 objectPos = object->getPosition();
    const PathControl::Point objectPoint(objectPos.x, objectPos.y);
    for (auto& ref : runways) {
        Runway* runway = ref.get();
        if (runway->isClose() || runway->runwayId != object->getRunwayId()) continue;

        // The tested stroke runs from the last drawn point to the new one, or from the object
        // itself when the path has no input to continue.
        const bool hasInput = path->canBeContinued();
        const PathControl::Point last = hasInput ? path->getLastInputPoint() : objectPoint;
        const Point s(last.x, last.y);
        const engine::Vec2 touchdown = runway->getAbsolutePosition();
        const Point t(touchdown.x, touchdown.y);
        const Point p(point.x, point.y);

        Point d = p - s;
        // The length must be taken before the vector is normalized, since the intersection test
        // needs the real length of the stroke as its limit.
        float len = d.length();
        d = d.normalize();
        Point q;
        Geometrics::Sphere circle{t, runway->landingRadius};
        // The stroke only has to touch the landing circle, so a fast stroke that jumps right
        // across it between two points still counts.
        if (!Geometrics::segmentIntersectSphere(s, d, circle, len, q)) continue;

        if (object->kind == HELICOPTER) {
            Point target = t;
            if (hasInput) {
                // A helicopter is sent halfway between the centre and the rim, on the side the
                // stroke came from. With the pad at (100, 100), a radius of 40 and a stroke from
                // (100, 200), the target is (100, 120).
                target = t + (s - t).normalize() * (runway->landingRadius * 0.5f);
            } else {
                // Picked up over its own pad: it hovers in at half speed (once, however
                // often it is picked up; the speed comes back when it leaves the pad).
                object->slowDownOverPad(runway);
            }
            path->clearOffset();
            path->forceInputPoint(target, objectPoint);
            return runway;
        }
        if (object->kind == PLANE) {
            // The angle is measured from the new point back to the old one, because the runway
            // angle also points against the direction of travel. A stroke from (100, 0) to (50, 0)
            // gives 0 and so lines up with a runway at angle 0.
            const double theta =
                std::atan2(static_cast<double>(s.y - p.y), static_cast<double>(s.x - p.x));
            const double e = Geometrics::angleDiff(runway->runwayAngle, theta);
            // An exit point accepts any direction. Elsewhere a stroke outside the cone is not
            // refused outright: the loop goes on to the next runway, and null is returned if none
            // fits.
            if (std::fabs(e) < LANDING_CONE || runway->isExitPoint()) {
                const Point u(std::cos(runway->runwayAngle), std::sin(runway->runwayAngle));
                // Both points lie beyond the touchdown point in the direction of travel, which
                // draws the path along the runway. With angle 0, touchdown at (300, 200), radius
                // 40 and runway distance 150, they are (260, 200) and then (150, 200).
                const Point first = t - u * runway->landingRadius;
                const Point second = t - u * runway->runwayDistance;
                path->clearOffset();
                path->forceInputPoint(first, objectPoint);
                path->forceInputPoint(second, objectPoint);
                return runway;
            }
        }
    }
    return nullptr;
}
