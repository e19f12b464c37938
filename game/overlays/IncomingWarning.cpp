/*
 * Counts down to the arrival of an aircraft behind a pulsing badge, then passes the aircraft's
 * data to the host and fades out. The caller sets the runway and the entry point first, then calls
 * startIncomingWarning(), then setExtras(), because each step reads what the earlier ones stored.
 * After that update() drives everything: in state 0 it pulses until timeUp() switches to state 1,
 * and in state 1 it fades until removeIncomingWarning() takes the badge off its parent. The timer
 * keeps running below zero during the fade.
 */
#include "overlays/IncomingWarning.h"

#include <algorithm>
#include <cmath>

#include "data/AppData.h"
#include "data/GameColors.h"
#include "engine/base/Math.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/scene/Label.h"
#include "engine/widgets/DrawNode.h"
#include "frame/SafeArea.h"
#include "util/SafeFormat.h"
#include "world/Airplane.h"
#include "world/GameContext.h"
#include "world/GameGlobals.h"
#include "world/Runway.h"
#include "world/RunwayShapes.h"

namespace {

// The aircraft silhouette fills this share of the badge's width.
constexpr float AIRCRAFT_SHARE = 0.75f;
// Fuel seconds: between 1.7 and 2.3 times the straight flight from the badge to the runway.
// The factors are the single-precision values, used in double precision.
constexpr double FUEL_SPREAD = 0.6000000238418579;
constexpr double FUEL_MINIMUM = 1.7000000476837158;
constexpr const char* FUEL_GLYPH = "\xE2\x88\x86";  // the fuel icon of the in-play font

// A sprite showing frame `name`; empty when the frame is missing.
engine::Sprite* frameSprite(const std::string& name) {
    engine::Sprite* sprite = engine::Sprite::create();
    if (sprite && !name.empty()) sprite->setSpriteFrame(name);
    return sprite;
}

}  // namespace

// The host is kept as a plain pointer and may be null. The runway id is still -1 here, so
// setRunwayId() has to come before the calls that look up the runway.
IncomingWarning* IncomingWarning::createIncomingPlaneWarning(const std::string& planeId,
                                                             Player player,
                                                             TrafficRecords::Host* host) {
    IncomingWarning* warning = engine::createAutoreleased<IncomingWarning>();
    if (!warning) return nullptr;
    warning->planeId = planeId;
    warning->player = player;
    warning->host = host;
    return warning;
}

// The course runs from share s of the entry edge to share e of the opposite edge. With a visible
// area of 1000 x 600, no inset, edge 0, s = 0.25 and e = 0.75, the entry point is (250, 600) and
// the heading atan2(600, 500), about 0.88 radians or 50 degrees clockwise from pointing right.
void IncomingWarning::calculateWarningPosition(const TrafficRecords::IncomingData& data) {
    const engine::Size inset = GameObject::getSafeAreaInset();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const float sx = inset.width;
    const float sy = inset.height;
    // The inset is taken off twice because it applies on both sides.
    const float w = visible.width - 2.0f * sx;
    const float h = visible.height - 2.0f * sy;
    const float s = data.position;
    const float e = data.inversePosition;
    edge = data.edge;
    switch (edge) {
        case 0:  // top: heading down towards the bottom edge
            entryPoint = engine::Vec2(sx + w * s, sy + h);
            heading = std::atan2(h, w * (e - s));
            break;
        case 2:  // left
            entryPoint = engine::Vec2(sx, sy + h * s);
            // Headings grow clockwise while y grows upwards, so the vertical difference is s - e
            // and not e - s: entering at 0.5 and aiming at 0.25 gives a positive heading, to the
            // right and down.
            heading = std::atan2(h * (s - e), w);
            break;
        case 3:  // right
            entryPoint = engine::Vec2(sx + w, sy + h * s);
            heading = std::atan2(h * (s - e), -w);
            break;
        // Takes code 1 and also unknown codes, while `edge` keeps the code as it was given.
        default:  // bottom
            entryPoint = engine::Vec2(sx + w * s, sy);
            heading = std::atan2(-h, w * (e - s));
            break;
    }
}

