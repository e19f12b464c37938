// [SECTION] Reading   [SECTION] Markings   [SECTION] Looks and lights   [SECTION] Geometry
#include "world/Runway.h"

#include <algorithm>
#include <cmath>

#include "data/GameColors.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TintTo.h"
#include "engine/base/Macros.h"
#include "engine/base/Math.h"
#include "engine/core/Director.h"
#include "engine/widgets/DrawNode.h"
#include "util/Geometrics.h"
#include "util/SafeFormat.h"
#include "util/StringUtils.h"
#include "util/ValueLookup.h"
#include "world/GameGlobals.h"

namespace {

// Seconds of the landing flash: towards blinkColor, then back to lightColor.
constexpr float FLASH_IN = 0.15f;
constexpr float FLASH_OUT = 0.05f;
// An exit point's ring turns 180 degrees every 12 seconds.
constexpr float EXIT_RING_PERIOD = 12.0f;
constexpr float EXIT_RING_TURN = 180.0f;

// Reads an opacity in 0..255; a missing key means fully opaque. The value is clamped before the
// cast, so 300 gives 255 and -5 gives 0 instead of wrapping round.
uint8_t opacityOr(const engine::ValueMap& map, const std::string& key) {
    const engine::Value* v = engine::findValue(map, key);
    if (!v) return 255;
    const int o = v->asInt();
    return static_cast<uint8_t>(o < 0 ? 0 : (o > 255 ? 255 : o));
}

engine::Sprite* frame(const std::string& name) {
    return engine::Sprite::createWithSpriteFrameName(name);
}

// Per-type layout of a helipad's or runway's markings (x offsets in design points).
struct MarkingLayout {
    // The name pattern is filled with a word such as "x", "h" or "lines", the number pattern with
    // the light's number from 1 to 4.
    const char* namePattern;
    const char* numberPattern;
    engine::Vec2 anchor;
    float lightsX;
    float linesX;
    float closedX;
};

// A helipad is symmetrical: everything is centred on its position.
constexpr MarkingLayout HELIPAD_LAYOUT{
    "helipad/%s.png", "helipad/%d.png", {0.5f, 0.5f}, 0.0f, 0.0f, 0.0f};
// A runway is anchored at the middle of its left edge, so its lines extend along local +x from the
// runway's position.
constexpr MarkingLayout RUNWAY_LAYOUT{"runway/%s.png", "runway/%d.png", {0.0f, 0.5f},
                                      -5.0f,           15.0f,           -5.0f};

}  // namespace

// [SECTION] Reading

Runway* Runway::createRunway(const engine::ValueMap& dictionary, const std::string& suffix,
                             float scale) {
    (void)suffix;
    auto* runway = new Runway();
    // The scale must be set before setData, which multiplies positions and the landing radius by
    // it.
    runway->objectScale = scale;
    if (!runway->engine::Sprite::init()) {
        delete runway;
        return nullptr;
    }
    runway->autorelease();
    runway->setData(dictionary);
    return runway;
}

