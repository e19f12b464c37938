// World object base: placement keywords and the centring term, initial rotation and wrapping,
// reflection at the edges, entering before leaving, quad-tree box, texture layers.
#include <gtest/gtest.h>

#include <cmath>

#include "WorldTestSupport.h"
#include "util/Geometrics.h"
#include "world/GameGlobals.h"
#include "world/GameObject.h"

using engine::Value;
using worldtest::dict;

namespace {

// Checks the base object's behaviour by calling its methods directly and reading the fields they
// change. A test either builds an object from a property dictionary through make(), which
// exercises placement and rotation parsing, or creates a bare one and sets only the fields its
// case needs. Screen expectations assume a world of 1136 x 640 points with y growing upwards. The
// game speed factor and the id counter are static, so they outlive a single object and must be
// handled with care across tests.
class GameObjectTest : public worldtest::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        worldtest::addSolidFrame("deco/box.png", 40, 20);
    }
    // Gives the object its data but does not add it to the scene or update it, so the tests see
    // the state exactly as setObjectData left it.
    GameObject* make(const engine::ValueMap& d) {
        GameObject* object = GameObject::createGameObject();
        object->setObjectData(d);
        return object;
    }
};

// One row: the dictionary to read and the position expected from it, in points from the bottom
// left corner.
struct PlacementCase {
    const char* name;
    engine::ValueMap data;
    float x;
    float y;
};

TEST_F(GameObjectTest, PlacementKeywordsNumbersAndOffsetsOnAWideScreen) {
    // 1136 wide against the classic design width 960: the centring term k is 88. The sprite is
    // 40 x 20, so keywords keep half of it (20 or 10) inside the edge.
    const Value img("deco/box.png");
    // A missing axis falls back to the screen centre, (568, 320). Plain numbers get the centring
    // term on x only: 100 + 88 = 188, while y stays 50. Offsets are added after the keyword is
    // resolved: 20 + 7 = 27 and 320 - 3.5 = 316.5.
    const std::vector<PlacementCase> cases = {
        {"only img", dict({{"img", img}}), 568, 320},
        {"LEFT TOP", dict({{"img", img}, {"x", Value("LEFT")}, {"y", Value("TOP")}}), 20, 630},
        {"RIGHT BOTTOM", dict({{"img", img}, {"x", Value("RIGHT")}, {"y", Value("BOTTOM")}}), 1116,
         10},
        {"CENTER MIDDLE", dict({{"img", img}, {"x", Value("CENTER")}, {"y", Value("MIDDLE")}}), 568,
         320},
        {"numbers", dict({{"img", img}, {"x", Value(100)}, {"y", Value(50)}}), 188, 50},
        {"numbers as text", dict({{"img", img}, {"x", Value("100")}, {"y", Value("50.5")}}), 188,
         50.5f},
        {"negative x", dict({{"img", img}, {"x", Value(-50)}}), 38, 320},
        {"offsets",
         dict(
             {{"img", img}, {"x", Value("LEFT")}, {"offsetX", Value(7)}, {"offsetY", Value(-3.5)}}),
         27, 316.5f},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* object = make(c.data);
        EXPECT_FLOAT_EQ(object->getPositionX(), c.x);
        EXPECT_FLOAT_EQ(object->getPositionY(), c.y);
    }
    GameObject* plain = make(dict({{"img", img}}));
    EXPECT_FLOAT_EQ(plain->getRotation(), 0.0f);
    EXPECT_FLOAT_EQ(plain->getScale(), 1.0f);
    EXPECT_EQ(plain->getOpacity(), 255);
    EXPECT_EQ(plain->status, IDLE);
}

TEST_F(GameObjectTest, PlacementKeepsClearOfTheSafeAreaInset) {
    setInsetStep(2);  // 50 design points on every side
    const Value img("deco/box.png");
    // The inset adds to the earlier terms: LEFT is 50 + 20 = 70, TOP is 640 - 50 - 10 = 580, and
    // RIGHT is 1136 - 50 - 20 = 1066. Numbers shift on both axes, x to 100 + 88 + 50 = 238 and y
    // to 50 + 50 = 100.
    const std::vector<PlacementCase> cases = {
        {"LEFT TOP", dict({{"img", img}, {"x", Value("LEFT")}, {"y", Value("TOP")}}), 70, 580},
        {"RIGHT BOTTOM", dict({{"img", img}, {"x", Value("RIGHT")}, {"y", Value("BOTTOM")}}), 1066,
         60},
        {"numbers", dict({{"img", img}, {"x", Value(100)}, {"y", Value(50)}}), 238, 100},
        {"centre ignores it", dict({{"img", img}}), 568, 320},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* object = make(c.data);
        EXPECT_FLOAT_EQ(object->getPositionX(), c.x);
        EXPECT_FLOAT_EQ(object->getPositionY(), c.y);
    }
    // The edges move in too: x 1090 is beyond 1136 - 50.
    GameObject* plane = GameObject::createGameObject();
    plane->setInitialDirection(0.0);
    // This x lies between the inset edge at 1086 and the screen edge at 1136, so the direction
    // flips only if the reflection takes the inset into account.
    plane->setPosition(1090, 320);
    plane->checkScreenBoundaries();
    EXPECT_FLOAT_EQ(plane->direction.x, -1.0f);
}

