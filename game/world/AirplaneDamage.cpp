// Collisions and crashes, engine damage in harmful clouds, smoke trails, and the fuel and
// emergency countdowns.
#include <algorithm>
#include <cmath>

#include "data/AppData.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/Blink.h"
#include "engine/core/Random.h"
#include "services/AppSound.h"
#include "util/SafeFormat.h"
#include "world/Airplane.h"
#include "world/GameContext.h"
#include "world/GameGlobals.h"
#include "world/LabelIndicator.h"
#include "world/Obstacle.h"
#include "world/PathControl.h"
#include "world/Runway.h"
#include "world/TarmivaMotionStreak.h"

namespace {

// Seconds and count of the blink of a crashed aircraft.
constexpr float BLINK_TIME = 3.0f;
constexpr int BLINK_COUNT = 5;
// Emergency countdown: (r * SPREAD + BASE) / scale * distance / speed seconds, r in [0, 1).
constexpr double EMERGENCY_SPREAD = 0.6000000238418579;
constexpr double EMERGENCY_BASE = 1.7000000476837158;
// Damage trails: fade time (seconds) and minimum segment (design points).
constexpr float TRAIL_FADE = 2.5f;
constexpr float TRAIL_MIN_SEGMENT = 1.0f;

void playSound(const char* name) {
    if (orv::AppSound* sound = orv::AppSound::getInstance()) sound->playSound(name);
}

// Whether touching `other` (an obstacle) blows the aircraft up; a kind-12 object that is not
// an Obstacle counts as explosive.
bool isExplosiveObstacle(GameObject* other) {
    auto* obstacle = dynamic_cast<Obstacle*>(other);
    return obstacle == nullptr || obstacle->getExplosiveCollision();
}

// The countdown format for `glyph`: a number, a space and the glyph.
std::string countdownFormatWith(const char* glyph) {
    // The doubled percent sign survives this first formatting, so the result still holds a %d,
    // which updateFuelLimit fills with the seconds left.
    return safeFormat("%%d %s", {glyph});
}

}  // namespace

// [SECTION] Collision outcomes

bool Airplane::planeCrashed(GameObject* other) {
    if (!other) return false;
    // The result is false for a missing object or an obstacle that only wears down the engines,
    // and true otherwise. This method sets CRASHED but takes no life itself.
    switch (other->kind) {
        case ALIEN_MOTHERSHIP:
        case PLANE:
        case HELICOPTER:
            status = CRASHED;
            return true;
        case OBSTACLE:
            if (isExplosiveObstacle(other)) {
                status = CRASHED;
                return true;
            }
            // Each contact adds one frame's time to the engine damage, so the harm grows with the
            // time spent touching the obstacle.
            ashEngineDamage();
            return false;
        default:
            blink();
            return true;
    }
}

// Unlike planeCrashed, this acts on the aircraft at once: it either starts a fall that costs no
// life or removes the aircraft in mid-air. Kinds without a case of their own explode.
void Airplane::hadCollideWith(GameObject* other) {
    if (!other) return;
    switch (other->kind) {
        case PLANE:
        case HELICOPTER:
            fallDownMultipleLives();
            break;
        case OBSTACLE:
            if (isExplosiveObstacle(other))
                explodeOnAir();
            else
                fallDownMultipleLives();
            break;
        default:  // the mothership and any other kind
            explodeOnAir();
            break;
    }
}

// [SECTION] Falling, crashing, exploding

void Airplane::explodeOnAir() {
    playSound("mid-air-explosion");
    status = REMOVED;
}

void Airplane::fallDownMultipleLives() {
    // This must be cleared before the aircraft reaches the ground, because crashedDown reads it to
    // decide whether a life is lost. A plain fallDown, as from an expired countdown, leaves the
    // flag as it was.
    costsLife = false;
    fallDown(0.0f);
}

