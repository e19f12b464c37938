// [SECTION] Creation   [SECTION] Colours and markers   [SECTION] Per frame
// [SECTION] Altitude and landing   [SECTION] Overrides
#include "world/Airplane.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>

#include "data/Achievements.h"
#include "data/AppData.h"
#include "data/GameColors.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Math.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/DrawNode.h"
#include "util/Geometrics.h"
#include "world/GameContext.h"
#include "world/GameGlobals.h"
#include "world/PathControl.h"
#include "world/Rotor.h"
#include "world/Runway.h"
#include "world/RunwayShapes.h"
#include "world/TarmivaMotionStreak.h"

namespace {

// Whether the sprite-frame cache holds `name`.
bool hasFrame(const std::string& name) {
    return !name.empty() &&
           engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name) != nullptr;
}

}  // namespace

// [SECTION] Creation

Airplane* asAircraft(GameObject* object) {
    if (!object || (object->kind != PLANE && object->kind != HELICOPTER)) return nullptr;
    // The kind test turns away objects of other kinds, and the cast turns away an object that
    // carries an aircraft kind without being an Airplane.
    return dynamic_cast<Airplane*>(object);
}

const Airplane* asAircraft(const GameObject* object) {
    // Casting const away lets both overloads share one test; the object is not changed, and the
    // result is const again.
    return asAircraft(const_cast<GameObject*>(object));
}

Airplane* Airplane::createPlane(const IncomingObjectData& data) {
    auto* plane = new Airplane();
    // start() runs first, and setData only if it succeeds. On failure the object is deleted
    // directly, since autorelease has not been called yet.
    if (!plane->start() || !plane->setData(data)) {
        delete plane;
        return nullptr;
    }
    plane->autorelease();
    return plane;
}

engine::Color3B Airplane::countdownColor(int seconds) {
    if (seconds <= 4) return COUNTDOWN_RED;
    if (seconds <= 9) return COUNTDOWN_YELLOW;
    return engine::Color3B::white();
}