void IncomingWarning::setEntryPoint(const engine::Vec2& point, float headingRadians, int edgeCode) {
    entryPoint = point;
    heading = headingRadians;
    edge = edgeCode;
}

void IncomingWarning::startIncomingWarning(float duration) {
    const PlaneData& model = AppData::getInstance()->getPlaneData(planeId);
    markerSprite = frameSprite(MARKER_FRAME);
    aircraftSprite = frameSprite(model.sprite);
    const engine::Size marker = markerSprite->getContentSize();
    const engine::Size aircraft = aircraftSprite->getContentSize();
    const float longest = std::max(aircraft.width, aircraft.height);
    // The longer side decides, so a silhouette of 150 x 50 on a badge 100 wide gets 0.75 * 100 /
    // 150 = 0.5. A missing frame has no size, and the check avoids dividing by zero.
    if (longest > 0.0f) aircraftSprite->setScale(AIRCRAFT_SHARE * marker.width / longest);
    aircraftSprite->setRotation(engine::radiansToDegrees(heading));
    // Friendly traffic is announced in the colour it wears.
    const engine::Color3B color = player == FRIENDLY ? Airplane::FRIENDLY_COLOR : WARNING_COLOR;
    markerSprite->setColor(color);
    aircraftSprite->setColor(color);
    setScale(baseScale);
    // Needs markerSprite with its frame set, as the distance from the edge comes from the badge's
    // size.
    setWarningPosition();
    addChild(markerSprite);
    addChild(aircraftSprite);
    // With the colour-blind assist on, the runway's shape sits on the badge's upper right.
    if (GameColors::isColourBlindAssistOn()) {
        if (engine::DrawNode* badge = RunwayShapes::createBadge(
                RunwayShapes::shapeOfRunway(runwayId), RunwayShapes::BADGE_RADIUS,
                engine::Color4F(engine::Color3B::white(), 1.0f))) {
            badge->setPosition(
                engine::Vec2(SHAPE_BADGE_AT.x * marker.width, SHAPE_BADGE_AT.y * marker.height));
            addChild(badge);
        }
    }
    timeLeft = duration;
    // One full pulse for each second of game time.
    pulseRate = 2.0f * engine::kPi;
    state = 0;
    scheduleUpdate();
    running = true;
}

// Pulls the badge from the entry point into the screen. For a badge of 100 x 100 and a margin of
// 0.85, a and b are 85 and r is about 120, so the badge moves about 60 points along the heading.
// The sine is subtracted because a clockwise heading points down while y grows upwards.
void IncomingWarning::setWarningPosition() {
    const engine::Size size = markerSprite ? markerSprite->getContentSize() : engine::Size();
    const float a = size.width * marginScale;
    const float b = size.height * marginScale;
    const float r = std::sqrt(a * a + b * b);
    engine::Vec2 position(entryPoint.x + r * 0.5f * std::cos(heading),
                          entryPoint.y - r * 0.5f * std::sin(heading));
    if (SafeArea::getInstance()->getSafeAreaValue() == 0) {
        const engine::Size window = engine::Director::getInstance()->getWinSize();
        // The inner max keeps the upper bound from dropping below the lower one when the window is
        // smaller than the badge; std::clamp requires ordered bounds.
        position.x = std::clamp(position.x, a * 0.5f, std::max(a * 0.5f, window.width - a * 0.5f));
        position.y = std::clamp(position.y, b * 0.5f, std::max(b * 0.5f, window.height - b * 0.5f));
    }
    setPosition(position);
}

