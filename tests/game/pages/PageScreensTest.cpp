// The pages as the player sees them, drawn by the software rasteriser: the tutorial over the
// water, an instruction page over a level's field, the fleet page and the loading layer. Each
// picture is checked at a few points; with TARMIVA_PAGES_SCREENSHOT set to a folder the
// pictures are also written there as PNG files.
#include <gtest/gtest.h>

#include <cstdlib>

#include "PagesTestSupport.h"
#include "data/AppLevels.h"
#include "engine/scene/Sprite.h"
#include "frame/Screens.h"
#include "menus/Background.h"
#include "pages/LevelInstructionsLayer.h"
#include "pages/LoadingGameLayer.h"
#include "pages/MeetTheFleet.h"
#include "pages/TutorialPage.h"
#include "screens/ScreenSetup.h"
#include "session/Game.h"
#include "session/PathControl.h"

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
    // The first shipped level on a first launch: its pages come up over the field.
    scene_->setDesignResolutionMobile(engine::Size(960.0f, 640.0f));
    scene_->setDesignResolutionTablet(engine::Size(2048.0f, 1536.0f));
    scene_->setDesignRatio(960.0f, 640.0f);
    AppLevels::getInstance()->readData();
    AppData::getInstance()->loadData();
    ScreenSetup::install();
    engine::RefPtr<Game> game(Game::createGame(1, ""));
    ASSERT_TRUE(game);
    scene_->addLayer(game.get());
    run(1.5f);                                   // the field's fade from black
    tap(engine::Vec2(kWidth / 2, kHeight / 2));  // the second page
    step();
    capture("instructions-over-level");
    EXPECT_EQ(Game::gameStatus, GAME_NOT_STARTED);
    // The game lays the field out on its own design size: points by fractions of it. The
    // field shows, shaded, above the panel; the panel across the middle is dark grey.
    const engine::Size visible = director_->getVisibleSize();
    const engine::Color4B shaded = at(visible.width * 0.2f, visible.height * 0.85f);
    EXPECT_GT(shaded.g, 20);
    EXPECT_LT(shaded.g, 120);
    EXPECT_GT(shaded.g, shaded.r);
    const engine::Color4B panel = at(visible.width * 0.05f, visible.height * 0.5f);
    EXPECT_LT(panel.g, 60);
    EXPECT_TRUE(near(panel, engine::Color4B(panel.r, panel.r, panel.r, 255)));
    game->removeFromParent();
    PathControl::Path::clearPathList();
}

TEST_F(PageScreensTest, FleetPage) {
    scene_->addLayer(MeetTheFleet::createMeetTheFleet());
    run(0.6f);
    capture("fleet");
    EXPECT_TRUE(near(at(kWidth / 2, 20), engine::Color4B(0, 0, 0, 255)));
}

TEST_F(PageScreensTest, LoadingLayer) {
    Screens::table().game = [](int, const std::string&) {
        return static_cast<orv::AppLayer*>(nullptr);
    };
    scene_->addLayer(LoadingGameLayer::createLoadingGameLayer(1, ""));
    run(0.6f);
    capture("loading");
    EXPECT_TRUE(near(at(kWidth / 2, 600), engine::Color4B(0, 0, 0, 255)));
}

}  // namespace