bool Airplane::setData(const IncomingObjectData& data) {
    AppData* store = AppData::getInstance();
    if (!store->hasPlaneModel(data.planeId)) {
        // Said once per model: the traffic file names it again for every arrival.
        static std::set<std::string> said;
        // insert() reports true only for a new id, so a repeated unknown model still fails but
        // prints nothing more.
        if (said.insert(data.planeId).second)
            std::fprintf(stderr, "%s: no aircraft model \"%s\"\n", AppData::CATALOGUE_FILE,
                         data.planeId.c_str());
        return false;
    }
    const PlaneData& model = store->getPlaneData(data.planeId);
    if (!hasFrame(model.sprite)) {
        std::fprintf(stderr, "%s: aircraft model \"%s\": sprite frame \"%s\" is not loaded\n",
                     AppData::CATALOGUE_FILE, model.id.c_str(), model.sprite.c_str());
        return false;
    }

    enginesRequiredToFly = static_cast<float>(model.enginesRequiredToFly);
    enginesDamageTimeOut = model.enginesDamageTimeOut;
    engineDamageTimer = 0.0f;
    damagedEngines = 0;
    wobbling = false;
    wobblePhase = 0.0f;
    reportsTime = true;
    isCollidable = true;
    isDynamic = true;
    costsLife = true;
    isNightPlane = false;
    timeReportTimer = 0.0f;
    runwayId = data.runwayId;

    modelId = model.id;
    isZeppelin = model.id == "zeppelin";
    status = FLYING;
    hasWarning = false;

    // Catalogue lengths and the speed are scaled here once. warningScale takes only the asset
    // scale; addWarning multiplies it by objectScale when it makes the marker.
    const float s = objectScale;
    warningScale = model.warningScale * store->assetScale;
    pathRearDistance = model.pathRearDistance * s;
    pathFrontalDistance = model.pathFrontalDistance * s;
    warningRadius = model.rWarning * s;
    kind = model.type;
    extraKind = model.extraType;
    cruiseSpeed = model.speed * s;
    speed = cruiseSpeed;
    headingDamping = model.forwardAngleDamping;
    headingSpring = model.forwardAngleSpring;
    touchRadius = model.rTouch * s;
    sizeRadius = model.rSize * s;
    landingRunway = nullptr;
    landingState = 0;
    trailWidth = 10.0f;
    trailPositions = model.damageTrail.positions;
    maxTrails = model.damageTrail.maxTrails;
    flightLine = data.flightLine;
    flightLineIndex = 0;

    setPlayer(data.player);

    setCollisions(model.collisions);
    setQuadTreeBoundingBoxFromCollisions();

    // The shadow starts with the scale and offset that gotoFlightAltitudeParameters sets as
    // targets, so updateAltitude has nothing to ease until the aircraft changes height.
    shadow = engine::Sprite::createWithSpriteFrameName(model.sprite);
    if (shadow) {
        shadow->setColor(engine::Color3B::black());
        shadow->setPosition(engine::Vec2(0.0f, -20.0f));
        shadow->setOpacity(100);
        shadow->setScale(flightShadowScale);
        addChild(shadow);
    }

    if (!model.textures.empty()) {
        addTextures(model.textures);
    } else if (!addBodySprite(model)) {
        return false;
    }

    // Starts the centre one sizeRadius behind the given point, against the heading. The y term is
    // added because headings turn clockwise while y points up: at heading pi/2 the aircraft flies
    // down, so it starts sizeRadius above the point.
    const double h = data.heading;
    setPosition(engine::Vec2(static_cast<float>(data.x - sizeRadius * std::cos(h)),
                             static_cast<float>(data.y + sizeRadius * std::sin(h))));
    setInitialDirection(h);

    // Goes backwards, so the model's first rotor is added last, both to textureContainer and to
    // `rotors`. A rotor that cannot be made is left out without failing the aircraft.
    for (auto it = model.rotors.rbegin(); it != model.rotors.rend(); ++it) {
        Rotor* rotor = Rotor::createRotor(it->position * s, it->sprite, it->speed, it->color);
        if (!rotor || !textureContainer) continue;
        textureContainer->addChild(rotor);
        rotors.push_back(rotor);
    }

    // Must follow the body and the rotors, because reset() tints them in the runway's colour. The
    // friendly colour comes after it, or the runway's would replace it.
    reset(status);
    if (player == FRIENDLY) tint(FRIENDLY_COLOR);
    tintOutline(OUTLINE_DAY);
    return true;
}

// Gives a model with a single sprite the same structure as a layered one: a container with a child
// named "color". Tinting, turning and scaling then need no special case.
bool Airplane::addBodySprite(const PlaneData& model) {
    engine::Sprite* body = engine::Sprite::createWithSpriteFrameName(model.sprite);
    engine::Sprite* container = engine::Sprite::create();
    if (!body || !container) return false;
    hasTextures = true;
    textureContainer = container;
    textureContainer->setCascadeOpacityEnabled(true);
    textureContainer->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    body->setCascadeColorEnabled(true);
    body->setName("color");
    textureContainer->addChild(body);
    textureSize = body->getContentSize();
    textureContainer->setContentSize(textureSize);
    addChild(textureContainer);
    return true;
}

void Airplane::setPlayer(Player who) {
    player = who;
    switch (who) {
        case FRIENDLY:
            showsWarnings = false;
            warnsOthers = true;
            break;
        case ENEMY:
            showsWarnings = false;
            warnsOthers = false;
            break;
        default:
            showsWarnings = true;
            warnsOthers = true;
            break;
    }
}

void Airplane::setupNightPlane(const IncomingObjectData& data) {
    (void)data;
    // From now on setDefaultColor picks NIGHT_COLOR instead of white; the outline changes right
    // here.
    isNightPlane = true;
    tintOutline(OUTLINE_NIGHT);
}

void Airplane::tintOutline(const engine::Color3B& c) {
    if (!textureContainer) return;
    if (engine::Node* outline = textureContainer->getChildByName(OUTLINE_LAYER))
        outline->setColor(c);
}