// Takes the aircraft out of normal play before it drops: its path is deleted, collisions and
// warnings are switched off, and its runway and pad are forgotten. The effects and the life count
// are left to crashedDown.
void Airplane::fallDown(float unused) {
    (void)unused;
    if (GameContext* game = GameContext::current()) moveToContainer(game->groundPlanesNode);
    PathControl::Path::deletePathsWithObjectId(objectId);
    status = FALLING;
    isCollidable = false;
    showsWarnings = false;
    warnsOthers = false;
    hasCollisions = false;
    landingRunway = nullptr;
    slowPad = nullptr;
    extras.lowOnFuel = false;
    fallingTurnRate = (engine::arc4random() % 2u == 0u) ? FALLING_TURN_RATE : -FALLING_TURN_RATE;
    if (isZeppelin) altitudeRate = 0.5f;
    gotoGroundAltitudeParameters();
    altitudePhase = FALLING_DOWN;
    removeWarning();
}

void Airplane::playExplosion() {
    playSound(engine::arc4random() % 2u == 0u ? "explosion.001" : "explosion.002");
}

void Airplane::crashedDown() {
    status = REMOVED;
    if (GameContext* game = GameContext::current()) {
        // It hits the ground here: an explosion, and the marker of the crash.
        game->addCrashEffects(getPosition(), sizeRadius / GameContext::CRASH_UNIT_RADIUS,
                              static_cast<std::uint32_t>(objectId));
    }
    if (player == ENEMY) {
        playExplosion();
        return;
    }
    GameContext* game = GameContext::current();
    // The life is taken before the count is read, so an aircraft that uses up the last life blinks
    // instead of exploding. Without a game the explosion is still played.
    if (costsLife && game) game->removeLive();
    if (!game || game->getLives() > 0)
        playExplosion();
    else
        blink();
}

void Airplane::blink() {
    runAction(engine::Blink::create(BLINK_TIME, BLINK_COUNT));
    if (showsWarnings && warningSprite)
        warningSprite->runAction(engine::Blink::create(BLINK_TIME, BLINK_COUNT));
    // The trails hang under the game's trail node and not under the aircraft, so each one needs a
    // blink of its own.
    for (const auto& trail : damageTrails)
        trail->runAction(engine::Blink::create(BLINK_TIME, BLINK_COUNT));
    // The game's actions may be paused at the end of a game; this aircraft blinks regardless.
    getActionManager()->resumeTarget(this);
}

// [SECTION] Engine damage

void Airplane::ashEngineDamage() {
    // The countdown below is set up only by the call in which addEngineDamage moves the count past
    // the limit. With enginesRequiredToFly at 1, the first loss leaves 1 > 1 false; the second
    // makes 2 > 1 true and starts the emergency, and later calls stop here.
    if (static_cast<float>(damagedEngines) > enginesRequiredToFly) return;
    addEngineDamage();
    if (!(static_cast<float>(damagedEngines) > enginesRequiredToFly)) return;

    GameContext* game = GameContext::current();
    Runway* runway = game ? game->getRunwayWithId(runwayId) : nullptr;
    if (!runway) return;
    const engine::Vec2 d = getPosition() - runway->getAbsolutePosition();
    const double distance =
        std::sqrt(static_cast<double>(d.x) * d.x + static_cast<double>(d.y) * d.y);
    const double s = game->isHdLevel ? 1.0 : AppData::getInstance()->hdScale;
    const double r = static_cast<double>(engine::arc4random()) / 4294967296.0;
    // With s = 1, distance 300 and speed 50, r = 0.5 gives a factor of 2.0 and t = 12 seconds. The
    // speed used is the one already lowered by the latest engine loss.
    double t = (r * EMERGENCY_SPREAD + EMERGENCY_BASE) / s * distance / speed;
    if (t < MIN_EMERGENCY_TIME) t = MIN_EMERGENCY_TIME;

    extras.lowOnFuel = true;
    countdownTime = static_cast<float>(std::ceil(t));
    // Zero lets the first label appear on the next countdown step, whereas setExtras waits a full
    // second.
    countdownLabelTimer = 0.0f;
    countdownFormat = countdownFormatWith(EMERGENCY_GLYPH);
}