void IncomingWarning::setExtras(const TrafficRecords::IncomingExtras& value) {
    extras = value;
    if (!extras.lowOnFuel) return;
    GameContext* game = GameContext::current();
    Runway* runway = game ? game->getRunwayWithId(runwayId) : nullptr;
    const float speed = AppData::getInstance()->getPlaneData(planeId).speed;
    if (!runway || speed <= 0.0f) {
        // No runway to fly to (or no speed to get there): the aircraft enters without a
        // fuel countdown.
        extras.lowOnFuel = false;
        return;
    }
    // The distance starts at the badge and not at the entry point, which is why the warning must
    // already have been placed.
    const engine::Vec2 target = runway->getAbsolutePosition();
    const engine::Vec2 position = getPosition();
    const double distance = std::hypot(static_cast<double>(target.x - position.x),
                                       static_cast<double>(target.y - position.y));
    const double r = engine::rand_0_1();
    // With a distance of 500 and a speed of 40 the straight flight takes 12.5 seconds, so the fuel
    // lies between 1.7 * 12.5 = 21.25 and 2.3 * 12.5 = 28.75, shown as 22 to 29 after rounding up.
    const double seconds = (r * FUEL_SPREAD + FUEL_MINIMUM) * distance / static_cast<double>(speed);
    // Stored in the extras as well as shown, so that timeUp() passes on the same number the player
    // saw.
    extras.fuelTime = static_cast<int>(std::ceil(seconds));

    const std::string text = safeFormat("%d%s", {extras.fuelTime, FUEL_GLYPH});
    fuelLabel = engine::Label::createWithTTF(text, FUEL_FONT, FUEL_FONT_SIZE);
    if (!fuelLabel) {  // the font is missing: the label still carries the text
        fuelLabel = engine::Label::create();
        if (!fuelLabel) return;
        fuelLabel->setString(text);
    }
    fuelLabel->setOpacity(255);
    fuelLabel->setTextColor(
        engine::Color4B(WARNING_COLOR.r, WARNING_COLOR.g, WARNING_COLOR.b, 255));
    fuelLabel->enableOutline(engine::Color4B(0, 0, 0, 255), FUEL_OUTLINE);
    fuelLabel->setPosition(engine::Vec2(FUEL_LABEL_X, FUEL_LABEL_Y));
    addChild(fuelLabel);
}

void IncomingWarning::update(float dt) {
    // The countdown stands still while a game exists and is not being played.
    if (host && GameGlobals::gameStatus != GAME_PLAYING) return;
    // At game speed 2 a frame takes twice its length off the countdown.
    timeLeft -= static_cast<float>(static_cast<double>(dt) * GameGlobals::GAME_SPEED_FAKTOR);
    if (state == 0) {
        // Half of 1 + sine runs from 0 to 1, so with the default tuning the scale swings between
        // 0.75 and 0.85.
        setScale(baseScale + pulseAmplitude * 0.5f * (1.0f + std::sin(pulseRate * timeLeft)));
        if (timeLeft < 0.0f) timeUp();
        return;
    }
    // fadeEnd is negative: with -0.5, a timer at -0.25 gives 255 * (1 - 0.5), about half opacity.
    // A long frame can step past fadeEnd and make the value negative, so it is clamped before the
    // cast to uint8_t.
    const float o = std::clamp(255.0f * (1.0f - timeLeft / fadeEnd), 0.0f, 255.0f);
    if (aircraftSprite) aircraftSprite->setOpacity(static_cast<uint8_t>(o));
    if (markerSprite) markerSprite->setOpacity(static_cast<uint8_t>(o));
    if (fuelLabel) fuelLabel->setOpacity(static_cast<uint8_t>(o * 0.5f));
    if (timeLeft < fadeEnd) removeIncomingWarning();  // may release this warning: nothing after
}

// Runs once per countdown, since state 1 keeps update() out of the branch that calls it. Setting
// the timer to zero drops the overshoot of the last frame, so the fade has its full length.
// Without a host only the fade follows.
void IncomingWarning::timeUp() {
    state = 1;
    timeLeft = 0.0f;
    if (!host) return;
    GameObject::IncomingObjectData data;
    data.x = entryPoint.x;
    data.y = entryPoint.y;
    data.heading = heading;
    data.planeId = planeId;
    data.runwayId = runwayId;
    data.player = player;
    data.flightLine = flightLine;
    host->addPlane(data, extras);
}

// The badge stays on screen as it is; only removeIncomingWarning() takes it away.
void IncomingWarning::stopIncomingWarning() {
    unscheduleUpdate();
    running = false;
}

void IncomingWarning::removeIncomingWarning() {
    // Stopping comes first because leaving the parent may release this object, after which no
    // member may be touched.
    stopIncomingWarning();
    removeFromParent();
}
