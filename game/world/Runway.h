// One landing place of an airport: a runway for planes, a helipad for helicopters, or an exit
// point through which aircraft leave the field. It knows where its touchdown point lies from
// the airport's reference point, the axis along which it is approached, how close an aircraft
// must come, and its colour. It draws its markings, chases its lights while an aircraft is on
// its way to it, flashes on a confirmed landing, shows a closed look while closed, and gives
// take-off positions.
//
// A runway is a child of its airport, placed at the airport's anchor point; its markings live
// in `lightsContainer`, placed at the touchdown offset, so they turn with the airport.
// Angles here are mathematical (radians counter-clockwise) unless a name says heading.
#pragma once

#include <string>

#include "engine/base/Math.h"
#include "engine/base/Value.h"
#include "engine/scene/Sprite.h"
#include "world/GameObject.h"
#include "world/RunwayShapes.h"

class Runway : public GameObject {
public:
    enum RunwayType : int { HELIPAD = 0, RUNWAY = 1, EXIT_POINT = 2 };
    // Why a runway is closed.
    enum RunwayClose : int { NO_REASON = 0, TAXIING = 4 };

    // Where the colour-blind assist's shape stands in the markings' frame, design points:
    // beyond the farthest chase light of a runway, beside a helipad's ring, in an exit point's
    // middle.
    static constexpr engine::Vec2 RUNWAY_BADGE_AT{-74.0f, 0.0f};
    static constexpr engine::Vec2 HELIPAD_BADGE_AT{-52.0f, 0.0f};
    // Radians (30 degrees).
    static constexpr float DEFAULT_LANDING_TOLERANCE = 0.5235988f;
    // Seconds between two steps of the chase lights.
    static constexpr float BLINK_STEP = 0.2f;
    // Steps of one chase cycle: the four lights, then two dark steps.
    static constexpr int BLINK_STEPS = 6;
    // Opacity of an exit point's markings while its lights are off.
    static constexpr float EXIT_IDLE_ALPHA = 100.0f;
    // Seconds over which an exit point's opacity closes on its target (rate 1 / this).
    static constexpr float EXIT_FADE_TIME = 0.25f;
    // Closer than this (opacity units) the exit point's opacity takes its target.
    static constexpr float EXIT_FADE_SNAP = 0.5f;
    // Landing radius of an exit point, design points before objectScale.
    static constexpr float EXIT_LANDING_RADIUS = 60.0f;

    // A runway read from `dictionary` with the airport's `objectScale`; null when the sprite
    // cannot be initialised. `suffix` is the airport's image-name suffix; the markings' frame
    // names carry their own extension.
    [[nodiscard]] static Runway* createRunway(const engine::ValueMap& dictionary,
                                              const std::string& suffix, float objectScale);

    // Reads the keys of a runway dictionary and builds the markings.
    void setData(const engine::ValueMap& dictionary);
    // Markings of a helipad or runway from its "runway-lights" dictionary.
    void addLights(const engine::ValueMap& lights);
    // Markings of an exit point from its "runway-lights" dictionary.
    void addLightsExitPoint(const engine::ValueMap& lights);
    // Shows the open or the closed look.
    void setLightsColor();
    // Starts the chase (not on a closed runway, nor when it runs already).
    void switchLightsOn();
    // Stops the chase; every light takes lightColor.
    void switchLightsOff();
    // relatedObjects += delta; the chase runs while it is positive (it never goes below 0).
    void updateRelatedObjects(int delta);
    void resetRelatedObjects();
    // The landing flash: the lines tint to blinkColor and back (open runways with lines).
    void addLandingLights();
    void openRunway();
    // Closes the runway for `reason`; a runway already closed keeps its first reason.
    void closeRunway(RunwayClose reason);
    bool isOpen() const { return open; }
    bool isClose() const { return !open; }
    bool hasTaxiPlane() const { return taxiPlane; }
    void setTaxiPlane(bool flag) { taxiPlane = flag; }
    // Back to the state of a new game: open, lights off, no related aircraft, no taxiing.
    void resetRunway();
    // The touchdown point in the coordinates of the airport's parent (airport scale ignored).
    engine::Vec2 getAbsolutePosition() const;
    // Touchdown point + (takeOffOffset + extra) * dir, for a unit vector dir.
    engine::Vec2 getTakeOffPosition(const engine::Vec2& dir, float extra) const;
    // runwayAngle = baseRunwayAngle - airportHeading (radians).
    void updateRunwayAngle(float airportHeading);
    // Per frame, called by the airport with the unscaled frame time: exit-point fade, chase.
    void update(float dt) override;

    int getRunwayId() const override { return runwayId; }
    int getRunwayType() const { return runwayType; }
    bool isExitPoint() const { return runwayType == EXIT_POINT; }
    bool isHelipad() const { return runwayType == HELIPAD; }

    // [SECTION] State, in declaration order
    float offsetDistance = 0.0f;  // touchdown point from the airport's reference point
    float offsetAngle = 0.0f;     // radians ccw, in the airport's unrotated frame
    float landingRadius = 0.0f;
    float landingRadiusSquared = 0.0f;
    float runwayAngle = 0.0f;       // current approach axis, radians ccw
    float baseRunwayAngle = 0.0f;   // approach axis in the airport's unrotated frame
    float runwayDistance = 100.0f;  // roll-out length along the runway
    int runwayId = -1;
    int runwayType = EXIT_POINT;
    float landingTolerance = DEFAULT_LANDING_TOLERANCE;  // radians
    float defaultLandingTolerance = DEFAULT_LANDING_TOLERANCE;
    float takeOffDistance = 100.0f;
    float takeOffOffset = 0.0f;
    bool open = true;
    RunwayClose closeReason = NO_REASON;
    bool lightsOn = false;
    float exitAlpha = EXIT_IDLE_ALPHA;  // target opacity of an exit point's markings, 0-255
    float exitOpacity = 255.0f;         // an exit point's markings' opacity on its way, 0-255
    float exitIdleAlpha = EXIT_IDLE_ALPHA;
    int relatedObjects = 0;  // aircraft on their way here
    bool taxiPlane = false;
    // Markings; all are descendants of this runway, which keeps them alive. Null when absent.
    engine::Sprite* lightsContainer = nullptr;
    engine::Sprite* linesSprite = nullptr;
    engine::Sprite* helipadMark = nullptr;
    engine::Sprite* lightsNode = nullptr;  // parent of the four chase lights (tags 0-3)
    engine::Sprite* directionLightsBg = nullptr;
    engine::Sprite* closedSprite = nullptr;
    engine::Sprite* closedBg = nullptr;
    bool hasLights = false;
    engine::Color3B lightColor = engine::Color3B::white();
    engine::Color3B closedColor = engine::Color3B::white();
    engine::Color3B blinkColor = engine::Color3B::white();
    // The shape of the runway's colour, and its badge while the colour-blind assist is on
    // (a child of the runway, kept upright; null without one).
    RunwayShapes::Shape shape = RunwayShapes::NONE;
    engine::Node* shapeBadge = nullptr;
    int blinkIndex = 0;
    float blinkTimer = 0.0f;  // seconds since the last chase step

protected:
    Runway() = default;

private:
    // Gives every chase light blinkColor when its tag is blinkIndex, else lightColor.
    void paintChaseLights(bool chase);
    // Reads "blink-color" and "closed-color".
    void readLightColors(const engine::ValueMap& lights);
    // Places and turns lightsContainer at the touchdown offset.
    void placeLightsContainer();
    // The colour-blind assist's badge on the approach marker (when the assist is on).
    void addShapeBadge();
};
