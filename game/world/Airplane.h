// One aircraft in play: an airliner, a helicopter, a bomber, a fighter, a tanker or the alien
// mothership, built from its catalogue model. It flies straight or along the path the player
// drew, shows its height through the scale of its body and the offset of its shadow, wears the
// colour of the runway it must land on, carries a proximity-warning marker, lands, takes off
// from a runway, takes engine damage in harmful clouds, trails smoke, counts down its fuel and
// falls, crashes or explodes.
//
// Its sources are split by subject:
//   Airplane.cpp         creation, colours, markers, the per-frame update, altitude, landing
//   AirplaneTakeOff.cpp  waiting on a runway, rolling, lift-off, take-off paths
//   AirplaneDamage.cpp   collisions, falling, crashing, engine damage, trails, countdowns
//
// The aircraft reaches the running game through GameContext::current() (containers, level
// flags, lives, runways); without a running game it still flies, lands and counts down, and
// simply has no container to move into.
//
// Units: positions and lengths in design points (origin bottom-left, y up); headings in
// radians, positive clockwise on screen; times in seconds of game time unless said otherwise.
#pragma once

#include <string>
#include <vector>

#include "data/PlaneData.h"
#include "engine/base/Math.h"
#include "engine/base/RefPtr.h"
#include "world/GameObject.h"
#include "world/TakeOffMessage.h"
#include "world/TarmivaMotionStreak.h"
#include "world/TrafficRecords.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class Rotor;
class Runway;

class Airplane : public GameObject {
public:
    // Phases of the altitude model (altitudePhase).
    enum AltitudePhase : int {
        CRUISING = 0,      // flies at height
        PARKED = 1,        // waits on a runway for take-off
        ROLLING = 2,       // rolls for take-off
        CLIMBING = 3,      // climbs after lift-off, until the body scale exceeds 0.9
        DESCENDING = 4,    // descends to land, until the body scale drops below LOW_SCALE
        TOUCHED_DOWN = 5,  // on the ground: rolls out (plane) or settles (helicopter), fades
        FALLING_DOWN = 6,  // falls out of the sky, until the body scale drops below LOW_SCALE
    };

    // Z order of the colour-blind assist's shape over the body.
    static constexpr int SHAPE_BADGE_Z = 5;
    // Body scale on the ground.
    static constexpr float LAND_SCALE = 0.6f;
    // Body scale above which a climb ends.
    static constexpr float CRUISE_SCALE = 0.9f;
    // Body scale below which a descent touches down and a fall hits the ground.
    static constexpr float LOW_SCALE = 0.70000005f;
    // landingState while a landing sequence is assigned.
    static constexpr int LANDING_SEQUENCE = 6;
    // Speed of a helicopter (not a zeppelin) once it lands.
    static constexpr float HELICOPTER_LANDING_SPEED = 25.0f;
    // Share of its speed a helicopter keeps while picked up over its pad.
    static constexpr float PAD_SLOW_DOWN = 0.5f;
    // A landed aircraft fades out over this many seconds of game time once it has rolled out
    // to the runway's end (plane) or settled on the pad's centre (helicopter).
    static constexpr float LANDING_FADE_TIME = 0.6f;
    // Slowest speed of a landing aircraft on its way to where it stops, design points per
    // second, and how near that point counts as there, design points.
    static constexpr float SETTLE_MIN_SPEED = 6.0f;
    static constexpr float SETTLE_REACH = 1.0f;
    // Speed a falling plane gains per second of game time.
    static constexpr float DIVE_ACCELERATION = 20.0f;
    // Seconds of game time between two flight-time reports to the achievements.
    static constexpr float TIME_REPORT_PERIOD = 15.0f;
    // Heading offset amplitude (radians) and phase rate (radians per second) of the wobble.
    static constexpr float WOBBLE_AMPLITUDE = 0.2f;
    static constexpr float WOBBLE_RATE = 5.0f;
    // Turn rate of a falling aircraft's target heading, radians per second of game time
    // (either sign).
    static constexpr float FALLING_TURN_RATE = 0.5f;
    // Distance short of takeOffDistance at which a rolling aircraft lifts off.
    static constexpr float LIFT_OFF_MARGIN = 50.0f;
    // Share of |finger step| the step must move along the take-off direction (about 72.5°).
    static constexpr float TAKE_OFF_STROKE_COSINE = 0.3f;
    // Shortest emergency countdown, seconds.
    static constexpr float MIN_EMERGENCY_TIME = 6.0f;
    // Share of speed an aircraft keeps each time it loses an engine.
    static constexpr float ENGINE_LOSS_SPEED = 0.9f;