void Airplane::addEngineDamage() {
    engineDamageTimer += frameTime;
    // The timer keeps its remainder: with a timeout of 2 and a timer of 2.25, one engine fails and
    // 0.25 stays for the next. At most one engine fails per call.
    if (engineDamageTimer > enginesDamageTimeOut &&
        enginesRequiredToFly >= static_cast<float>(damagedEngines)) {
        speed *= ENGINE_LOSS_SPEED;
        damagedEngines += 1;
        engineDamageTimer -= enginesDamageTimeOut;
        playSound("backfire");
        addDamageTrail();
        addWarning();
    }
}

// [SECTION] Damage trails

void Airplane::addDamageTrail() {
    GameContext* game = GameContext::current();
    // An empty list must stop here, since the index below would otherwise be drawn between 0 and
    // -1.
    if (!game || trailPositions.empty() || static_cast<int>(damageTrails.size()) >= maxTrails)
        return;
    const int index = engine::random(0, static_cast<int>(trailPositions.size()) - 1);
    const engine::Vec2 point = trailPositions[static_cast<size_t>(index)];
    // Taking the point out of the list keeps a later trail from reusing the same entry.
    trailPositions.erase(trailPositions.begin() + index);
    TarmivaMotionStreak* trail = TarmivaMotionStreak::create(
        TRAIL_FADE, TRAIL_MIN_SEGMENT, trailWidth, TRAIL_COLOR, TRAIL_TEXTURE);
    if (!trail) return;
    trail->setOffset(point * objectScale);
    if (game->damageTrailsNode) game->damageTrailsNode->addChild(trail);
    damageTrails.emplace_back(trail);
}

void Airplane::updateDamageTrails(float dt) {
    for (const auto& trail : damageTrails) trail->updateWithSource(dt, this);
}

void Airplane::removeDamageTrails() {
    // Trails still in the scene are told that their source is gone, while deleteDamageTrails calls
    // removeMotionStreak on each one. Once the list is cleared, updateDamageTrails no longer
    // reaches them.
    for (const auto& trail : damageTrails)
        if (trail->getParent()) trail->sourceGone();
    damageTrails.clear();
}

void Airplane::deleteDamageTrails() {
    for (const auto& trail : damageTrails) trail->removeMotionStreak();
    damageTrails.clear();
}

// [SECTION] Countdowns

void Airplane::setExtras(const TrafficRecords::IncomingExtras& incomingExtras) {
    extras = incomingExtras;
    if (!extras.lowOnFuel) return;
    countdownTime = static_cast<float>(extras.fuelTime);
    countdownLabelTimer = 1.0f;
    countdownFormat = countdownFormatWith(FUEL_GLYPH);
}

void Airplane::updateFuelLimit(float dt) {
    // The countdown stands still during landing, so an aircraft in that state cannot fall through
    // this method.
    if (status == LANDING) return;
    const double k = static_cast<double>(dt) * GameGlobals::GAME_SPEED_FAKTOR;
    countdownTime = static_cast<float>(countdownTime - k);
    countdownLabelTimer = static_cast<float>(countdownLabelTimer - k);
    if (countdownTime < 0.0f) {
        fallDown(0.0f);
        return;
    }
    if (countdownLabelTimer >= 0.0f) return;
    countdownLabelTimer = 1.0f;
    // Rounding down means a countdown set to 13 shows 12 after a short first step, and 0 during
    // its last second.
    const int n = static_cast<int>(std::floor(countdownTime));
    LabelIndicator::LabelIndicatorData data(safeFormat(countdownFormat, {n}), countdownColor(n),
                                            1.0f, 1.0f, 2.0f);
    LabelIndicator* label = LabelIndicator::createLabelIndicator(data, objectScale);
    GameContext* game = GameContext::current();
    if (!label || !game || !game->labelsNode) return;
    label->setPosition(getPosition() - direction * sizeRadius);
    game->labelsNode->addChild(label);
}
