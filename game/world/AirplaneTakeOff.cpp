// Take-off: a new aircraft parked on a runway waits for its timer (with a count-down bubble),
// rolls along the runway and lifts off; a path drawn from a waiting aircraft is kept on the
// runway line.
#include <cmath>

#include "engine/base/Math.h"
#include "engine/scene/Sprite.h"
#include "util/Geometrics.h"
#include "world/Airplane.h"
#include "world/GameContext.h"
#include "world/Runway.h"
#include "world/TakeOffMessage.h"

namespace {

// Where the count-down bubble sits: this share of the touch radius from the centre, at 30
// degrees counter-clockwise from +x.
constexpr float MESSAGE_DISTANCE = 0.8f;
constexpr float MESSAGE_ANGLE = 0.5235988f;

}  // namespace

// Puts the aircraft on the runway in a waiting state. The status is already FLYING, but the PARKED
// phase, the cleared airborne flag and the zero speed mark it as not yet under way; updateTakeOff
// tests the speed to tell waiting from rolling.
void Airplane::setTakeOffData(Runway* runway, TrafficRecords::TakeOffPlane& plan) {
    status = FLYING;
    isCollidable = false;
    showsWarnings = false;
    warnsOthers = false;
    hasCollisions = false;
    airborne = false;
    altitudePhase = PARKED;

    const float a = runway ? runway->runwayAngle : 0.0f;
    takeOffDistance = runway ? runway->takeOffDistance : takeOffDistance;
    takeOffStart = runway ? runway->getAbsolutePosition() : getPosition();
    // The runway angle points against the direction of travel, hence the minus signs: an angle of
    // 0 gives a roll towards -x.
    takeOffDirection = engine::Vec2(-std::cos(a), -std::sin(a));
    takeOffTimer = plan.maxTaxiTime;
    speed = 0.0f;

    // On the ground at once.
    gotoGroundAltitudeParameters();
    // The target values are written straight into the shadow and body, so the aircraft does not
    // visibly shrink from flight size.
    if (shadow) {
        shadow->setOpacity(100);
        shadow->setPosition(shadowOffsetTarget);
        shadow->setScale(shadowScaleTarget);
    }
    if (textureContainer) textureContainer->setScale(bodyScaleTarget);

    setPosition(takeOffStart);
    takeOffRunway = runway;

    if (TakeOffMessage* message = TakeOffMessage::createTakeOffMessage()) {
        message->setBgColor(TAKE_OFF_MESSAGE_COLOR);
        message->setTime(static_cast<int>(takeOffTimer));
        const float r = MESSAGE_DISTANCE * touchRadius;
        message->setPosition(
            engine::Vec2(r * std::cos(MESSAGE_ANGLE), r * std::sin(MESSAGE_ANGLE)));
        addChild(message);
        takeOffMessage = message;
    }
}

void Airplane::updateTakeOff(double k) {
    if (speed == 0.0f) {
        // Repeated on every waiting step because the airport may be turning the runway under the
        // aircraft.
        if (takeOffRunway) {
            setInitialDirection(
                Geometrics::angleDiff(engine::kPiDouble, takeOffRunway->runwayAngle));
            setPosition(takeOffRunway->getTakeOffPosition(direction, 0.0f));
        }
        takeOffTimer = static_cast<float>(takeOffTimer - k);
        if (takeOffMessage) takeOffMessage->setTime(static_cast<int>(std::ceil(takeOffTimer)));
        if (takeOffTimer < 0.0f) initializeTakeOff();
        return;
    }
    const engine::Vec2 d = getPosition() - takeOffStart;
    // The margin brings lift-off forward: with a distance of 200 and a margin of 10, the aircraft
    // leaves the ground once it has rolled more than 190.
    if (std::sqrt(d.x * d.x + d.y * d.y) + LIFT_OFF_MARGIN > takeOffDistance) takeOff();
}

void Airplane::initializeTakeOff() {
    takeOffStarted = true;
    // A non-zero speed moves updateTakeOff from its waiting branch to its rolling branch.
    speed = cruiseSpeed;
    altitudePhase = ROLLING;
    if (takeOffMessage) {
        takeOffMessage->remove();
        takeOffMessage = nullptr;
    }
}

void Airplane::takeOff() {
    airborne = true;
    warnsOthers = true;
    if (GameContext* game = GameContext::current()) moveToContainer(game->takeOffPlanesNode);
    altitudePhase = CLIMBING;
    gotoFlightAltitudeParameters();
    if (takeOffRunway) {
        // The runway is released only at lift-off, so it stays occupied during the roll.
        takeOffRunway->setTaxiPlane(false);
        takeOffRunway->openRunway();
    }
    takeOffRunway = nullptr;
}

bool Airplane::verifyTakeOffPoint(const engine::Vec2& start, const engine::Vec2& previous,
                                  engine::Vec2& current) {
    if (takeOffStarted) return true;
    const engine::Vec2 d = current - previous;
    const float along = d.x * takeOffDirection.x + d.y * takeOffDirection.y;
    // The dot product is the step's length times the cosine of its angle to the runway, so strokes
    // that stray too far are refused. A step of zero length passes, as 0 < 0 is false.
    if (along < TAKE_OFF_STROKE_COSINE * std::sqrt(d.x * d.x + d.y * d.y)) return false;
    const engine::Vec2 rel = current - start;
    const float t = rel.x * takeOffDirection.x + rel.y * takeOffDirection.y;
    // The point is changed in place to its projection on the runway line: with start (0, 0) and
    // direction (-1, 0), a point at (-30, 4) becomes (-30, 0).
    current = start + takeOffDirection * t;
    const engine::Vec2 fromStart = current - takeOffStart;
    // A path drawn beyond the take-off distance starts the roll without waiting for the timer.
    if (std::sqrt(fromStart.x * fromStart.x + fromStart.y * fromStart.y) > takeOffDistance)
        initializeTakeOff();
    return true;
}
