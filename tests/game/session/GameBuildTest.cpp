// Building the in-play layer from a level file: drawing order, level flags, the finger clamp
// area, look-ups, the sheets it loads and releases, and malformed level files.
#include <cmath>
#include <map>

#include "GameTestSupport.h"
#include "data/GameStatistics.h"
#include "engine/scene/Sprite.h"
#include "world/Airport.h"
#include "world/Runway.h"

namespace gametest {
namespace {

using GameBuild = GameTest;

TEST_F(GameBuild, ObjectsAreDrawnLastElementLowestThenAirportsThenTopObjectsThenTheContainers) {
    ASSERT_NE(start(LEVEL_ORDER), nullptr);
    const std::vector<engine::Node*>& children = game->getChildren();
    // background, objects B then A (the unknown type is skipped), the airport, objects-top C,
    // then the containers in their fixed order.
    ASSERT_GE(children.size(), 12u);
    EXPECT_EQ(children[0], game->backgroundNode);
    ASSERT_EQ(game->decorations.size(), 3u);
    EXPECT_EQ(children[1], game->decorations[0].get());
    // A (x 100) and B (x 200) are placed inside the safe area, so compare their distances.
    const float a = children[2]->getPosition().x;
    EXPECT_FLOAT_EQ(children[1]->getPosition().x - a, 100.0f);
    ASSERT_EQ(game->airports.size(), 1u);
    EXPECT_EQ(children[3], static_cast<engine::Node*>(game->airports[0]));
    EXPECT_FLOAT_EQ(children[4]->getPosition().x - a, 200.0f);
    // Smoke trails come before (under) every container of aircraft.
    std::vector<engine::Node*> expected = {game->collisionWarningsNode, game->damageTrailsNode,
                                           game->groundPlanesNode,      game->takeOffPlanesNode,
                                           game->cruisingPlanesNode,    game->crashEffectsNode};
    size_t next = 5;
    if (game->pathsNode)
        expected.insert(expected.begin(), reinterpret_cast<engine::Node*>(game->pathsNode));
    if (game->safeAreaNode) expected.push_back(game->safeAreaNode);
    if (game->gameInterface)
        expected.push_back(reinterpret_cast<engine::Node*>(game->gameInterface));
    expected.push_back(game->warningsNode);
    expected.push_back(game->labelsNode);
    for (engine::Node* node : expected) {
        ASSERT_LT(next, children.size());
        EXPECT_EQ(children[next], node) << "child " << next;
        ++next;
    }
}

TEST_F(GameBuild, LevelFlagsCountByPresenceExceptFriendlyPlanesWhichIsReadAsABoolean) {
    ASSERT_NE(start(LEVEL_ORDER), nullptr);
    EXPECT_FALSE(game->friendlyPlanes);  // <false/>
    EXPECT_TRUE(game->isHdLevel);        // <false/> too, but present
    EXPECT_TRUE(game->isNight);
    EXPECT_TRUE(game->hasLights);
    EXPECT_TRUE(game->frozenRunways);
    EXPECT_FALSE(game->lowOnFuel);
    EXPECT_FLOAT_EQ(game->combatDamageFaktor, 2.5f);
    EXPECT_FLOAT_EQ(game->wind[0], 10.0f);
    EXPECT_FLOAT_EQ(game->wind[1], -5.0f);
    EXPECT_NEAR(game->wind[2], 1.5707964f, 1e-6f);
    EXPECT_DOUBLE_EQ(Game::LEVEL_SPEED_FAKTOR, 1.25);
    EXPECT_DOUBLE_EQ(Game::PLANES_SPEED_FAKTOR, 1.25);
    // The background is tinted orange by "255,128,0".
    ASSERT_FALSE(game->backgroundNode->getChildren().empty());
    const engine::Color3B tint = game->backgroundNode->getChildren()[0]->getColor();
    EXPECT_EQ(tint.r, 255);
    EXPECT_EQ(tint.g, 128);
    EXPECT_EQ(tint.b, 0);

    game->removeFromParent();
    game = nullptr;
    ASSERT_NE(start(LEVEL_PLAIN), nullptr);
    EXPECT_FALSE(game->isHdLevel);
    EXPECT_FALSE(game->isNight);
    EXPECT_FLOAT_EQ(game->combatDamageFaktor, 1.0f);
    EXPECT_FLOAT_EQ(game->wind[2], 0.0f);
    game->removeFromParent();
    game = nullptr;
    ASSERT_NE(start(LEVEL_RUNWAYS), nullptr);
    EXPECT_TRUE(game->friendlyPlanes);
}

TEST_F(GameBuild, FingerPointsAreClampedFivePointsInsideTheSafeArea) {
    ASSERT_NE(start(LEVEL_PLAIN), nullptr);
    const engine::Size inset = SafeArea::getInstance()->getSafeArea();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    EXPECT_GT(inset.width, 0.0f);  // the default step frames the field
    EXPECT_FLOAT_EQ(game->pathLimits.minX, inset.width + 5.0f);
    EXPECT_FLOAT_EQ(game->pathLimits.minY, inset.height + 5.0f);
    EXPECT_FLOAT_EQ(game->pathLimits.maxX, visible.width - inset.width - 5.0f);
    EXPECT_FLOAT_EQ(game->pathLimits.maxY, visible.height - inset.height - 5.0f);
}

TEST_F(GameBuild, ARunwayIdSharedByTwoAirportsFindsTheAirportLastInTheFile) {
    ASSERT_NE(start(LEVEL_RUNWAYS), nullptr);
    ASSERT_EQ(game->airports.size(), 2u);
    Runway* runway = game->getRunwayWithId(1);
    ASSERT_NE(runway, nullptr);
    // The file lists the left airport first and the right one last; the right one is added
    // first and wins.
    const Airport* right = game->airports[0];
    EXPECT_GT(right->getPosition().x, game->airports[1]->getPosition().x);
    bool onRight = false;
    for (const auto& r : right->getRunways()) onRight = onRight || r.get() == runway;
    EXPECT_TRUE(onRight);
    EXPECT_EQ(game->getRunwayWithId(99), nullptr);
}

TEST_F(GameBuild, LookUpsSearchAircraftAndObstaclesButNotDecorationsOrAirports) {
    ASSERT_NE(start(LEVEL_ORDER), nullptr);
    EXPECT_EQ(game->findObjectWithId(game->decorations[0]->objectId), nullptr);
    EXPECT_EQ(game->findObjectWithId(game->airports[0]->objectId), nullptr);
    Airplane* plane = addAircraft("airliner-medium", 300.0f, 300.0f);
    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(game->findObjectWithId(plane->objectId), plane);
    EXPECT_EQ(game->selectablePlanes.size(), 1u);
    EXPECT_EQ(plane->getParent(), game->cruisingPlanesNode);
    EXPECT_EQ(game->getStatistics()->getPlanesFlying(), 1);
    // An arrival whose model the catalogue has not builds nothing and counts nothing.
    GameObject::IncomingObjectData unknown;
    unknown.planeId = "no-such-model";
    testing::internal::CaptureStderr();
    EXPECT_EQ(game->addPlane(unknown), nullptr);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(game->getStatistics()->getPlanesFlying(), 1);
    EXPECT_EQ(game->objects.size(), 1u);
}

TEST_F(GameBuild, TheLayerPointsTheStoreAtItselfAndReleasesItsSheetsWhenDestroyed) {
    orv::AppScene* scene = orv::AppScene::getInstance();
    ASSERT_NE(start(LEVEL_ORDER), nullptr);
    EXPECT_EQ(AppData::getInstance()->currentGame, game.get());
    EXPECT_EQ(game->extraSpriteSheets, std::vector<std::string>{"interface/menu-items.plist"});
    EXPECT_EQ(scene->getSpriteReferences("interface/menu-items.plist"), 1);
    EXPECT_EQ(scene->getSpriteReferences("safe-area.plist"), 1);
    EXPECT_EQ(scene->getSpriteReferences("levels/classic/order.plist"), 1);
    game->removeFromParent();
    game = nullptr;
    step(0.0f);
    EXPECT_EQ(AppData::getInstance()->currentGame, nullptr);
    EXPECT_EQ(GameContext::current(), nullptr);
    EXPECT_EQ(scene->getSpriteReferences("interface/menu-items.plist"), 0);
    EXPECT_EQ(scene->getSpriteReferences("safe-area.plist"), 0);
    EXPECT_EQ(scene->getSpriteReferences("airport-runways/airport-runways.plist"), 0);
    EXPECT_EQ(scene->getSpriteReferences("icons.plist"), 0);
    EXPECT_EQ(scene->getSpriteReferences("sprites.plist"), 0);
    EXPECT_EQ(scene->getSpriteReferences("sprites-aldane.plist"), 0);
    EXPECT_EQ(scene->getSpriteReferences("levels/classic/order.plist"), 0);
}

TEST_F(GameBuild, TwentyGamesInARowLeaveEverySheetsReferenceCountAsItWas) {
    orv::AppScene* scene = orv::AppScene::getInstance();
    // What the menus hold for good (the splash screen loads these), as in a real run.
    for (const char* sheet : {"sprites.plist", "game-interface/game-interface.plist"})
        scene->loadSprites(sheet);
    // Every sheet the scene holds, with its count: while a game runs and after.
    auto counts = [scene] {
        std::map<std::string, int> out;
        for (const auto& sheet : scene->getSpriteSheets()) out[sheet.fileName] = sheet.references;
        return out;
    };
    const std::map<std::string, int> before = counts();
    for (int i = 0; i < 20; ++i) {
        ASSERT_NE(start(i % 2 == 0 ? LEVEL_ORDER : LEVEL_PLAIN), nullptr) << i;
        EXPECT_GT(counts().size(), before.size() + 5) << "the game loads its own sheets";
        game->removeFromParent();
        game = nullptr;
        step(0.0f);
        ASSERT_EQ(counts(), before) << "after game " << i + 1;
    }
    // The menus' sheets are still there for them.
    EXPECT_EQ(scene->getSpriteReferences("sprites.plist"), 1);
}

// A malformed level file, or traffic that gives no arrivals (an endless empty level), builds
// no game: one line names the file and the problem (traffic whose models the catalogue has not
// has these said first).
TEST_F(GameBuild, AMalformedLevelOrTrafficBuildsNoGameAndNamesTheFileAndTheProblem) {
    constexpr const char* kNotPlayed = "; no arrivals, so the level is not played";
    struct Case {
        int level;
        const char* file;
        std::string problem;
        int lines = 1;
    } cases[] = {
        {LEVEL_NO_SPEED, "levels/classic/no-speed/level.xml", "\"levelSpeedFaktor\""},
        {LEVEL_NO_BACKGROUND, "levels/classic/no-background/level.xml", "\"bgTexture\""},
        {LEVEL_NO_AIRPORTS, "levels/classic/no-airports/level.xml", "\"airports\""},
        {LEVEL_NO_TYPE, "levels/classic/no-type/level.xml", "\"type\""},
        {LEVEL_NO_TRAFFIC, "levels/classic/no-traffic/incomings.xml",
         std::string(": missing") + kNotPlayed},
        {LEVEL_TRAFFIC_NOT_A_DICTIONARY, "levels/classic/traffic-not-dict/incomings.xml",
         std::string(": not a dictionary") + kNotPlayed},
        {LEVEL_TRAFFIC_NO_SCHEDULE, "levels/classic/traffic-no-schedule/incomings.xml",
         std::string(": no usable schedule \"incomingSequences\"") + kNotPlayed},
        {LEVEL_TRAFFIC_UNKNOWN_MODELS, "levels/classic/traffic-unknown-models/incomings.xml",
         std::string(": no entry point names a model that planes/aldane.xml has") + kNotPlayed, 2},
    };
    orv::AppScene* scene = orv::AppScene::getInstance();
    const size_t layersBefore = scene->getChildrenCount();
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        Game* built = Game::createGame(c.level, "");
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(built, nullptr) << c.file;
        EXPECT_NE(err.find(c.file), std::string::npos) << err;
        EXPECT_NE(err.find(c.problem), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), c.lines) << err;
        // Nothing of the layer is left, not even until the next frame.
        EXPECT_EQ(AppData::getInstance()->currentGame, nullptr) << c.file;
        EXPECT_EQ(GameContext::current(), nullptr) << c.file;
        EXPECT_EQ(scene->getChildrenCount(), layersBefore);
        EXPECT_EQ(scene->getSpriteReferences("safe-area.plist"), 0);
    }
}