TEST_F(GameObjectTest, ObjectsTakeRisingIdsFromTheCounter) {
    // Nothing else may create an object between these two lines, or the ids would no longer be
    // consecutive. The checks are relative to the first id because earlier objects may already
    // have advanced the counter, which holds the next id to hand out.
    GameObject* a = GameObject::createGameObject();
    GameObject* b = GameObject::createGameObject();
    EXPECT_GE(a->objectId, 1);
    EXPECT_EQ(b->objectId, a->objectId + 1);
    EXPECT_EQ(GameObject::OBJECT_ID, b->objectId + 1);
}

TEST_F(GameObjectTest, InitialRotationWrapsHeadingIntoHalfTurns) {
    struct Case {
        Value rotation;
        float heading;
        float degrees;
    };
    // Whole turns are taken off or added until the angle lies within half a turn of zero: 270 -
    // 360 = -90, -190 + 360 = 170, and 720 becomes 0.
    const std::vector<Case> cases = {
        {Value(90), 1.5707964f, 90.0f},
        {Value(270), -1.5707964f, -90.0f},
        {Value(-190), 2.9670596f, 170.0f},
        {Value(720), 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation.asString());
        GameObject* object = make(dict({{"initialRotation", c.rotation}}));
        EXPECT_NEAR(object->heading, c.heading, 1e-5);
        EXPECT_NEAR(object->getRotation(), c.degrees, 1e-3);
        // Only the current heading takes the initial rotation; the target heading stays at zero.
        EXPECT_EQ(object->targetHeading, 0.0f);
    }
    // The value differs from run to run, so only the range can be checked.
    GameObject* random = make(dict({{"initialRotation", Value("RANDOM")}}));
    EXPECT_LE(std::fabs(random->heading), 3.1415927f);
}

TEST_F(GameObjectTest, ReflectionFlipsOncePerEdge) {
    GameObject* plane = GameObject::createGameObject();
    plane->player = USER;
    plane->setInitialDirection(0.0);  // moving right
    plane->setPosition(1140, 320);    // beyond the right edge
    plane->checkScreenBoundaries();
    EXPECT_FLOAT_EQ(plane->direction.x, -1.0f);
    // Bouncing off a side edge mirrors the heading to pi minus itself, here pi - 0.
    EXPECT_NEAR(plane->targetHeading, 3.1415927f, 1e-6);
    // Still beyond the edge but already turned back: nothing more happens.
    plane->checkScreenBoundaries();
    EXPECT_FLOAT_EQ(plane->direction.x, -1.0f);
    EXPECT_NEAR(plane->targetHeading, 3.1415927f, 1e-6);

    // Below the bottom edge moving down (heading pi/2 is straight down on screen).
    plane->setInitialDirection(1.5707963705062866);
    // Heading pi/2 gives a negative y direction, since y grows upwards. The bounce makes it
    // positive and mirrors the heading to 2 pi - pi/2 = 3 pi/2.
    plane->setPosition(300, -2);
    plane->checkScreenBoundaries();
    EXPECT_GT(plane->direction.y, 0.0f);
    EXPECT_NEAR(plane->targetHeading, std::fmod(6.2831855f - 1.5707964f, 6.2831855f), 1e-5);
    plane->checkScreenBoundaries();
    EXPECT_GT(plane->direction.y, 0.0f);

    // Comparisons are on whole points: 1136.5 is not beyond 1136.
    plane->setInitialDirection(0.0);
    // Setting the direction again undoes the earlier bounces, so a direction of 1 afterwards shows
    // that this check left it alone.
    plane->setPosition(1136.5f, 320);
    plane->checkScreenBoundaries();
    EXPECT_FLOAT_EQ(plane->direction.x, 1.0f);
}