// Resets the state, then reads the dictionary in an order that matters: the type picks the branch,
// the branch computes the offset and base angle, and only then can the lights be built, because
// placing them uses those values. Colouring and the badge come after the lights since they work on
// the nodes created there.
void Runway::setData(const engine::ValueMap& d) {
    open = true;
    closeReason = NO_REASON;
    relatedObjects = 0;
    blinkTimer = 0.0f;
    hasLights = false;
    blinkIndex = 0;

    const engine::Value* id = engine::findValue(d, "id");
    if (!id) engine::logError("runway without \"id\": it takes id -1 and no aircraft lands on it");
    runwayId = id ? id->asInt() : -1;
    const engine::Value* color = engine::findValue(d, "color");
    lightColor = GameColors::get(color ? color->asString() : std::string());
    // The shared table gets the runway's own "color". The lights may replace lightColor later in
    // addLights, but this entry stays as it is, and the shape badge takes its colour from here.
    GameGlobals::RUNWAY_COLOR[runwayId] = lightColor;
    shape = RunwayShapes::shapeOfColor(color ? color->asString() : std::string());
    GameGlobals::RUNWAY_SHAPE[runwayId] = shape;

    // Given in degrees, kept in radians; without the key the member keeps its current value.
    if (const engine::Value* tolerance = engine::findValue(d, "landingTolerance"))
        landingTolerance = engine::degreesToRadians(tolerance->asFloat());

    const engine::Value* type = engine::findValue(d, "type");
    // No "type" at all means an exit point, while an unrecognised name falls through to an
    // ordinary runway.
    const std::string typeName = type ? type->asString() : "exit-point";
    if (typeName == "helipad")
        runwayType = HELIPAD;
    else if (typeName == "exit-point")
        runwayType = EXIT_POINT;
    else
        runwayType = RUNWAY;

    const engine::Value* lightsValue = engine::findValue(d, "runway-lights");
    static const engine::ValueMap kNoLights;
    // Anything other than a map under "runway-lights" is treated as an empty map, so the light
    // builders use their defaults.
    const engine::ValueMap& lights =
        lightsValue && lightsValue->getType() == engine::Value::Type::Map
            ? lightsValue->asValueMap()
            : kNoLights;
    if (runwayType != EXIT_POINT) {
        const engine::Value* pos = engine::findValue(d, "pos");
        std::vector<float> n = splitf(pos ? pos->asString() : std::string(), ',');
        if (n.size() < 3) {
            engine::logError(
                "runway %d: \"pos\" needs three numbers x,y,r, got \"%s\"; the missing ones read "
                "as 0",
                runwayId, pos ? pos->asString().c_str() : "");
            n.resize(3, 0.0f);
        }
        const float x = n[0] * objectScale;
        const float y = n[1] * objectScale;
        landingRadius = n[2] * objectScale;
        // The offset from the airport is kept in polar form, so a turned airport only changes the
        // angle. With "pos" 30,40,10 and a scale of 2, x and y are 60 and 80, the distance is 100
        // and the landing radius 20.
        offsetDistance = std::sqrt(x * x + y * y);
        offsetAngle = std::atan2(y, x);
        // baseRunwayAngle stays fixed relative to the airport; runwayAngle starts equal to it and
        // is rewritten by updateRunwayAngle.
        baseRunwayAngle = runwayAngle = engine::degreesToRadians(floatOr(d, "runwayAngle", 0.0f));
        addLights(lights);
    } else {
        const engine::Size v = engine::Director::getInstance()->getVisibleSize();
        const engine::Size inset = getSafeAreaInset();
        // The inset is taken off both sides, so exit points are placed within the safe area.
        const float w = v.width - 2.0f * inset.width;
        const float h = v.height - 2.0f * inset.height;
        // "x" is a fraction of the safe width, measured from the centre once half the width is
        // subtracted. With w = 800, 0 gives -400 and 1 gives 400; "offsetX" then shifts the result
        // in scaled points.
        const float x =
            floatOr(d, "x", 0.0f) * w - w / 2.0f + floatOr(d, "offsetX", 0.0f) * objectScale;
        const float y =
            floatOr(d, "y", 0.0f) * h - h / 2.0f + floatOr(d, "offsetY", 0.0f) * objectScale;
        landingRadius = EXIT_LANDING_RADIUS * objectScale;
        offsetDistance = std::sqrt(x * x + y * y);
        offsetAngle = std::atan2(y, x);
        // Half a turn from the offset angle: the runway angle of an exit points from the exit back
        // towards the centre.
        baseRunwayAngle = runwayAngle =
            static_cast<float>(Geometrics::angleSum(offsetAngle, Geometrics::PI));
        addLightsExitPoint(lights);
        // Only the fade target is set here; update then moves the shown opacity to it from the
        // value stored by addLightsExitPoint.
        exitAlpha = exitIdleAlpha;
    }
    landingRadiusSquared = landingRadius * landingRadius;

    runwayDistance = floatOr(d, "runwayDistance", runwayDistance);
    takeOffDistance = floatOr(d, "take-off-distance", takeOffDistance);
    takeOffOffset = floatOr(d, "take-off-offset", takeOffOffset);

    setLightsColor();
    // The badge is positioned through the light container's transform, so the container must
    // already have its final position, rotation and scale.
    addShapeBadge();

    std::vector<Texture> textures;
    Texture::getTexturesData(textures, d, "%s");
    if (!textures.empty()) addTextures(textures);
}

