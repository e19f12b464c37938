// The tutorial page: the general pages with a back button, and the three ways back to the
// settings page (back button, back key, the end of the pages), none of which acts while the
// page is still animating in.
#include <gtest/gtest.h>

#include "PagesTestSupport.h"
#include "engine/scene/LayerColor.h"
#include "engine/widgets/Menu.h"
#include "frame/Screens.h"
#include "menus/SettingsPage.h"
#include "pages/LevelInstructionsLayer.h"
#include "pages/TutorialPage.h"
#include "screens/ScreenSetup.h"

namespace {

class TutorialPageTest : public pagetest::PagesTest {
protected:
    void SetUp() override {
        PagesTest::SetUp();
        // The settings page's round icons come from the sheet the menus keep loaded.
        scene_->loadSprites("icons.plist");
    }
    TutorialPage* showPage() {
        TutorialPage* page = TutorialPage::createTutorialPage();
        EXPECT_NE(page, nullptr);
        if (!page) return nullptr;
        scene_->addLayer(page);
        return page;
    }
    bool settingsShown() const {
        return scene_->getLayerWithName(SettingsPage::LAYER_NAME) != nullptr;
    }
};

TEST_F(TutorialPageTest, PassingTheLastPageReturnsToTheSettingsPage) {
    TutorialPage* page = showPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getName(), "tutorial");
    // The shipped general pages, in all-instructions mode: no shade drawn.
    LevelInstructionsLayer* instructions = page->getInstructions();
    ASSERT_NE(instructions, nullptr);
    EXPECT_TRUE(instructions->isAllInstructionsMode());
    EXPECT_EQ(instructions->getShade()->getOpacity(), 0);
    // The tutorial page's back title closes the pages: no skip button of their own.
    EXPECT_EQ(instructions->getSkipButton(), nullptr);
    const std::int64_t count = instructions->getPageCount();
    ASSERT_GE(count, 2);
    run(0.6f);
    ASSERT_TRUE(page->eventsActive());

    for (std::int64_t i = 1; i < count; ++i) tap(engine::Vec2(480, 320));
    EXPECT_EQ(instructions->getPageIndex(), count - 1);
    EXPECT_FALSE(settingsShown());
    tap(engine::Vec2(480, 320));
    EXPECT_TRUE(settingsShown());
    EXPECT_FALSE(page->eventsActive());
    run(0.3f);
    EXPECT_FALSE(onScene(page));
}

TEST_F(TutorialPageTest, TheBackKeyWhileThePageAnimatesInDoesNothing) {
    TutorialPage* page = showPage();
    ASSERT_NE(page, nullptr);
    step();
    backKey();
    EXPECT_FALSE(settingsShown());
    run(0.6f);
    EXPECT_TRUE(onScene(page));
    EXPECT_TRUE(page->eventsActive());
    // Once shown, the same key leads back.
    backKey();
    EXPECT_TRUE(settingsShown());
    EXPECT_FALSE(page->eventsActive());
}

TEST_F(TutorialPageTest, EndingThePagesWhileThePageAnimatesInWaitsForThePage) {
    TutorialPage* page = showPage();
    ASSERT_NE(page, nullptr);
    step();
    // The pages end (as a tap past the last one ends them) while the page is still zooming in:
    // the page cannot leave yet, and the pages stay usable.
    LevelInstructionsLayer* instructions = page->getInstructions();
    page->getInstructions()->endTutorial();
    EXPECT_FALSE(settingsShown());
    run(0.6f);
    EXPECT_TRUE(instructions->getMenu()->isEnabled());
    EXPECT_TRUE(instructions->eventsActive());
    for (std::int64_t i = 0; i < instructions->getPageCount(); ++i) tap(engine::Vec2(480, 320));
    EXPECT_TRUE(settingsShown());
}

TEST_F(TutorialPageTest, TheBackButtonSitsAtTheTopLeftInnerEdgeAndLeadsBack) {
    TutorialPage* page = showPage();
    ASSERT_NE(page, nullptr);
    const orv::AppScene::Margin margin = scene_->getMargin();
    EXPECT_EQ(page->getMenu()->getPosition(), engine::Vec2(margin.left, margin.topEdge));
    run(0.6f);
    // Just inside the button's left end, on the top inner edge.
    tap(engine::Vec2(margin.left + 10.0f, margin.topEdge));
    EXPECT_TRUE(settingsShown());
}

TEST_F(TutorialPageTest, WithoutASettingsPageThePageStays) {
    Screens::table().settingsPage = [] { return static_cast<orv::AppLayer*>(nullptr); };
    TutorialPage* page = showPage();
    ASSERT_NE(page, nullptr);
    run(0.6f);
    testing::internal::CaptureStderr();
    backKey();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("settings"), std::string::npos);
    EXPECT_TRUE(page->eventsActive());
    run(0.5f);
    EXPECT_TRUE(onScene(page));
}

}  // namespace