void Airplane::reset(GameObjStatus newStatus) {
    (void)newStatus;
    // Picked up anew: no longer hovering in to the pad it slowed down over.
    endPadSlowDown();
    // Undoes the neutral colour that addLandingSequence gave the aircraft; runwayId survives a
    // sequence, so the colour can be found again.
    setRunwayColor();
    hasLandingSequence = false;
    landingRunway = nullptr;
    landingState = 0;
}

// [SECTION] Colours and markers

void Airplane::tint(const engine::Color3B& c) {
    // With a "color" layer the container itself is not tinted, so layers such as the outline keep
    // their own colour. The rotors are siblings of that layer and need their own call.
    if (textureContainer) {
        if (engine::Node* layer = textureContainer->getChildByName("color"))
            layer->setColor(c);
        else
            textureContainer->setColor(c);
        if (engine::Node* aux = textureContainer->getChildByName("color-aux")) aux->setColor(c);
    }
    tintRotors(c);
}

void Airplane::tintRotors(const engine::Color3B& c) {
    for (Rotor* rotor : rotors) rotor->setColor(c);
}

void Airplane::setRunwayColor() {
    if (runwayId == -1) return;
    // An id without a colour also gets no badge. Repeated calls tint again but keep the existing
    // badge, since one is built only while shapeBadge is null.
    auto it = GameGlobals::RUNWAY_COLOR.find(runwayId);
    if (it == GameGlobals::RUNWAY_COLOR.end()) return;  // no runway has given this id a colour
    tint(it->second);
    // The shape stands over the body, upright: the aircraft node itself never turns (its
    // texture and shadow do).
    if (!shapeBadge && player != FRIENDLY && GameColors::isColourBlindAssistOn()) {
        shapeBadge = RunwayShapes::createBadge(RunwayShapes::shapeOfRunway(runwayId),
                                               RunwayShapes::BADGE_RADIUS,
                                               engine::Color4F(engine::Color3B::white(), 1.0f));
        if (shapeBadge) addChild(shapeBadge, SHAPE_BADGE_Z);
    }
}

void Airplane::setDefaultColor() {
    if (runwayId == -1) return;
    tint(isNightPlane ? NIGHT_COLOR : engine::Color3B::white());
    // The pointer must be cleared along with the node, or setRunwayColor would take the badge as
    // still shown and never build the next one.
    if (shapeBadge) {
        shapeBadge->removeFromParent();
        shapeBadge = nullptr;
    }
}

void Airplane::addSelectedEffect() {
    engine::Sprite* flash = engine::Sprite::createWithSpriteFrameName(SELECTED_FRAME);
    if (!flash) return;
    flash->setScale(1.5f);
    flash->setOpacity(0);
    addChild(flash);
    // The flash leaves once it has faded, so repeated pick-ups do not pile up sprites.
    flash->runAction(engine::Sequence::create(engine::FadeTo::create(0.1f, 200),
                                              engine::FadeTo::create(0.55f, 0),
                                              engine::RemoveSelf::create()));
}

bool Airplane::addWarning() {
    // hasWarning is set even when there is no running game or no marker frame, so later calls
    // return false until removeWarning. The marker hangs on collisionWarningsNode, not on the
    // aircraft, which is why update() copies the position to it every frame.
    if (hasWarning) return false;
    GameContext* game = GameContext::current();
    if (game) game->addCollisionWarningAnimation(this);
    if (game && game->collisionWarningsNode) {
        if (engine::Sprite* marker = engine::Sprite::createWithSpriteFrameName(WARNING_FRAME)) {
            marker->setColor(WARNING_COLOR);
            marker->setOpacity(200);
            marker->setScale(warningScale * objectScale);
            marker->setPosition(getPosition());
            game->collisionWarningsNode->addChild(marker);
            warningSprite = marker;
        }
    }
    hasWarning = true;
    return true;
}