TEST_F(GameObjectTest, TrafficMustEnterBeforeItCanLeave) {
    // Starts 15 points outside the left edge, closer than 2 x sizeRadius: counts as entered.
    GameObject* near = GameObject::createGameObject();
    near->player = FRIENDLY;
    // The margin is 2 x 10 = 20 points: 15 outside is within it and counts as entered, while 21
    // outside is past it and removes the object.
    near->sizeRadius = 10;
    near->setPosition(-15, 320);
    near->checkLeavingScreen();
    EXPECT_TRUE(near->hasEnteredScreen);
    EXPECT_EQ(near->status, IDLE);
    near->setPosition(-21, 320);
    near->checkLeavingScreen();
    EXPECT_EQ(near->status, REMOVED);
    EXPECT_TRUE(near->hasLeftScreen);

    // Starts farther out and flies away for a second: never removed, never entered.
    GameObject* far = GameObject::createGameObject();
    far->player = ENEMY;
    far->sizeRadius = 10;
    far->speed = 60;
    far->setInitialDirection(3.1415927410125732);  // moving left, away from the screen
    far->setPosition(-100, 320);
    // One second at 60 points per second takes it from -100 to about -160. It lies beyond the 20
    // point margin throughout, yet must stay IDLE because it never entered.
    for (int i = 0; i < 60; ++i) far->update(1.0f / 60.0f);
    EXPECT_LT(far->getPositionX(), -150.0f);
    EXPECT_FALSE(far->hasEnteredScreen);
    EXPECT_EQ(far->status, IDLE);
}

TEST_F(GameObjectTest, QuadTreeBoxHoldsEveryCollisionCircle) {
    engine::ValueVector circles;
    circles.emplace_back(dict({{"x", Value(0)}, {"y", Value(10)}, {"r", Value(5)}}));
    circles.emplace_back(dict({{"x", Value(0)}, {"y", Value(-20)}, {"r", Value(8)}}));
    GameObject* object = GameObject::createGameObject();
    object->setCollisions(dict({{"collisions", Value(circles)}}));
    ASSERT_TRUE(object->hasCollisions);
    ASSERT_EQ(object->collisions.size(), 2u);
    EXPECT_FLOAT_EQ(object->collisions[0].y, -20.0f);  // read from the last to the first
    object->setQuadTreeBoundingBoxFromCollisions();
    // The box is a square whose half side is the largest centre distance plus radius: 10 + 5 = 15
    // for one circle, 20 + 8 = 28 for the other. Measured from the origin this way, it still holds
    // the circles whichever way the object turns.
    EXPECT_FLOAT_EQ(object->quadTreeBox.minX, -28.0f);
    EXPECT_FLOAT_EQ(object->quadTreeBox.minY, -28.0f);
    EXPECT_FLOAT_EQ(object->quadTreeBox.maxX, 28.0f);
    EXPECT_FLOAT_EQ(object->quadTreeBox.maxY, 28.0f);

    // The text lists minX, minY, maxX, maxY, and replaces the box computed from the circles.
    object->setQuadTreeBoundinBox(dict({{"quadTreeBoundingBox", Value("-1,-2,3,4")}}));
    EXPECT_FLOAT_EQ(object->quadTreeBox.minY, -2.0f);
    EXPECT_FLOAT_EQ(object->quadTreeBox.maxX, 3.0f);

    // Without collision data the box stays empty at zero size.
    GameObject* none = GameObject::createGameObject();
    none->setCollisions(engine::ValueMap());
    none->setQuadTreeBoundingBoxFromCollisions();
    EXPECT_FALSE(none->hasCollisions);
    EXPECT_FLOAT_EQ(none->quadTreeBox.maxX, 0.0f);
}