TEST_F(GameBuild, TheTrafficComesFromTheFolderTheLevelFileCameFrom) {
    // The level's own folder and its "alt" group each hold a level file and a traffic file.
    for (const auto& [group, model] :
         {std::pair<std::string, std::string>{"", "airliner-medium"}, {"alt", "heli-light"}}) {
        Game* built = Game::createGame(LEVEL_GROUPED, group);
        ASSERT_NE(built, nullptr) << group;
        engine::RefPtr<Game> keep(built);
        const std::string folder = "levels/classic/grouped" + (group.empty() ? "" : "/" + group);
        EXPECT_EQ(built->getLevelFile(), folder + "/level.xml");
        EXPECT_EQ(built->controller->levelFolder, folder);
        EXPECT_EQ(built->controller->planes, std::vector<std::string>{model}) << group;
    }
}

TEST_F(GameBuild, ALevelSpeedFactorThatIsNoSaneSpeedGivesOneLineAndTheDefault) {
    testing::internal::CaptureStderr();
    ASSERT_NE(start(LEVEL_TEXT_SPEED), nullptr);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err,
              "tarmiva: levels/classic/speed/level.xml: \"levelSpeedFaktor\" is the text \"fast\", "
              "not a speed factor from 0.1 to 10; 1 is used\n");
    EXPECT_DOUBLE_EQ(Game::LEVEL_SPEED_FAKTOR, 1.0);
    EXPECT_DOUBLE_EQ(Game::PLANES_SPEED_FAKTOR, 1.0);
    struct Case {
        engine::Value value;
        double factor;
        const char* shown;  // in the line; null: no line
    } cases[] = {
        {engine::Value(1.25), 1.25, nullptr},
        {engine::Value(2), 2.0, nullptr},
        {engine::Value("0.8"), 0.8, nullptr},
        {engine::Value(0.0), 1.0, "is 0,"},
        {engine::Value(-3.0), 1.0, "is -3,"},
        {engine::Value(1e300), 1.0, "is 1e+300,"},
        {engine::Value(std::nan("")), 1.0, "is nan,"},
        {engine::Value(true), 1.0, "is a boolean,"},
        {engine::Value(engine::ValueVector{}), 1.0, "is an array,"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_DOUBLE_EQ(game->readLevelSpeed(c.value), c.factor);
        err = testing::internal::GetCapturedStderr();
        if (c.shown) {
            EXPECT_NE(err.find(c.shown), std::string::npos) << err;
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        } else {
            EXPECT_EQ(err, "");
        }
    }
}

}  // namespace
}  // namespace gametest
