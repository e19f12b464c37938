// The pages as the player sees them, drawn by the software rasteriser: the tutorial over the
// water, an instruction page over a level's field, the fleet page and the loading layer. Each
// picture is checked at a few points or over parts of it; with TARMIVA_PAGES_SCREENSHOT set to a
// folder the pictures are also written there as PNG files.
#include <gtest/gtest.h>

#include <cstdlib>

#include "PagesTestSupport.h"
#include "data/AppLevels.h"
#include "engine/render/ImageFile.h"
#include "engine/scene/Sprite.h"
#include "frame/Screens.h"
#include "menus/Background.h"
#include "pages/LevelInstructionsLayer.h"
#include "pages/LoadingGameLayer.h"
#include "pages/MeetTheFleet.h"
#include "pages/TutorialPage.h"
#include "screens/ScreenSetup.h"
#include "session/Game.h"
#include "world/PathControl.h"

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
    /// The frame just drawn, as its pixels (also written out when asked to).
    engine::ImagePixels picture(const std::string& name) {
        capture(name);
        const std::string file = testsupport::scratchDir() + "/" + name + ".png";
        engine::ImagePixels shot;
        EXPECT_TRUE(view_->getRenderer()->screenshot(file));
        EXPECT_TRUE(engine::readImageFile(file, shot));
        return shot;
    }
    /// A part of the picture in fractions of its size, from its bottom-left corner.
    struct Box {
        float left, bottom, right, top;
    };
    static const uint8_t* pixel(const engine::ImagePixels& shot, int x, int yUp) {
        const int row = shot.height - 1 - yUp;
        return &shot.rgba[(static_cast<size_t>(row) * shot.width + x) * 4];
    }
    /// How many pixels of `box` pass `test`.
    template <typename Test>
    static int count(const engine::ImagePixels& shot, Box box, Test test) {
        int n = 0;
        for (int y = static_cast<int>(box.bottom * shot.height);
             y < static_cast<int>(box.top * shot.height); ++y)
            for (int x = static_cast<int>(box.left * shot.width);
                 x < static_cast<int>(box.right * shot.width); ++x)
                n += test(pixel(shot, x, y)) ? 1 : 0;
        return n;
    }
    static bool isBlack(const uint8_t* p) { return p[0] < 16 && p[1] < 16 && p[2] < 16; }
    static bool isWhite(const uint8_t* p) { return p[0] > 230 && p[1] > 230 && p[2] > 230; }
    static bool isTeal(const uint8_t* p) { return p[1] > p[0] + 40 && p[2] > p[0] + 40; }
    /// The pieces of the row at height `yUp` (fraction of the height) that are not black, at
    /// least `minWidth` pixels wide, from left to right.
    static int piecesAcross(const engine::ImagePixels& shot, float yUp, int minWidth) {
        int pieces = 0, run = 0;
        const int y = static_cast<int>(yUp * shot.height);
        for (int x = 0; x <= shot.width; ++x) {
            if (x < shot.width && !isBlack(pixel(shot, x, y))) {
                ++run;
                continue;
            }
            if (run >= minWidth) ++pieces;
            run = 0;
        }
        return pieces;
    }
    void expectFleetLook(const engine::ImagePixels& shot) {
        ASSERT_EQ(shot.width, static_cast<int>(kWidth));
        // Black wherever nothing stands: the corners and the bands above and below the row.
        for (Box empty : {Box{0.0f, 0.0f, 0.03f, 0.05f}, Box{0.97f, 0.0f, 1.0f, 0.05f},
                          Box{0.0f, 0.7f, 1.0f, 0.8f}, Box{0.0f, 0.12f, 1.0f, 0.16f}})
            EXPECT_EQ(count(shot, empty, [](const uint8_t* p) { return !isBlack(p); }), 0)
                << empty.left << "," << empty.bottom;
        EXPECT_GT(count(shot, {0.0f, 0.85f, 0.45f, 1.0f}, isWhite), 1000) << "the title";
        EXPECT_EQ(count(shot, {0.0f, 0.85f, 0.45f, 1.0f}, isTeal), 0) << "the title";
        EXPECT_GT(count(shot, {0.6f, 0.82f, 1.0f, 1.0f}, isTeal), 1000) << "the logo";
        // The five aircraft across the middle, apart from one another.
        EXPECT_EQ(piecesAcross(shot, 0.5f, 40), 5);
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

// The fleet page and the loading layer share one look: on black, the title at the top left,
// the airline's logo at the top right and the five aircraft of the fleet in a row across the
// middle, each in its coloured ring; the loading layer adds its caption at the bottom.
TEST_F(PageScreensTest, FleetPage) {
    scene_->addLayer(MeetTheFleet::createMeetTheFleet());
    run(0.6f);
    const engine::ImagePixels shot = picture("fleet");
    expectFleetLook(shot);
    EXPECT_EQ(count(shot, {0.35f, 0.0f, 0.65f, 0.12f}, isWhite), 0) << "no caption";
}

TEST_F(PageScreensTest, LoadingLayer) {
    Screens::table().game = [](int, const std::string&) {
        return static_cast<orv::AppLayer*>(nullptr);
    };
    scene_->addLayer(LoadingGameLayer::createLoadingGameLayer(1, ""));
    run(0.6f);
    const engine::ImagePixels shot = picture("loading");
    expectFleetLook(shot);
    EXPECT_GT(count(shot, {0.35f, 0.0f, 0.65f, 0.12f}, isWhite), 300) << "the caption";
}

}  // namespace