TEST_F(GameObjectTest, TextureLayersTakeTagsNamesAndTheUnionSize) {
    worldtest::addSolidFrame("layer/a.png", 30, 10);
    worldtest::addSolidFrame("layer/b.png", 12, 44);
    std::vector<GameObject::Texture> textures(4);
    // Listed in reverse file order, so the layers go in from the last element.
    textures[3].file = "layer/a.png";
    textures[3].group = 0;
    textures[2].file = "layer/b.png";
    textures[2].group = -1;
    textures[2].name = "color";
    textures[1].file = "layer/a.png";
    textures[1].group = 3;
    textures[1].defaultColor = engine::Color3B(10, 20, 30);
    textures[0].file = "layer/missing.png";  // skipped
    GameObject* object = GameObject::createGameObject();
    object->addTextures(textures);
    ASSERT_TRUE(object->hasTextures);
    ASSERT_NE(object->textureContainer, nullptr);
    const auto& layers = object->textureContainer->getChildren();
    // Three of four, as the missing image adds no layer. Stopping here on a mismatch keeps the
    // indexing below within bounds.
    ASSERT_EQ(layers.size(), 3u);
    EXPECT_EQ(layers[0]->getTag(), 0);
    // This layer came with group -1, which ends up as tag 0.
    EXPECT_EQ(layers[1]->getTag(), 0);
    EXPECT_EQ(layers[1]->getName(), "color");
    EXPECT_EQ(layers[2]->getTag(), 3);
    EXPECT_EQ(layers[2]->getColor(), engine::Color3B(10, 20, 30));
    // Width and height are each the largest among the layers, so the size matches no single image:
    // 30 from the first, 44 from the second.
    EXPECT_EQ(object->textureSize, engine::Size(30, 44));
    EXPECT_EQ(object->textureContainer->getContentSize(), engine::Size(30, 44));
}

TEST_F(GameObjectTest, FallingHelicopterSpinsAndTheSpringPullsTheHeading) {
    GameObject* heli = GameObject::createGameObject();
    heli->kind = HELICOPTER;
    heli->status = FALLING;
    // Half a second gives 3 radians, a spin of 6 radians per second.
    heli->updateRotation(0.5f);
    EXPECT_NEAR(heli->heading, 3.0f, 1e-6);

    GameObject* plane = GameObject::createGameObject();
    plane->kind = PLANE;
    plane->status = FLYING;
    plane->headingSpring = 20.0f;
    plane->headingDamping = 0.9f;
    plane->targetHeading = 1.0f;
    float previous = std::fabs(plane->targetHeading - plane->heading);
    // Half a second of frames. The checks ask only that the heading has moved towards the target
    // and ended nearer than it began, not that the spring has settled.
    for (int i = 0; i < 30; ++i) plane->updateRotation(1.0f / 60.0f);
    EXPECT_LT(std::fabs(plane->targetHeading - plane->heading), previous);
    EXPECT_GT(plane->heading, 0.0f);
}

TEST_F(GameObjectTest, AFallTurnsInGameTimeSoTheSpeedControlHastensItLikeTheFlight) {
    // One real second of frames at each game speed: the turn is rate x game seconds.
    struct Case {
        const char* what;
        int kind;
        bool zeppelin;
        // With the fall rate set to 0.5 below, a plane turns by the full rate and a zeppelin by
        // half of it, 0.25. The spinning helicopter ignores that rate and uses its own constant.
        float perGameSecond;  // radians of the target heading (of the heading for the spin)
    } cases[] = {
        {"plane", PLANE, false, 0.5f},
        {"zeppelin", HELICOPTER, true, 0.25f},
        {"helicopter spin", HELICOPTER, false, GameObject::FALLING_HELICOPTER_SPIN},
    };
    for (const Case& c : cases) {
        for (double speed : {1.0, 2.0}) {
            GameGlobals::GAME_SPEED_FAKTOR = speed;
            GameObject* object = GameObject::createGameObject();
            object->kind = c.kind;
            object->isZeppelin = c.zeppelin;
            object->status = FALLING;
            object->fallingTurnRate = 0.5f;
            // Without a spring, no pull towards the target heading mixes into the measured turn.
            object->headingSpring = 0.0f;
            const bool spins = c.kind == HELICOPTER && !c.zeppelin;
            // The spin turns the heading itself, while the other falls turn the target heading, so
            // each case measures the angle that moves.
            auto angle = [&] { return spins ? object->heading : object->targetHeading; };
            // Unwrapped: the total turn is the sum of the frames' steps.
            float turned = 0.0f;
            // At double speed the helicopter turns about 12 radians in total, nearly two full
            // turns, which a comparison of first and last angle would lose. Each frame turns only
            // about 0.2, far below half a turn, so its difference is unambiguous.
            for (int i = 0; i < 60; ++i) {
                const float before = angle();
                object->updateRotation(1.0f / 60.0f);
                turned += static_cast<float>(Geometrics::angleDiff(angle(), before));
            }
            EXPECT_NEAR(turned, c.perGameSecond * static_cast<float>(speed), 1e-3f)
                << c.what << " at speed " << speed;
        }
    }
    // The factor is global, so leaving it at 2 would double the movement in later tests. The loop
    // uses EXPECT, which does not end the test, so this line is reached even after a mismatch.
    GameGlobals::GAME_SPEED_FAKTOR = 1.0;
}

}  // namespace
