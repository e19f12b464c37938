// The base of everything on the playing field (aircraft, airports, runways, obstacles and
// decorations): a sprite with an identity, a kind and a status, a heading pulled towards the
// direction of motion by a damped spring, straight-line motion that reflects at the screen
// edges or leaves the screen, collision circles with a quad-tree box, and texture layers.
//
// Units: positions and lengths in design points (origin bottom-left, y up); headings in
// radians, positive clockwise on screen, with direction vector (cos h, -sin h); times in
// seconds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/Collision.h"
#include "data/GameObjectTexture.h"
#include "engine/base/Math.h"
#include "engine/base/Value.h"
#include "engine/scene/Sprite.h"
#include "util/Geometrics.h"

class Runway;

// Life-cycle status of a world object.
enum GameObjStatus : int {
    FLYING = 0,    // an aircraft in normal flight, selectable by the player
    IDLE = 1,      // set by start; objects that are not aircraft keep it
    CRASHED = 3,   // an aircraft that collided
    LANDING = 4,   // an aircraft landing on a runway or helipad
    FALLING = 5,   // an aircraft falling out of the sky
    EXITING = 9,   // an aircraft that entered an exit point
    REMOVED = 10,  // dropped by the next clean-up of the in-play layer
};

// Object kind codes (GameObject::kind); the level files and the catalogue use the same words.
enum GameObjKind : int {
    DECORATION = 1,
    ALIEN_MOTHERSHIP = 2,
    PLANE = 3,
    HELICOPTER = 4,
    AIRPORT = 5,
    OBSTACLE = 12,
};

// Special roles of an aircraft (GameObject::extraKind), from the catalogue's "extra-type".
enum GameObjExtraKind : int {
    EXTRA_NONE = 0,
    HEAVY_BOMBER = 1,
    DIVE_BOMBER = 2,
    TORPEDO_BOMBER = 3,
    FIGHTER = 4,
    AIR_TANKER = 5,
    RESCUE = 6,
};

// Who an object belongs to.
enum Player : int {
    USER = 0,      // an aircraft the player guides
    FRIENDLY = 1,  // friendly traffic flying on its own
    ENEMY = 2,     // enemy traffic
};

class GameObject : public engine::Sprite {
public:
    // One texture layer of an object (aircraft, airport, runway).
    using Texture = GameObjectTexture;

    // Everything needed to create an aircraft; a value type.
    struct IncomingObjectData {
        float x = 0.0f;  // entry point, screen design points
        float y = 0.0f;
        float heading = 0.0f;  // initial heading, radians
        std::string planeId;   // model id in the aircraft catalogue
        int runwayId = -1;     // runway the aircraft has to land on; -1 for none
        Player player = USER;
        // Points the aircraft flies through in order, screen design points (friendly traffic);
        // empty for an aircraft that flies straight or as the player steers it.
        std::vector<engine::Vec2> flightLine;
    };

    // Next object id; every started object takes it and increments it. Starts at 1.
    static std::int64_t OBJECT_ID;

    // Damping factor applied to angularVelocity every frame by start.
    static constexpr float DEFAULT_HEADING_DAMPING = 0.05f;
    // Spin of a falling helicopter, radians per second of game time.
    static constexpr float FALLING_HELICOPTER_SPIN = 6.0f;

    // A new, started, autoreleased object (a decoration), or null when starting fails.
    [[nodiscard]] static GameObject* createGameObject();

    // The horizontal (width) and vertical (height) safe-area inset, design points.
    static engine::Size getSafeAreaInset();

    // Initialises the object's state (scale, flags, id, motion) and then the sprite itself;
    // returns the sprite's initialisation result. Runs once, after construction.
    virtual bool start();