// [SECTION] Markings

void Runway::readLightColors(const engine::ValueMap& lights) {
    const engine::Value* blink = engine::findValue(lights, "blink-color");
    blinkColor = blink ? GameColors::get(blink->asString()) : engine::Color3B::white();
    const engine::Value* closed = engine::findValue(lights, "closed-color");
    // Without a closed colour the blink colour is used, so a map that names neither gives white
    // for both.
    closedColor = closed ? GameColors::get(closed->asString()) : blinkColor;
}

// Creates the marking sprites first and attaches them afterwards, so that the order of the
// addChild calls sets what covers what. A frame that cannot be made leaves a null pointer, which
// is why the sprites are tested before use here and in the later methods.
void Runway::addLights(const engine::ValueMap& lights) {
    hasLights = true;
    lightsOn = false;
    if (const engine::Value* color = engine::findValue(lights, "color"))
        lightColor = GameColors::get(color->asString());
    readLightColors(lights);

    const MarkingLayout& layout = runwayType == HELIPAD ? HELIPAD_LAYOUT : RUNWAY_LAYOUT;
    std::string namePattern = layout.namePattern;
    std::string numberPattern = layout.numberPattern;
    if (const engine::Value* graphics = engine::findValue(lights, "graphics")) {
        // The doubled percent sign survives this first formatting as a placeholder for the second:
        // graphics "grass" gives "grass/%s.png", which "h" later turns into "grass/h.png".
        namePattern = safeFormat("%s/%%s.png", {graphics->asString()});
        numberPattern = safeFormat("%s/%%d.png", {graphics->asString()});
    }

    lightsContainer = engine::Sprite::create();
    lightsContainer->setAnchorPoint(layout.anchor);

    // The mere presence of "no-close-img" counts, whatever its value. Without a closed sprite
    // "x-bg" is not read either, and both pointers keep their earlier value.
    if (!engine::findValue(lights, "no-close-img")) {
        const engine::Value* x = engine::findValue(lights, "x");
        closedSprite = frame(x ? x->asString() : safeFormat(namePattern, {"x"}));
        if (const engine::Value* xbg = engine::findValue(lights, "x-bg"))
            closedBg = frame(xbg->asString());
    }

    lightsNode = engine::Sprite::create();

    if (runwayType == HELIPAD) {
        helipadMark = frame(safeFormat(namePattern, {"h"}));
        if (helipadMark) {
            helipadMark->setColor(lightColor);
            helipadMark->setOpacity(opacityOr(lights, "alpha-h"));
            lightsContainer->addChild(helipadMark);
        }
        if (const engine::Value* bg = engine::findValue(lights, "bg")) {
            if (engine::Sprite* background = frame(bg->asString()))
                lightsContainer->addChild(background);
        }
    }

    if (const engine::Value* dbg = engine::findValue(lights, "direction-lights-bg"))
        directionLightsBg = frame(dbg->asString());

    for (int i = 1; i <= 4; ++i) {
        engine::Sprite* light = frame(safeFormat(numberPattern, {i}));
        if (!light) continue;
        // The tag is what paintChaseLights compares with blinkIndex: image 3 has tag 2. A missing
        // image is skipped without shifting the tags of the others.
        light->setTag(i - 1);
        light->setOpacity(opacityOr(lights, "alpha-" + std::to_string(i)));
        lightsNode->addChild(light);
    }

    const engine::Value* lines = engine::findValue(lights, "lines");
    linesSprite =
        frame(safeFormat(namePattern, {lines ? lines->asString() : std::string("lines")}));
    if (linesSprite) {
        linesSprite->setAnchorPoint(layout.anchor);
        // The length is a percentage of the image: 150 stretches it to 1.5 times. A runway's lines
        // grow away from their anchored left end, a helipad's to both sides.
        if (const engine::Value* length = engine::findValue(lights, "length"))
            linesSprite->setScaleX(length->asFloat() / 100.0f);
        linesSprite->setPosition(layout.linesX, 0.0f);
    }

    lightsNode->setPosition(layout.lightsX, 0.0f);
    if (directionLightsBg) directionLightsBg->setPosition(layout.lightsX, 0.0f);
    if (closedSprite) closedSprite->setPosition(layout.closedX, 0.0f);
    if (closedBg) closedBg->setPosition(layout.closedX, 0.0f);

    addChild(lightsContainer);
    // Added from back to front: lines, light background, lights, and last the closed marking with
    // its own background beneath it.
    if (linesSprite) lightsContainer->addChild(linesSprite);
    if (directionLightsBg) lightsContainer->addChild(directionLightsBg);
    lightsContainer->addChild(lightsNode);
    if (closedBg) lightsContainer->addChild(closedBg);
    if (closedSprite) lightsContainer->addChild(closedSprite);

    placeLightsContainer();
    // A uniform "scale" takes precedence; "scaleX" and "scaleY" are read only without it, and each
    // defaults to 1.
    if (const engine::Value* scale = engine::findValue(lights, "scale")) {
        lightsContainer->setScale(scale->asFloat());
    } else {
        lightsContainer->setScale(floatOr(lights, "scaleX", 1.0f), floatOr(lights, "scaleY", 1.0f));
    }
}