    static constexpr engine::Color3B NIGHT_COLOR{160, 160, 160};
    // The outline under the body (the texture layer named "outline"): dark by day, light at
    // night, so the aircraft stands out from the ground in either.
    static constexpr const char* OUTLINE_LAYER = "outline";
    static constexpr engine::Color3B OUTLINE_DAY{23, 34, 46};
    static constexpr engine::Color3B OUTLINE_NIGHT{205, 215, 228};
    // Friendly traffic wears a colour of its own, like no runway's.
    static constexpr engine::Color3B FRIENDLY_COLOR{190, 150, 235};
    static constexpr engine::Color3B WARNING_COLOR{255, 100, 100};
    static constexpr engine::Color3B TAKE_OFF_MESSAGE_COLOR{60, 140, 205};
    static constexpr engine::Color3B TRAIL_COLOR{50, 50, 50};
    static constexpr engine::Color3B COUNTDOWN_RED{255, 100, 100};
    static constexpr engine::Color3B COUNTDOWN_YELLOW{255, 255, 100};
    static constexpr const char* TRAIL_TEXTURE = "textures-trails/trail-long.png";
    static constexpr const char* SELECTED_FRAME = "planeSelected.png";
    static constexpr const char* WARNING_FRAME = "planeWarning.png";
    // Glyphs of the countdown labels (drawn with the in-play font): fuel and emergency.
    static constexpr const char* FUEL_GLYPH = "\xE2\x88\x86";       // U+2206
    static constexpr const char* EMERGENCY_GLYPH = "\xE2\x88\x82";  // U+2202

    // A new, started, autoreleased aircraft built from `data`, or null when its model is not
    // in the catalogue or its body frame is not loaded (one line on stderr says which).
    [[nodiscard]] static Airplane* createPlane(const IncomingObjectData& data);

    // The label colour of a countdown showing `seconds`: red up to 4, yellow 5 to 9, white
    // above 9.
    static engine::Color3B countdownColor(int seconds);

    // [SECTION] Creation (Airplane.cpp)
    // Builds the aircraft from its catalogue model; false when the model is unknown or its
    // body frame is missing.
    bool setData(const IncomingObjectData& data);
    // player and the warning flags: USER shows and gives warnings, FRIENDLY only gives them,
    // ENEMY neither; any other value behaves like USER.
    void setPlayer(Player who);
    // Shown darker on night levels, with a light outline.
    void setupNightPlane(const IncomingObjectData& data);
    // The outline layer takes `c` (nothing for a model without one).
    void tintOutline(const engine::Color3B& c);
    // Picked up by the player: runway colour back, landing sequence dropped. `newStatus` is
    // the status the caller has in mind; the aircraft keeps its own.
    void reset(GameObjStatus newStatus);

    // [SECTION] Colours and markers (Airplane.cpp)
    // The body layer named "color" (or the whole body), "color-aux" and the rotors take `c`.
    void tint(const engine::Color3B& c);
    void tintRotors(const engine::Color3B& c);
    // The runway's colour / the neutral colour; both do nothing when runwayId is -1. With the
    // colour-blind assist on, the runway's shape shows on the aircraft with its colour and
    // goes with it.
    void setRunwayColor();
    void setDefaultColor();
    // The badge of the runway's shape (null while not shown or without a shape).
    engine::Node* getShapeBadge() const { return shapeBadge; }
    // The pick-up flash.
    void addSelectedEffect();
    // Shows the proximity-warning marker and starts its ring; false (and nothing) when the
    // marker is already shown.
    bool addWarning();
    void removeWarning();

