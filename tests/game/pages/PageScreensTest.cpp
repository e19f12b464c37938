// The pages as the player sees them, drawn by the software rasteriser: the tutorial over the
// water, an instruction page over a level's field, the fleet page and the loading layer. Each
// picture is checked at a few points; with TARMIVA_PAGES_SCREENSHOT set to a folder the
// pictures are also written there as PNG files.
#include <gtest/gtest.h>

#include <cstdlib>

#include "PagesTestSupport.h"
#include "engine/io/PlistReader.h"
#include "engine/scene/Sprite.h"
#include "menus/Background.h"
#include "pages/LevelInstructionsLayer.h"
#include "pages/LoadingGameLayer.h"
#include "pages/MeetTheFleet.h"
#include "pages/TutorialPage.h"
#include "services/TexturesHelper.h"
#include "world/Airport.h"

namespace {

constexpr float kWidth = 1136.0f;
constexpr float kHeight = 640.0f;
constexpr int kTolerance = 12;

bool near(const engine::Color4B& a, const engine::Color4B& b) {
    auto off = [](int x, int y) { return x - y > kTolerance || y - x > kTolerance; };
    return !off(a.r, b.r) && !off(a.g, b.g) && !off(a.b, b.b);
}

class PageScreensTest : public ::testing::Test, public pagetest::PagesFixture {
protected:
    void SetUp() override {
        setUpPages(engine::BackendKind::Software, kWidth, kHeight);
        orv::AppLanguage::getInstance()->init();  // the shipped texts, as after the splash screen
    }
    void TearDown() override { tearDownPages(); }

    /// Draws a frame and writes it out when asked to.
    void capture(const std::string& name) {
        step();
        if (const char* dir = std::getenv("TARMIVA_PAGES_SCREENSHOT")) {
            std::filesystem::create_directories(dir);
            EXPECT_TRUE(view_->getRenderer()->screenshot(std::string(dir) + "/" + name + ".png"))
                << name;
        }
    }
    engine::Color4B at(float x, float y) {
        engine::Vec2 p = view_->convertDesignToPixel(engine::Vec2(x, y));
        engine::Color4B c;
        EXPECT_TRUE(
            view_->getRenderer()->readPixel(static_cast<int>(p.x), static_cast<int>(p.y), &c));
        return c;
    }
    void addWater() {
        Background* water = Background::createBackground();
        ASSERT_NE(water, nullptr);
        water->setAnimationTime(0.0f);
        scene_->addLayer(water, -1);
    }
};

TEST_F(PageScreensTest, Tutorial) {
    addWater();
    scene_->addLayer(TutorialPage::createTutorialPage());
    run(0.6f);
    capture("tutorial");
    // The water shows through the transparent shade above and below the dark panel.
    EXPECT_FALSE(near(at(20, 630), engine::Color4B(35, 35, 35, 255)));
    const engine::Color4B panel = at(kWidth - 20, 320);
    EXPECT_LT(panel.r, 80);
    EXPECT_LT(panel.b, 80);
}

TEST_F(PageScreensTest, InstructionPageOverALevel) {
    // The field of the first classic level: its ground and its airports.
    const std::string folder = std::string(TARMIVA_ASSETS_DIR) + "/2.0/levels/classic/level-01";
    scene_->loadSprites("airport-runways/airport-runways.plist");
    scene_->loadSprites("levels/classic/level-01.plist");
    const engine::ValueMap level =
        engine::PlistReader::readDictionaryFromFile(folder + "/level.xml");
    orv::AppLayer* game = orv::AppLayer::create();
    game->setAnimationTime(0.0f);
    engine::Sprite* ground =
        orv::TexturesHelper::fillScreenWithTexture(level.at("bgTexture").asString(), 1.0f);
    ASSERT_NE(ground, nullptr);
    game->addChild(ground);
    for (const engine::Value& entry : level.at("airports").asValueVector())
        if (Airport* airport = Airport::createAirport(entry.asValueMap())) game->addChild(airport);
    scene_->addLayer(game);
    step();
    const engine::Color4B groundColour = at(20, 20);

    LevelInstructionsLayer* pages = LevelInstructionsLayer::createLevelInstructionsLayer(1);
    ASSERT_NE(pages, nullptr);
    game->addChild(pages);
    tap(engine::Vec2(kWidth / 2, kHeight / 2));  // the second page
    capture("instructions-over-level");
    // The shade darkens the field at the screen's corner.
    const engine::Color4B shaded = at(20, 20);
    EXPECT_LT(shaded.g, groundColour.g);
    EXPECT_GT(shaded.g, 0);
}

TEST_F(PageScreensTest, FleetPage) {
    scene_->addLayer(MeetTheFleet::createMeetTheFleet());
    run(0.6f);
    capture("fleet");
    EXPECT_TRUE(near(at(kWidth / 2, 20), engine::Color4B(0, 0, 0, 255)));
}

TEST_F(PageScreensTest, LoadingLayer) {
    PageLinks::createGame() = [](int, const std::string&) {
        return static_cast<orv::AppLayer*>(nullptr);
    };
    scene_->addLayer(LoadingGameLayer::createLoadingGameLayer(1, ""));
    run(0.6f);
    capture("loading");
    EXPECT_TRUE(near(at(kWidth / 2, 600), engine::Color4B(0, 0, 0, 255)));
}

}  // namespace