// Builds the exit point's turning ring of lights over a tinted background. It creates no lines and
// no closed sprite, so the methods that use those skip them for exit points.
void Runway::addLightsExitPoint(const engine::ValueMap& lights) {
    hasLights = true;
    lightsOn = false;
    readLightColors(lights);

    lightsContainer = engine::Sprite::create();
    lightsNode = engine::Sprite::create();
    // The turn is relative, so each repetition continues where the last one ended and a full
    // circle takes 24 seconds.
    lightsNode->runAction(
        engine::RepeatForever::create(engine::RotateBy::create(EXIT_RING_PERIOD, EXIT_RING_TURN)));
    const float alpha = floatOr(lights, "alpha", 1.0f);
    // This "alpha" is a fraction from 0 to 1, unlike the "alpha-1" to "alpha-4" values, which run
    // from 0 to 255. A value of 0.5 gives 127.5, which the cast cuts to 127.
    const float ringOpacity = alpha < 0.0f ? 0.0f : (alpha > 1.0f ? 255.0f : alpha * 255.0f);
    lightsNode->setOpacity(static_cast<uint8_t>(ringOpacity));
    for (int i = 1; i <= 4; ++i) {
        engine::Sprite* light = frame(safeFormat("exit-point/%d.png", {i}));
        if (!light) continue;
        light->setTag(i - 1);
        light->setOpacity(opacityOr(lights, "alpha-" + std::to_string(i)));
        lightsNode->addChild(light);
    }
    directionLightsBg = frame("exit-point/bg.png");
    if (directionLightsBg) {
        directionLightsBg->setColor(lightColor);
        directionLightsBg->setCascadeOpacityEnabled(true);
    }
    // With cascading on, the single setOpacity call that update makes on the container fades the
    // ring and the background together.
    lightsContainer->setCascadeOpacityEnabled(true);
    lightsNode->setCascadeOpacityEnabled(true);
    exitOpacity = static_cast<float>(lightsContainer->getOpacity());

    addChild(lightsContainer);
    if (directionLightsBg) lightsContainer->addChild(directionLightsBg);
    lightsContainer->addChild(lightsNode);
    placeLightsContainer();
}

