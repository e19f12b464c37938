// Every airport of the shipped levels builds its markings from the shipped sheets: no frame
// name the runways ask for is missing. With TARMIVA_WORLD_SCREENSHOT set to a folder, each
// level's airports are drawn there for a look.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "WorldTestSupport.h"
#include "data/GameColors.h"
#include "world/Airport.h"
#include "world/RunwayShapes.h"

namespace {

namespace fs = std::filesystem;

// Software views give the fixture real pixels, which the screenshots need. Set-up leaves an empty
// frame cache and points file lookup at the shipped assets, so each test first loads the runway
// sheet and then builds airports from the dictionaries in the level files. Tear-down destroys the
// cache, so no test inherits frames from another.
class ShippedAirportsTest : public ::testing::Test, public worldtest::WorldFixture {
protected:
    void SetUp() override {
        setUpWorld(engine::BackendKind::Software);
        // Must follow setUpWorld, which registers white frames such as "runway/lines.png". Left in
        // the cache, they would answer for a name that the shipped sheet lacks.
        engine::SpriteFrameCache::destroyInstance();  // only the shipped frames
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setAssetRoot(TARMIVA_ASSETS_DIR);
        files->setSearchPaths({"2.0"});
        director_->setClearColor(engine::Color4F(0.25f, 0.4f, 0.25f, 1));
    }
    void TearDown() override { tearDownWorld(); }
};

// The level files of the shipped catalogue, in order.
std::vector<fs::path> levelFiles() {
    const fs::path levels = fs::path(TARMIVA_ASSETS_DIR) / "2.0" / "levels";
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(levels))
        if (entry.path().filename() == "level.xml") files.push_back(entry.path());
    // Directory iteration has no specified order. Sorting keeps the runs alike and makes front()
    // the same level each time.
    std::sort(files.begin(), files.end());
    return files;
}

TEST_F(ShippedAirportsTest, EveryAirportBuildsAllItsMarkings) {
    const std::vector<fs::path> files = levelFiles();
    // With no files the loop below would check nothing and still pass.
    ASSERT_FALSE(files.empty());
    ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
        "airport-runways/airport-runways.plist"));

    for (const fs::path& file : files) {
        const std::string levelName = file.parent_path().filename().string();
        SCOPED_TRACE(levelName);
        // The sheet lies beside the level's folder and carries its name:
        // levels/classic/level-01/level.xml gives "levels/classic/level-01.plist".
        const std::string sheet =
            fs::relative(file.parent_path(), fs::path(TARMIVA_ASSETS_DIR) / "2.0").string() +
            ".plist";
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
        const engine::ValueMap level = engine::PlistReader::readDictionaryFromFile(file.string());
        const engine::Value* airports = engine::findValue(level, "airports");
        ASSERT_NE(airports, nullptr);
        engine::Node* field = engine::Node::create();
        scene_->addChild(field);
        // Capture starts after the sheet and the level are read, so the text compared below comes
        // only from building this level's airports.
        testing::internal::CaptureStderr();
        for (const engine::Value& entry : airports->asValueVector()) {
            Airport* airport = Airport::createAirport(entry.asValueMap());
            ASSERT_NE(airport, nullptr);
            field->addChild(airport);
            for (auto& runway : airport->runways) {
                SCOPED_TRACE(runway->runwayId);
                ASSERT_NE(runway->lightsNode, nullptr);
                // Checked ahead of the branch because runways, helipads and exit points alike
                // carry four lights.
                EXPECT_EQ(runway->lightsNode->getChildrenCount(), 4u);
                if (runway->isExitPoint()) {
                    EXPECT_NE(runway->directionLightsBg, nullptr);
                } else {
                    EXPECT_NE(runway->linesSprite, nullptr);
                    EXPECT_NE(runway->closedSprite, nullptr);
                    // A helipad has lines and a closed mark like a runway, and its own mark on top
                    // of those.
                    if (runway->isHelipad()) {
                        EXPECT_NE(runway->helipadMark, nullptr);
                    }
                }
            }
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        // Draws the field once. It has to come before the screenshot, which would otherwise miss
        // this level's airports.
        step();
        if (const char* dir = std::getenv("TARMIVA_WORLD_SCREENSHOT")) {
            view_->getRenderer()->screenshot(std::string(dir) + "/" + levelName + ".png");
        }
        // Clears the field so that the next level's picture shows only its own airports.
        field->removeFromParent();
    }
}