    // [SECTION] Landing (Airplane.cpp)
    // The airport chose `runway` for the path's landing.
    void addLandingSequence(Runway* runway);
    // Within the landing radius of the landing runway's touchdown point, in a sequence.
    bool isInAirportRange() const;
    // The heading lies within the landing runway's tolerance of its approach.
    bool hasLandingVector() const;
    void touchDown();
    void landed();
    // Where a landing aircraft comes to rest: the far end of its runway (the touchdown point
    // less runwayDistance along the landing direction) for a plane, the pad's centre for a
    // helicopter; its position when it has no runway to settle on.
    engine::Vec2 getSettlePoint() const;
    // Whether the landed aircraft is fading out (it has come to rest).
    bool isFadingOut() const { return landingFadeTime >= 0.0f; }
    void gotCruiseAltitude();

    // [SECTION] Flight line (Airplane.cpp)
    // Steers towards the next point of flightLine, taking the point as passed once it lies
    // within sizeRadius; after the last point the aircraft flies straight on.
    void followFlightLine();

    // [SECTION] Take-off (AirplaneTakeOff.cpp)
    // Parks the new aircraft on `runway` to wait plan.maxTaxiTime seconds before it rolls.
    void setTakeOffData(Runway* runway, TrafficRecords::TakeOffPlane& plan);
    // Starts the take-off roll.
    void initializeTakeOff();
    // Lifts off.
    void takeOff();
    // Filters a finger point of a path drawn from a waiting aircraft: false rejects it (the
    // caller deletes the path); otherwise `current` is snapped onto the take-off line through
    // `start`.
    bool verifyTakeOffPoint(const engine::Vec2& start, const engine::Vec2& previous,
                            engine::Vec2& current);

    // [SECTION] Collisions, damage and countdowns (AirplaneDamage.cpp)
    // Whether touching `other` counts as a crash (costs a life); sets the status for it.
    bool planeCrashed(GameObject* other);
    // Engine damage for one frame of contact with a harmful cloud.
    void ashEngineDamage();
    // Counts the contact time and fails one more engine per enginesDamageTimeOut; each
    // failure shows the warning marker, which stays until the aircraft lands or crashes.
    void addEngineDamage();
    // Whether an engine has failed.
    bool hasEngineDamage() const { return damagedEngines > 0; }
    void updateDamageTrails(float dt);
    // Trails fade out on their own (the aircraft is dropped).
    void removeDamageTrails();
    // Trails vanish at once (the aircraft landed).
    void deleteDamageTrails();
    // Starts a fuel countdown when the extras say so.
    void setExtras(const TrafficRecords::IncomingExtras& incomingExtras);
    // Runs the countdown: one label per second of game time, the fall at zero.
    void updateFuelLimit(float dt);

    // [SECTION] Virtual slots added, in order
    virtual void land();
    virtual void gotoFlightAltitudeParameters();
    virtual void gotoGroundAltitudeParameters();
    // `unused` has no effect.
    virtual void fallDown(float unused);
    // Falling after a collision that already cost its life.
    virtual void fallDownMultipleLives();
    // How the aircraft dies after a counted crash with `other`.
    virtual void hadCollideWith(GameObject* other);
    virtual void explodeOnAir();
    virtual void crashedDown();
    virtual void addDamageTrail();

    // [SECTION] Overrides
    void update(float dt) override;
    void willBeDeleted() override;
    void blink() override;
    void rotate(float delta) override;
    void stop() override;
    void checkScreenBoundaries() override;
    void leaveScreen() override { GameObject::leaveScreen(); }
    int getRunwayId() const override { return runwayId; }
    // Picked up over its pad `pad`, the aircraft flies at PAD_SLOW_DOWN of its speed, once:
    // the slow-down ends with the landing, and the speed comes back when it leaves the pad's
    // landing circle after being in it, or when it is picked up anew (reset()).
    void slowDownOverPad(Runway* pad) override;

    // [SECTION] Accessors
    engine::Sprite* getShadow() const { return shadow; }
    engine::Sprite* getWarningSprite() const { return warningSprite.get(); }
    TakeOffMessage* getTakeOffMessage() const { return takeOffMessage.get(); }
    const std::vector<Rotor*>& getRotors() const { return rotors; }
    const std::vector<engine::RefPtr<TarmivaMotionStreak>>& getDamageTrails() const {
        return damageTrails;
    }
    // Scale of the body (textureContainer), 1 at height.
    float getBodyScale() const;