void Airplane::removeWarning() {
    hasWarning = false;
    if (warningSprite) {
        // The marker may already have lost its parent; the RefPtr keeps the sprite valid for this
        // test.
        if (warningSprite->getParent()) warningSprite->removeFromParent();
        warningSprite = nullptr;
    }
}

// [SECTION] Per frame

void Airplane::update(float dt) {
    // k is the game time of this frame. The calls below that are handed dt get the unscaled frame
    // time instead.
    const double k = static_cast<double>(dt) * GameGlobals::GAME_SPEED_FAKTOR;

    if (!airborne && status == FLYING) updateTakeOff(k);
    if (status == FALLING && kind == PLANE)
        speed = static_cast<float>(speed + DIVE_ACCELERATION * k);
    // Read once, before the speed changes: updateSettling sets the speed of a settling aircraft
    // itself, so the proportional braking below must leave it alone. That braking takes a speed of
    // 100 to 99 with a rate of 0.2 and k = 0.05.
    const bool settling = isSettling();
    if (status == LANDING && extraKind != HEAVY_BOMBER && extraKind != RESCUE && !settling)
        speed = static_cast<float>(speed - speed * landingDeceleration * k);

    updateDamageTrails(static_cast<float>(k));
    // An aircraft picked up outside the pad's circle stays slow on its way in. Only leaving the
    // circle after having been inside gives the speed back, and padEntered remembers that it was.
    if (slowPad) {
        const engine::Vec2 d = getPosition() - slowPad->getAbsolutePosition();
        if (d.x * d.x + d.y * d.y <= slowPad->landingRadiusSquared)
            padEntered = true;
        else if (padEntered)
            endPadSlowDown();
    }
    if (hasWarning && warningSprite) warningSprite->setPosition(getPosition());
    if (extras.lowOnFuel) updateFuelLimit(dt);
    for (Rotor* rotor : rotors) rotor->update(dt);
    if (status == FLYING && flightLineIndex < flightLine.size()) followFlightLine();
    // Runs before GameObject::update, so the direction and speed chosen here are in place for that
    // call.
    if (settling) {
        updateSettling(dt, k);
        if (status == REMOVED) return;  // faded out: done
    }

    GameObject::update(dt);

    if (reportsTime) {
        timeReportTimer = static_cast<float>(timeReportTimer + k);
        if (timeReportTimer >= TIME_REPORT_PERIOD) {
            // Subtracting keeps the excess: 15.2 leaves 0.2 towards the next report. A period that
            // ends while the aircraft is not collidable passes without one.
            timeReportTimer -= TIME_REPORT_PERIOD;
            if (isCollidable) Achievements::getInstance()->objTimeReport();
        }
    }

    if (wobbling) {
        // Applied after GameObject::update, so a rotation set there does not hide the wobble. The
        // heading itself stays untouched: only the picture swings, by up to 0.2 radians (about
        // 11.5 degrees), once in about 1.26 seconds of game time.
        const double r = Geometrics::angleSum(heading, std::sin(wobblePhase) * WOBBLE_AMPLITUDE) *
                         180.0 / engine::kPiDouble;
        wobblePhase = static_cast<float>(wobblePhase + WOBBLE_RATE * k);
        if (shadow) shadow->setRotation(static_cast<float>(r));
        if (textureContainer) textureContainer->setRotation(static_cast<float>(r));
    }

    updateAltitude(k);
}

void Airplane::followFlightLine() {
    const engine::Vec2 at = getPosition();
    // Several points close together can be passed in one frame. When the list runs out, direction
    // and targetHeading keep their last values.
    while (flightLineIndex < flightLine.size()) {
        const engine::Vec2 d = flightLine[flightLineIndex] - at;
        const float distance = d.length();
        // The second test keeps the division below from a zero length whatever sizeRadius is.
        if (distance <= sizeRadius || distance <= 0.0f) {
            ++flightLineIndex;
            continue;
        }
        direction = d * (1.0f / distance);
        // y is negated because headings turn clockwise: a point straight below gives direction (0,
        // -1) and heading pi/2.
        targetHeading = static_cast<float>(std::atan2(-direction.y, direction.x));
        return;
    }
}