void Runway::placeLightsContainer() {
    lightsContainer->setPosition(offsetDistance * std::cos(offsetAngle),
                                 offsetDistance * std::sin(offsetAngle));
    // Node rotation is in degrees and clockwise, the runway angle in radians and
    // counter-clockwise, hence the minus sign. The 180 makes the markings' local +x point opposite
    // to the runway angle: an angle of 0 gives a rotation of 180, a quarter turn gives 90.
    lightsContainer->setRotation(180.0f - engine::radiansToDegrees(baseRunwayAngle));
}

void Runway::addShapeBadge() {
    // At most one badge is made, and only with colour-blind assistance on at the time of the call.
    if (shapeBadge || !lightsContainer || !GameColors::isColourBlindAssistOn()) return;
    engine::DrawNode* badge =
        RunwayShapes::createBadge(shape, RunwayShapes::RUNWAY_BADGE_RADIUS,
                                  engine::Color4F(GameGlobals::RUNWAY_COLOR[runwayId], 1.0f));
    if (!badge) return;
    const engine::Vec2 at = runwayType == EXIT_POINT ? engine::Vec2()
                            : runwayType == HELIPAD  ? HELIPAD_BADGE_AT
                                                     : RUNWAY_BADGE_AT;
    // The spot is given in the container's coordinates and converted to the runway's, because the
    // badge is a child of the runway itself. That way it takes on neither the container's scale
    // nor the fading of an exit point.
    badge->setPosition(lightsContainer->getNodeToParentTransform().apply(at));
    addChild(badge);
    shapeBadge = badge;
    RunwayShapes::standUpright(shapeBadge);
}

// [SECTION] Looks and lights

void Runway::setLightsColor() {
    // Open shows the lights and the helipad's mark, closed shows the cross. The lines stay visible
    // in both states and only change colour.
    if (closedSprite) closedSprite->setVisible(!open);
    if (closedBg) closedBg->setVisible(!open);
    if (lightsNode) lightsNode->setVisible(open);
    if (directionLightsBg) directionLightsBg->setVisible(open);
    if (helipadMark) helipadMark->setVisible(open);
    const engine::Color3B color = open ? lightColor : closedColor;
    if (closedSprite) closedSprite->setColor(color);
    if (linesSprite) linesSprite->setColor(color);
    if (lightsNode) {
        for (engine::Node* light : lightsNode->getChildren()) light->setColor(color);
    }
}

void Runway::paintChaseLights(bool chase) {
    if (!lightsNode) return;
    // At most the light whose tag equals blinkIndex gets the blink colour; passing false puts all
    // of them back to lightColor.
    for (engine::Node* light : lightsNode->getChildren())
        light->setColor(chase && light->getTag() == blinkIndex ? blinkColor : lightColor);
}

void Runway::switchLightsOn() {
    // Returning when the lights are already on keeps the chase running undisturbed when another
    // aircraft is added; a closed runway never lights up.
    if (lightsOn || !open) return;
    lightsOn = true;
    blinkTimer = 0.0f;
    blinkIndex = 0;
    if (runwayType == EXIT_POINT) exitAlpha = 255.0f;
}

void Runway::switchLightsOff() {
    lightsOn = false;
    // Only the target changes, so the ring fades down over the following updates rather than
    // jumping.
    if (runwayType == EXIT_POINT) exitAlpha = exitIdleAlpha;
    if (hasLights) paintChaseLights(false);
}

void Runway::updateRelatedObjects(int delta) {
    relatedObjects += delta;
    if (relatedObjects > 0) {
        switchLightsOn();
    } else {
        // The count never stays below zero: 1 followed by -2 leaves 0, so the next +1 switches the
        // lights on again.
        relatedObjects = 0;
        switchLightsOff();
    }
}

void Runway::resetRelatedObjects() {
    relatedObjects = 0;
    switchLightsOff();
}