    // [SECTION] State, in declaration order
    float landingDeceleration = 0.2f;  // share of its speed a landing aircraft loses per second
    float flightShadowScale = 0.85f;
    int runwayId = -1;  // runway it must land on; -1 for none
    float warningScale = 1.0f;
    Runway* landingRunway = nullptr;     // not owned: the airport keeps it
    Runway* slowPad = nullptr;           // the pad it slowed down over, while slowed; not owned
    bool padEntered = false;             // it has been within slowPad's landing circle since
    engine::Sprite* shadow = nullptr;    // child
    engine::Node* shapeBadge = nullptr;  // child, while the colour-blind assist shows it
    engine::RefPtr<engine::Sprite> warningSprite;  // child of collisionWarningsNode while shown
    std::vector<Rotor*> rotors;                    // children of textureContainer
    bool hasWarning = false;
    int landingState = 0;                   // LANDING_SEQUENCE while a sequence is assigned
    TrafficRecords::IncomingExtras extras;  // lowOnFuel: a countdown runs
    float countdownTime = 0.0f;             // seconds left before the aircraft falls
    float countdownLabelTimer = 0.0f;       // seconds to the next label
    std::string countdownFormat;            // one %d for the seconds
    float pathFrontalDistance = 0.0f;
    float pathRearDistance = 0.0f;
    bool costsLife = true;            // hitting the ground costs a life
    bool reportsTime = true;          // reports flight time to the achievements
    Runway* takeOffRunway = nullptr;  // not owned
    bool airborne = true;
    bool takeOffStarted = false;
    bool hasLandingSequence = false;
    float cruiseSpeed = 0.0f;
    float timeReportTimer = 0.0f;
    bool wobbling = false;
    float wobblePhase = 0.0f;  // radians
    int maxTrails = 1;
    std::vector<engine::Vec2> trailPositions;  // trail start points not yet taken
    std::vector<engine::RefPtr<TarmivaMotionStreak>> damageTrails;
    float trailWidth = 10.0f;
    float takeOffDistance = 100.0f;
    float takeOffTimer = 0.0f;  // seconds left before the take-off roll starts
    engine::Vec2 takeOffStart;
    engine::Vec2 takeOffDirection;                  // unit vector of the roll
    engine::RefPtr<TakeOffMessage> takeOffMessage;  // child while waiting
    float bodyScaleTarget = 1.0f;
    float shadowScaleTarget = 0.85f;
    engine::Vec2 shadowOffsetTarget{0.0f, -20.0f};
    int altitudePhase = CRUISING;
    float altitudeRate = 1.0f;
    bool isNightPlane = false;
    float engineDamageTimer = 0.0f;
    float enginesDamageTimeOut = 1.0f;
    int damagedEngines = 0;
    float enginesRequiredToFly = 1.0f;
    Runway* settleRunway = nullptr;  // not owned: the runway a landing aircraft comes to rest on
    float settleRate = 0.0f;         // speed per square root of the distance left while settling
    float landingFadeTime = -1.0f;   // seconds of the fade so far; negative while not fading
    std::vector<engine::Vec2> flightLine;  // screen design points to fly through (friendly)
    size_t flightLineIndex = 0;            // the next point of flightLine

protected:
    Airplane() = default;

private:
    // Takes the aircraft out of its parent into `container` (nothing when it is null or
    // already there); actions keep running.
    void moveToContainer(engine::Node* container);
    // The take-off steps of one frame while waiting or rolling; k is game time.
    void updateTakeOff(double k);
    // One step of the altitude model; k is game time.
    void updateAltitude(double k);
    // A landing aircraft on its way to where it stops (see getSettlePoint): heads for it, slows
    // so that it stops there, then fades and is done (landed()). dt is the frame time, k the
    // game time of the frame.
    void updateSettling(float dt, double k);
    // Whether the aircraft now steers itself to its settle point: a helicopter from its
    // landing on, a plane from its touchdown on.
    bool isSettling() const;
    // "explosion.001" or "explosion.002".
    static void playExplosion();
    // Builds the body of a model without texture layers; false without the frame.
    bool addBodySprite(const PlaneData& model);
    // Gives back the speed a slow-down over a pad took (nothing when none is on).
    void endPadSlowDown();
};

// `object` as an aircraft: the object itself when it is an Airplane of kind PLANE or
// HELICOPTER, else null (also for null).
Airplane* asAircraft(GameObject* object);
const Airplane* asAircraft(const GameObject* object);