float Airplane::getBodyScale() const {
    return textureContainer ? textureContainer->getScale() : 1.0f;
}

// [SECTION] Altitude and landing

void Airplane::updateAltitude(double k) {
    // Each frame closes the share `a` of the gap to the target: with a = 0.1 a body at 1 heading
    // for 0.6 goes to 0.96. Such easing only creeps up on its target, which is why the phase
    // thresholds (0.9 and about 0.7) lie short of the targets 1 and 0.6. At rate 1 a descent from
    // 1 touches down after about 1.4 seconds of game time.
    const double a = k * altitudeRate;
    float b = getBodyScale();
    b = static_cast<float>(b + (bodyScaleTarget - b) * a);
    if (textureContainer) textureContainer->setScale(b);
    if (shadow) {
        const float h = shadow->getScale();
        shadow->setScale(static_cast<float>(h + (shadowScaleTarget - h) * a));
        const engine::Vec2 p = shadow->getPosition();
        shadow->setPosition(
            engine::Vec2(static_cast<float>(p.x + (shadowOffsetTarget.x - p.x) * a),
                         static_cast<float>(p.y + (shadowOffsetTarget.y - p.y) * a)));
    }

    // gotCruiseAltitude and touchDown move altitudePhase on, so each runs once per climb or
    // descent.
    switch (altitudePhase) {
        case CLIMBING:
            if (b > CRUISE_SCALE) gotCruiseAltitude();
            break;
        case DESCENDING:
            if (b < LOW_SCALE) touchDown();
            break;
        case FALLING_DOWN:
            if (b < LOW_SCALE) crashedDown();
            break;
        default:
            break;
    }
}

void Airplane::gotoFlightAltitudeParameters() {
    bodyScaleTarget = 1.0f;
    shadowScaleTarget = flightShadowScale;
    shadowOffsetTarget = engine::Vec2(0.0f, -20.0f);
}

void Airplane::gotoGroundAltitudeParameters() {
    // Only targets change here; updateAltitude eases towards them. With the default shadow scale
    // the shadow shrinks to 0.85 * 0.6 = 0.51 and closes in on the body, which reads as low
    // height.
    bodyScaleTarget = LAND_SCALE;
    shadowScaleTarget = flightShadowScale * LAND_SCALE;
    shadowOffsetTarget = engine::Vec2(0.0f, -5.0f);
}

void Airplane::gotCruiseAltitude() {
    // The move comes first but may do nothing: without a running game the aircraft stays where it
    // is and still becomes collidable.
    if (GameContext* game = GameContext::current()) moveToContainer(game->cruisingPlanesNode);
    altitudePhase = CRUISING;
    showsWarnings = true;
    isCollidable = true;
    hasCollisions = true;
}

void Airplane::addLandingSequence(Runway* runway) {
    // This only arms the landing. land() carries it out, reset() drops it, and until then
    // checkScreenBoundaries takes its other branch.
    setDefaultColor();
    hasLandingSequence = true;
    landingRunway = runway;
    landingState = LANDING_SEQUENCE;
}

bool Airplane::isInAirportRange() const {
    if (!landingRunway || landingState != LANDING_SEQUENCE) return false;
    const engine::Vec2 d = getPosition() - landingRunway->getAbsolutePosition();
    return d.x * d.x + d.y * d.y < landingRunway->landingRadiusSquared;
}

bool Airplane::hasLandingVector() const {
    if (!landingRunway) return false;
    // Turns the clockwise heading into a counter-clockwise angle, the sense runwayAngle uses.
    // Aircraft land against runwayAngle, hence the half turn: a runway at angle 0 wants an
    // aircraft flying left.
    const double m = std::atan2(-std::sin(heading), std::cos(heading));
    const double approach = Geometrics::angleSum(landingRunway->runwayAngle, engine::kPiDouble);
    return Geometrics::angleDiffAbs(approach, m) < landingRunway->landingTolerance;
}