// With the colour-blind assist on, every landing place of every shipped level shows the shape
// of its colour, upright however its airport turns, and within one level two colours never
// share a shape: a player can match aircraft and runways by shape alone.
TEST_F(ShippedAirportsTest, WithTheColourBlindAssistEachColourOfALevelHasAShapeOfItsOwn) {
    GameColors::setColourBlindAssist(true);
    ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
        "airport-runways/airport-runways.plist"));
    for (const fs::path& file : levelFiles()) {
        SCOPED_TRACE(file.parent_path().filename().string());
        const engine::ValueMap level = engine::PlistReader::readDictionaryFromFile(file.string());
        const engine::Value* airports = engine::findValue(level, "airports");
        ASSERT_NE(airports, nullptr);
        // Both containers start afresh for each level, so a shape may stand for another colour
        // elsewhere. Within a level, shapeOf holds a colour to its first shape and taken catches a
        // second colour using it.
        std::map<std::string, RunwayShapes::Shape> shapeOf;  // colour name -> shape
        std::set<RunwayShapes::Shape> taken;
        for (const engine::Value& entry : airports->asValueVector()) {
            Airport* airport = Airport::createAirport(entry.asValueMap());
            ASSERT_NE(airport, nullptr);
            scene_->addChild(airport);
            // A turn that is not a multiple of 360, so a badge that merely follows its airport
            // ends up tilted and fails the check below.
            airport->setRotation(45.0f);
            for (auto& runway : airport->runways) {
                SCOPED_TRACE(runway->runwayId);
                // The colour name comes from the level data, matched by runway id, so the shape is
                // checked against what the file says.
                const engine::Value* color = nullptr;
                for (const engine::Value& r :
                     engine::findValue(entry.asValueMap(), "runways")->asValueVector())
                    if (engine::findValue(r.asValueMap(), "id")->asInt() == runway->runwayId)
                        color = engine::findValue(r.asValueMap(), "color");
                ASSERT_NE(color, nullptr);
                EXPECT_NE(runway->shape, RunwayShapes::NONE) << color->asString();
                EXPECT_EQ(RunwayShapes::shapeOfRunway(runway->runwayId), runway->shape);
                // For a colour already seen, emplace changes nothing and returns the stored entry
                // with fresh false. Two red runways must therefore agree, while a blue one with
                // red's shape fails at the insert.
                const auto [known, fresh] = shapeOf.emplace(color->asString(), runway->shape);
                if (fresh) {
                    EXPECT_TRUE(taken.insert(runway->shape).second)
                        << color->asString() << " shares its shape with another colour";
                } else {
                    EXPECT_EQ(known->second, runway->shape);
                }
                ASSERT_NE(runway->shapeBadge, nullptr);
                EXPECT_EQ(runway->shapeBadge->getName(), RunwayShapes::BADGE_NAME);
                // No frame is stepped in this test, so the runway is updated by hand, with no time
                // passing, before its badge is measured.
                runway->update(0.0f);
                // Adds the badge's rotation to that of every ancestor. With 45 from the airport
                // and 90 from a node between, a badge at -135 sums to 0 and one at 225 sums to
                // 360, which fmod folds to 0.
                float turned = runway->shapeBadge->getRotation();
                for (engine::Node* up = runway->shapeBadge->getParent(); up; up = up->getParent())
                    turned += up->getRotation();
                EXPECT_NEAR(std::fmod(turned, 360.0f), 0.0f, 1e-3f);
            }
            airport->removeFromParent();
        }
    }
    // Off again: the markings carry no shape.
    GameColors::setColourBlindAssist(false);
    const engine::ValueMap first =
        engine::PlistReader::readDictionaryFromFile(levelFiles().front().string());
    const engine::Value* airports = engine::findValue(first, "airports");
    ASSERT_NE(airports, nullptr);
    // Created after the switch and neither added to the scene nor updated, so the null badges
    // below show what building alone does.
    Airport* airport = Airport::createAirport(airports->asValueVector().front().asValueMap());
    ASSERT_NE(airport, nullptr);
    for (auto& runway : airport->runways) EXPECT_EQ(runway->shapeBadge, nullptr);
}

}  // namespace
