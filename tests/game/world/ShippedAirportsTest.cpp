// Every airport of the shipped levels builds its markings from the shipped sheets: no frame
// name the runways ask for is missing. With TARMIVA_WORLD_SCREENSHOT set to a folder, each
// level's airports are drawn there for a look.
#include <gtest/gtest.h>

#include <filesystem>

#include "WorldTestSupport.h"
#include "world/Airport.h"

namespace {

namespace fs = std::filesystem;

class ShippedAirportsTest : public ::testing::Test, public worldtest::WorldFixture {
protected:
    void SetUp() override {
        setUpWorld(engine::BackendKind::Software);
        engine::SpriteFrameCache::destroyInstance();  // only the shipped frames
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setAssetRoot(TARMIVA_ASSETS_DIR);
        files->setSearchPaths({"2.0"});
        director_->setClearColor(engine::Color4F(0.25f, 0.4f, 0.25f, 1));
    }
    void TearDown() override { tearDownWorld(); }
};

TEST_F(ShippedAirportsTest, EveryAirportBuildsAllItsMarkings) {
    const fs::path levels = fs::path(TARMIVA_ASSETS_DIR) / "2.0" / "levels";
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(levels))
        if (entry.path().filename() == "level.xml") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty());
    ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
        "airport-runways/airport-runways.plist"));

    for (const fs::path& file : files) {
        const std::string levelName = file.parent_path().filename().string();
        SCOPED_TRACE(levelName);
        const std::string sheet =
            fs::relative(file.parent_path(), fs::path(TARMIVA_ASSETS_DIR) / "2.0").string() +
            ".plist";
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
        const engine::ValueMap level = engine::PlistReader::readDictionaryFromFile(file.string());
        const engine::Value* airports = engine::findValue(level, "airports");
        ASSERT_NE(airports, nullptr);
        engine::Node* field = engine::Node::create();
        scene_->addChild(field);
        testing::internal::CaptureStderr();
        for (const engine::Value& entry : airports->asValueVector()) {
            Airport* airport = Airport::createAirport(entry.asValueMap());
            ASSERT_NE(airport, nullptr);
            field->addChild(airport);
            for (auto& runway : airport->runways) {
                SCOPED_TRACE(runway->runwayId);
                ASSERT_NE(runway->lightsNode, nullptr);
                EXPECT_EQ(runway->lightsNode->getChildrenCount(), 4u);
                if (runway->isExitPoint()) {
                    EXPECT_NE(runway->directionLightsBg, nullptr);
                } else {
                    EXPECT_NE(runway->linesSprite, nullptr);
                    EXPECT_NE(runway->closedSprite, nullptr);
                    if (runway->isHelipad()) {
                        EXPECT_NE(runway->helipadMark, nullptr);
                    }
                }
            }
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        step();
        if (const char* dir = std::getenv("TARMIVA_WORLD_SCREENSHOT")) {
            view_->getRenderer()->screenshot(std::string(dir) + "/" + levelName + ".png");
        }
        field->removeFromParent();
    }
}

}  // namespace