    // Reads "img", "initialRotation", "scale", "alpha", then the placement.
    void setObjectData(const engine::ValueMap& dictionary);
    // Places the object from "x", "y", "offsetX", "offsetY" (keywords or design points).
    void setInitialPosition(const engine::ValueMap& dictionary);
    // heading and targetHeading become `angle` (radians); direction follows it.
    void setInitialDirection(double angle);
    // objectScale: 1 without a running game or on an HD level, else the store's hdScale.
    void setHdScale();
    // Appends the circles of "collisions" (x, y, r times objectScale), last element first.
    void setCollisions(const engine::ValueMap& dictionary);
    // Replaces the circles; scales each by the HD scale when objectScale is not 1.
    void setCollisions(const std::vector<Collision>& circles);
    // quadTreeBox becomes the square that holds every collision circle.
    void setQuadTreeBoundingBoxFromCollisions();
    void setQuadTreeBoundinBox(const Geometrics::Rectangle& box) { quadTreeBox = box; }
    // Reads "quadTreeBoundingBox" ("minX,minY,maxX,maxY", unscaled) when present.
    void setQuadTreeBoundinBox(const engine::ValueMap& dictionary);
    void setTargetOffset(const engine::Vec2& offset) { targetOffset = offset; }
    // Position plus targetOffset.
    engine::Vec2 getTargetPosition() const { return getPosition() + targetOffset; }

    // Per frame: frameTime, then the straight-line motion and the heading spring.
    void update(float dt) override;
    // Moves along direction (when speed is not 0) and handles the screen edges.
    void updateLineal(float dt);
    // Pulls heading towards targetHeading through the damped spring (falling spins included).
    void updateRotation(float dt);

    // [SECTION] Virtual slots, in order
    // Called by the in-play layer's clean-up just before it drops the object.
    virtual void willBeDeleted() {}
    virtual void blink() {}
    // Turns heading by `delta` radians, wraps it into [-pi, pi] and shows it as the rotation.
    virtual void rotate(float delta);
    virtual void stop() {}
    // Reflects the direction of motion at the screen edges (objects that stay on screen).
    virtual void checkScreenBoundaries();
    // Notes entering the screen and leaves it once outside again (objects that fly through).
    virtual void checkLeavingScreen();
    // status REMOVED, hasLeftScreen set.
    virtual void leaveScreen();
    // Builds textureContainer with the layers of `textures`, last element first.
    virtual void addTextures(const std::vector<Texture>& textures);
    // Adds one layer to textureContainer; a missing sprite frame adds nothing.
    virtual void addTexture(const Texture& texture);
    // Id of the runway the object has to land on (aircraft and runways); -1 for none.
    virtual int getRunwayId() const { return -1; }
    // Asked by an airport when a helicopter is picked up over its pad `pad` (Airplane
    // slows down); other objects do nothing.
    virtual void slowDownOverPad(Runway* pad) { (void)pad; }

    // [SECTION] State, in declaration order
    float objectScale = 1.0f;  // scale of every length read from data
    bool isZeppelin = false;
    bool isDynamic = false;  // marked REMOVED when a game starts or is cleared
    std::string modelId;     // aircraft model id
    Player player = USER;
    bool isCollidable = false;   // takes part in the quad tree and collisions
    bool showsWarnings = false;  // gets proximity warnings
    bool warnsOthers = false;    // counts as a partner in others' proximity warnings
    bool hasCollisions = false;  // has at least one collision circle
    std::int64_t objectId = 0;
    float heading = 0.0f;          // radians, in [-pi, pi]
    float targetHeading = 0.0f;    // radians
    float angularVelocity = 0.0f;  // radians per frame
    float headingSpring = 0.0f;
    float headingDamping = DEFAULT_HEADING_DAMPING;
    float touchRadius = 0.0f;            // design points
    float warningRadius = 0.0f;          // design points
    float sizeRadius = 0.0f;             // design points
    Geometrics::Rectangle quadTreeBox;   // relative to the position
    engine::Vec2 direction{1.0f, 0.0f};  // unit vector of motion
    bool hasLeftScreen = false;
    float speed = 0.0f;            // design points per second at speed factor 1
    float speedMultiplier = 1.0f;  // per-frame factor on speed
    bool hasEnteredScreen = false;
    int kind = 0;       // GameObjKind
    int extraKind = 0;  // GameObjExtraKind
    GameObjStatus status = IDLE;
    std::vector<Collision> collisions;
    engine::Vec2 targetOffset;
    bool hasTextures = false;
    engine::Size textureSize;                    // union of the texture layers
    engine::Sprite* textureContainer = nullptr;  // a child of this object, which keeps it
    float fallingTurnRate = 0.0f;                // radians per second of game time
    float frameTime = 0.0f;                      // last dt times the game speed factor, seconds

protected:
    GameObject() = default;
};