void Airplane::slowDownOverPad(Runway* pad) {
    // A second call must not slow the aircraft again: 40 would drop to 20 and then 10, while
    // endPadSlowDown gives back only one halving.
    if (slowPad || !pad) return;
    speed *= PAD_SLOW_DOWN;
    slowPad = pad;
    padEntered = false;
}

void Airplane::endPadSlowDown() {
    if (!slowPad) return;
    // Dividing, rather than restoring cruiseSpeed, keeps other changes made to the speed in the
    // meantime.
    speed /= PAD_SLOW_DOWN;
    slowPad = nullptr;
}

void Airplane::land() {
    if (!landingRunway) return;
    // The landing sets its own speed: a slow-down over the pad ends here.
    slowPad = nullptr;
    // Kept aside because landingRunway is cleared below, before settleRunway takes the runway
    // over.
    Runway* runway = landingRunway;
    // An exit point counts only within a landing sequence. An EXITING aircraft leaves at the
    // return below and keeps its height, container and speed; only LANDING goes on to descend.
    status = (landingState == LANDING_SEQUENCE && landingRunway->isExitPoint()) ? EXITING : LANDING;
    showsWarnings = false;
    warnsOthers = false;
    isCollidable = false;
    hasCollisions = false;
    landingRunway = nullptr;
    removeWarning();
    if (status != LANDING) return;
    if (GameContext* game = GameContext::current()) moveToContainer(game->groundPlanesNode);
    settleRunway = runway;
    settleRate = 0.0f;
    // A plane keeps its approach speed here and is slowed by update() until it touches down.
    if (kind == HELICOPTER && !isZeppelin) speed = HELICOPTER_LANDING_SPEED;
    gotoGroundAltitudeParameters();
    altitudePhase = DESCENDING;
}

void Airplane::touchDown() {
    altitudePhase = TOUCHED_DOWN;
    if (kind != PLANE) return;  // it settles on the pad's centre, then fades
    GameContext* game = GameContext::current();
    if (game && game->frozenRunways) {
        // The sine is 0 at both phases, so the wobble starts without a jump and swings first to
        // one side or the other at random.
        wobblePhase = (engine::arc4random() % 2u == 0u) ? 0.0f : engine::kPi;
        wobbling = true;
    }
}

void Airplane::landed() {
    // update() sees REMOVED right after updateSettling and returns, so nothing more moves the
    // aircraft in that frame.
    status = REMOVED;
    deleteDamageTrails();
}

bool Airplane::isSettling() const {
    return status == LANDING && (kind != PLANE || altitudePhase == TOUCHED_DOWN);
}

engine::Vec2 Airplane::getSettlePoint() const {
    if (!settleRunway) return getPosition();
    const engine::Vec2 touchdown = settleRunway->getAbsolutePosition();
    if (kind != PLANE) return touchdown;
    const float a = settleRunway->runwayAngle;
    // With runwayAngle 0, touchdown (300, 200) and runwayDistance 120 the plane stops at (180,
    // 200).
    return touchdown - engine::Vec2(std::cos(a), std::sin(a)) * settleRunway->runwayDistance;
}