void Runway::addLandingLights() {
    if (!open || !linesSprite) return;
    // A flash still running is dropped so that two tints do not fight over the colour. The new one
    // ends on lightColor even if the old one stopped halfway.
    linesSprite->stopAllActions();
    linesSprite->runAction(engine::Sequence::create(engine::TintTo::create(FLASH_IN, blinkColor),
                                                    engine::TintTo::create(FLASH_OUT, lightColor)));
}

void Runway::openRunway() {
    if (open) return;
    relatedObjects = 0;
    open = true;
    closeReason = NO_REASON;
    setLightsColor();
}

void Runway::closeRunway(RunwayClose reason) {
    // A second close is ignored, so the first reason is kept until the runway opens again.
    if (!open) return;
    open = false;
    closeReason = reason;
    relatedObjects = 0;
    setLightsColor();
}

void Runway::resetRunway() {
    resetRelatedObjects();
    lightsOn = false;
    taxiPlane = false;
    openRunway();
    // openRunway returns early on a runway that is already open, so a landing flash in progress
    // has to be stopped and its colour restored here.
    if (linesSprite) {
        linesSprite->stopAllActions();
        linesSprite->setColor(lightColor);
    }
}

void Runway::update(float dt) {
    if (runwayType == EXIT_POINT && lightsContainer) {
        // The opacity closes on its target in fractions of a step: kept as a float and shown
        // rounded, it arrives exactly instead of stalling where a whole step rounds to nothing.
        const float step = dt / EXIT_FADE_TIME;
        // Each update covers a share of the remaining gap. With a step of 0.1, going from 255 to
        // 55 gives 235, then 217. A frame as long as the fade time or longer lands on the target,
        // as a larger step would overshoot it.
        exitOpacity = step >= 1.0f ? exitAlpha : exitOpacity + step * (exitAlpha - exitOpacity);
        // Shrinking steps only approach the target, so the last small difference is closed at
        // once.
        if (std::fabs(exitAlpha - exitOpacity) < EXIT_FADE_SNAP) exitOpacity = exitAlpha;
        const float shown = std::clamp(std::round(exitOpacity), 0.0f, 255.0f);
        lightsContainer->setOpacity(static_cast<uint8_t>(shown));
    }
    // The airport may turn; the shape keeps standing upright.
    if (shapeBadge) RunwayShapes::standUpright(shapeBadge);
    if (hasLights && open && lightsOn) {
        blinkTimer += dt;
        if (blinkTimer > BLINK_STEP) {
            // The timer restarts from zero instead of carrying the excess over, so a long frame
            // advances the chase by one light at most.
            blinkTimer = 0.0f;
            blinkIndex = (blinkIndex + 1) % BLINK_STEPS;
            paintChaseLights(true);
        }
    }
}

// [SECTION] Geometry

engine::Vec2 Runway::getAbsolutePosition() const {
    engine::Vec2 p;
    float r = 0.0f;
    if (const engine::Node* airport = getParent()) {
        p = airport->getPosition();
        r = airport->getRotation();
    }
    // The airport's rotation is clockwise in degrees, so it is subtracted. With the airport at
    // (400, 300) turned by 90, an offset of 100 at angle 0 ends up at (400, 200). Without a parent
    // the plain offset from the origin is returned.
    const float theta = offsetAngle - engine::degreesToRadians(r);
    return p + engine::Vec2(std::cos(theta), std::sin(theta)) * offsetDistance;
}

engine::Vec2 Runway::getTakeOffPosition(const engine::Vec2& dir, float extra) const {
    // `dir` is used as given, so it must have unit length for the offsets to be true distances.
    return getAbsolutePosition() + dir * (takeOffOffset + extra);
}

void Runway::updateRunwayAngle(float airportHeading) {
    // Starts from the base angle each time, so repeated calls do not add up. Both angles are in
    // radians, and the result is not wrapped into a fixed range.
    runwayAngle = baseRunwayAngle - airportHeading;
}