void Airplane::updateSettling(float dt, double k) {
    // The last stage comes first: once landingFadeTime is 0 or more, nothing below runs again.
    // Halfway through, at 0.3 seconds, the opacity is about 127.
    if (landingFadeTime >= 0.0f) {
        speed = 0.0f;
        landingFadeTime = static_cast<float>(landingFadeTime + k);
        const float left = 1.0f - landingFadeTime / LANDING_FADE_TIME;
        setOpacity(static_cast<uint8_t>(255.0f * std::clamp(left, 0.0f, 1.0f)));
        if (left <= 0.0f) landed();
        return;
    }
    // settleRate is still 0 on the first settling frame; it is set further down once the aircraft
    // has a distance to cover.
    if (settleRate <= 0.0f) {
        // The aircraft steers itself from here: its flight path has done its work.
        PathControl::Path::deletePathsWithObjectId(objectId);
    }
    const engine::Vec2 target = getSettlePoint();
    const engine::Vec2 gap = target - getPosition();
    const float distance = gap.length();
    // A plane that touched down beyond the runway's end stops where it is.
    const bool beyond = kind == PLANE && settleRunway &&
                        gap.dot(engine::Vec2(std::cos(settleRunway->runwayAngle),
                                             std::sin(settleRunway->runwayAngle))) > 0.0f;
    // `beyond` holds when the stopping point lies back towards the touchdown: with angle 0, a
    // point at x = 180 and a plane at 170, the gap is +10. Turning round for it would send the
    // plane back along the runway.
    if (distance <= SETTLE_REACH || beyond) {
        speed = 0.0f;
        // A helicopter settles from the start of its descent and may arrive while still high. It
        // then waits at speed 0, and the fade starts only after touchDown.
        if (altitudePhase == TOUCHED_DOWN) {
            landingFadeTime = 0.0f;
            setCascadeOpacityEnabled(true);
        }
        return;
    }
    // Speed falls with the square root of the distance left: a steady braking that comes to
    // rest at the point.
    if (settleRate <= 0.0f) settleRate = std::max(speed, SETTLE_MIN_SPEED) / std::sqrt(distance);
    // The distance exceeds SETTLE_REACH here, so the division is sound. A helicopter moves towards
    // the point without turning, as only a plane gets a new targetHeading.
    direction = gap * (1.0f / distance);
    if (kind == PLANE) targetHeading = static_cast<float>(std::atan2(-direction.y, direction.x));
    // Arriving at speed 50 with 100 left gives a rate of 5: at 25 left the speed is 25, and below
    // 1.44 left the minimum of 6 takes over.
    float v = std::max(SETTLE_MIN_SPEED, settleRate * std::sqrt(distance));
    const double step = static_cast<double>(dt) * GameGlobals::PLANES_SPEED_FAKTOR;
    // Keeps a long frame from overshooting: with 3 left, v = 60 and step = 0.1 the move would be
    // 6, so v becomes 30.
    if (step > 0.0 && v * step > distance) v = static_cast<float>(distance / step);
    speed = v;
}

void Airplane::moveToContainer(engine::Node* container) {
    if (!container || getParent() == container) return;
    // The parent may hold the last reference, so this one keeps the aircraft alive between the
    // removal and addChild.
    engine::RefPtr<Airplane> keep(this);
    if (getParent()) removeFromParentAndCleanup(false);
    container->addChild(this);
}

// [SECTION] Overrides

void Airplane::rotate(float delta) {
    GameObject::rotate(delta);
    // Moves the angle from the node to the shadow and the body and sets the node upright again.
    // Otherwise the shadow's offset would swing round the aircraft and the shape badge would tilt.
    const float degrees = getRotation();
    setRotation(0.0f);
    if (shadow) shadow->setRotation(degrees);
    if (textureContainer) textureContainer->setRotation(degrees);
}

void Airplane::checkScreenBoundaries() {
    // With a landing sequence assigned, the general boundary handling of GameObject is bypassed.
    if (hasLandingSequence)
        checkLeavingScreen();
    else
        GameObject::checkScreenBoundaries();
}

void Airplane::willBeDeleted() {
    // removeFromParent may drop the last other reference, yet removeDamageTrails still needs the
    // members. The warning marker belongs to another node and would stay on screen if it were not
    // removed here.
    engine::RefPtr<Airplane> keep(this);
    isCollidable = false;
    removeWarning();
    removeFromParent();
    removeDamageTrails();
}

void Airplane::stop() {
    if (status != LANDING && status != FALLING) return;
    // The body, rotors, shadow and aircraft are separate nodes, and each is told to stop its own
    // actions.
    if (textureContainer) textureContainer->stopAllActions();
    for (Rotor* rotor : rotors) rotor->stopAllActions();
    if (shadow) shadow->stopAllActions();
    stopAllActions();
}
