// The instruction pages over a game: which pages are due, their order, counter and dots,
// paging forward and back by tap, swipe and arrows, closing only by skip or the back key, the
// hand-over to the waiting game, the classic edition's scale and the shipped texts fitting their
// boxes in every language.
#include <gtest/gtest.h>

#include <optional>

#include "PagesTestSupport.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "menus/SimpleTextButton.h"
#include "pages/LevelInstructionsLayer.h"
#include "world/GameContext.h"

using pagetest::pagesNamed;
using pagetest::PageSpec;
using pagetest::writeInstructions;

namespace {

constexpr const char* kLevelFlag = "SHOW_FIRST_TIME_TUTORIAL_FOR_LEVEL_none";

std::vector<std::string> labelTexts(engine::Node* container) {
    std::vector<std::string> texts;
    for (engine::Node* child : container->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child)) texts.push_back(label->getString());
    return texts;
}

bool hasText(engine::Node* container, const std::string& text) {
    for (const std::string& t : labelTexts(container))
        if (t == text) return true;
    return false;
}

// The running game the pages hand over to: counts the hand-overs.
class WaitingGame : public GameContext {
public:
    explicit WaitingGame(int* calls) : calls(calls) {}
    void tutorialReady() override { ++*calls; }
    int* calls;
};

class LevelInstructionsTest : public pagetest::PagesTest {
protected:
    void SetUp() override {
        PagesTest::SetUp();
        game.emplace(&readyCalls);
    }
    void TearDown() override {
        game.reset();
        PagesTest::TearDown();
    }
    /// A plain shown layer standing in for the game the instructions are added to.
    orv::AppLayer* addHost() {
        orv::AppLayer* host = orv::AppLayer::create();
        host->setAnimationTime(0.0f);
        scene_->addLayer(host);
        return host;
    }
    void setGamesPlayed(const std::string& value) {
        engine::UserDefault::getInstance()->setStringForKey("totalGamesPlayed", value);
    }
    void setLevelFlag(bool show) {
        engine::UserDefault::getInstance()->setBoolForKey(kLevelFlag, show);
    }

    int readyCalls = 0;
    std::optional<WaitingGame> game;  // the running game while it is there
};

TEST_F(LevelInstructionsTest, FirstLaunchShowsTheGeneralThenTheLevelPagesInOneCountedSequence) {
    writeInstructions(dataRoot_,
                      {{"main", pagesNamed("General", 3)}, {"none", pagesNamed("Level", 2)}});
    LevelInstructionsLayer* layer = LevelInstructionsLayer::createLevelInstructionsLayer(1);
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->getPageCount(), 5);
    const std::vector<std::string> expected = {"General 1", "General 2", "General 3", "Level 1",
                                               "Level 2"};
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(layer->getPages()[i].title, expected[i]);

    // The level set is shown once: its flag is cleared and written out at once.
    engine::UserDefault::destroyInstance();
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey(kLevelFlag, true));

    addHost()->addChild(layer);
    EXPECT_TRUE(hasText(layer->getContainer(), "General 1"));
    EXPECT_TRUE(hasText(layer->getContainer(), "1/5"));
    // The panel steps through all five pages in order, the counter following.
    for (int page = 2; page <= 5; ++page) {
        tap(engine::Vec2(480, 320));
        EXPECT_TRUE(hasText(layer->getContainer(), expected[static_cast<size_t>(page - 1)]))
            << page;
        EXPECT_TRUE(hasText(layer->getContainer(), std::to_string(page) + "/5")) << page;
    }
    EXPECT_EQ(readyCalls, 0);
    tap(engine::Vec2(480, 320));
    EXPECT_EQ(readyCalls, 1);
}

TEST_F(LevelInstructionsTest, WhichPagesAreDue) {
    struct Case {
        const char* gamesPlayed;  // null: never stored
        std::optional<bool> levelFlag;
        int expectedPages;  // 0: no layer
    };
    const Case cases[] = {
        {nullptr, std::nullopt, 5},  // first launch
        {"0", false, 3},             // no game finished yet, level set already seen
        {"1", std::nullopt, 2},      // a game finished, level set not seen
        {"1", false, 0},             // after the first finished game: nothing
        {"12", false, 0},
        {"abc", false, 3},  // not a number reads as no game finished
    };
    writeInstructions(dataRoot_,
                      {{"main", pagesNamed("General", 3)}, {"none", pagesNamed("Level", 2)}});
    for (const Case& c : cases) {
        engine::UserDefault* store = engine::UserDefault::getInstance();
        store->deleteValueForKey("totalGamesPlayed");
        store->deleteValueForKey(kLevelFlag);
        if (c.gamesPlayed) setGamesPlayed(c.gamesPlayed);
        if (c.levelFlag) setLevelFlag(*c.levelFlag);
        LevelInstructionsLayer* layer = LevelInstructionsLayer::createLevelInstructionsLayer(1);
        SCOPED_TRACE(std::string(c.gamesPlayed ? c.gamesPlayed : "unset") + " / " +
                     (c.levelFlag ? (*c.levelFlag ? "true" : "false") : "unset"));
        if (c.expectedPages == 0) {
            EXPECT_EQ(layer, nullptr);
        } else {
            ASSERT_NE(layer, nullptr);
            EXPECT_EQ(layer->getPageCount(), c.expectedPages);
        }
        EXPECT_FALSE(store->getBoolForKey(kLevelFlag, true));
    }
}

TEST_F(LevelInstructionsTest, NoPagesToReadGiveNoLayerButStillClearTheLevelFlag) {
    // No instruction file at all: the shipped one is hidden behind an unreadable one.
    std::filesystem::create_directories(dataRoot_ + "/tutorials");
    {
        std::ofstream(dataRoot_ + "/tutorials/level-tutorials.xml")
            << "<plist><dict><key>main</key>";
    }
    testing::internal::CaptureStderr();
    EXPECT_EQ(LevelInstructionsLayer::createLevelInstructionsLayer(1), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("level-tutorials.xml"),
              std::string::npos);
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey(kLevelFlag, true));

    // A set that is not an array of pages is skipped with a line naming it.
    {
        std::ofstream(dataRoot_ + "/tutorials/level-tutorials.xml")
            << "<plist><dict><key>main</key><string>x</string></dict></plist>";
    }
    testing::internal::CaptureStderr();
    EXPECT_EQ(LevelInstructionsLayer::createAllInstructionsLayer(), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("\"main\""), std::string::npos);
}

TEST_F(LevelInstructionsTest, ASinglePageHasNoCounterAndAPageWithoutPictureShowsItsTexts) {
    writeInstructions(dataRoot_, {{"main", {PageSpec{"", "Only text", "missing-frame.png"}}}});
    setLevelFlag(false);
    LevelInstructionsLayer* layer = LevelInstructionsLayer::createLevelInstructionsLayer(1);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getPageCount(), 1);
    // No title, no picture (the frame does not exist), no counter: the content alone.
    EXPECT_EQ(labelTexts(layer->getContainer()), std::vector<std::string>{"Only text"});
    EXPECT_EQ(layer->getContainer()->getChildrenCount(), 1u);
}

// Every way of paging, from the second of three pages: where it leads and whether the game
// starts. A tap on the shade skips nothing; only the skip button and the back key end early.
TEST_F(LevelInstructionsTest, PagingForwardBackAndClosing) {
    writeInstructions(dataRoot_, {{"main", pagesNamed("General", 3)}});
    setLevelFlag(false);
    const engine::Vec2 centre(480, 320);
    // Near the top of the screen: outside the panel, which the classic scale makes 390 high.
    const engine::Vec2 shade(480, 600);
    enum class Way {
        PanelTap,
        SwipeLeft,
        SwipeRight,
        NextArrow,
        PreviousArrow,
        ShadeTap,
        ShortDrag,
        Skip,
        BackKey
    };
    struct Case {
        const char* what;
        Way way;
        std::int64_t page;  // shown afterwards (the game has not started)
        bool started;
    };
    const Case cases[] = {
        {"tap on the panel", Way::PanelTap, 2, false},
        {"swipe to the left", Way::SwipeLeft, 2, false},
        {"right arrow", Way::NextArrow, 2, false},
        {"swipe to the right", Way::SwipeRight, 0, false},
        {"left arrow", Way::PreviousArrow, 0, false},
        {"tap on the shade", Way::ShadeTap, 1, false},
        {"a drag too short for a swipe, ending off the panel", Way::ShortDrag, 1, false},
        {"skip button", Way::Skip, 1, true},
        {"back key", Way::BackKey, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        readyCalls = 0;
        LevelInstructionsLayer* layer = LevelInstructionsLayer::createLevelInstructionsLayer(1);
        ASSERT_NE(layer, nullptr);
        engine::RefPtr<LevelInstructionsLayer> keep(layer);
        // The host (with the pages, while they stay) goes at the end of the case.
        engine::RefPtr<orv::AppLayer> host(addHost());
        host->addChild(layer);
        auto centreOf = [](engine::Node* node) {
            const engine::Rect box = node->getBoundingBox();
            return node->getParent()->convertToWorldSpace(
                engine::Vec2(box.getMidX(), box.getMidY()));
        };
        tap(centre);
        ASSERT_EQ(layer->getPageIndex(), 1);
        ASSERT_NE(layer->getSkipButton(), nullptr);
        auto drag = [&](engine::Vec2 from, engine::Vec2 to) {
            engine::RefPtr<engine::Touch> finger = touchDown(from);
            touchMove(finger, (from + to) * 0.5f);
            touchUp(finger, to);
        };
        switch (c.way) {
            case Way::PanelTap:
                tap(centre + engine::Vec2(-300, 100));
                break;
            case Way::SwipeLeft:
                drag(centre + engine::Vec2(150, 0), centre + engine::Vec2(-50, 20));
                break;
            case Way::SwipeRight:
                drag(shade, shade + engine::Vec2(200, -30));
                break;
            case Way::NextArrow:
                tap(centreOf(layer->getNextButton()));
                break;
            case Way::PreviousArrow:
                tap(centreOf(layer->getPreviousButton()));
                break;
            case Way::ShadeTap:
                tap(shade);
                break;
            case Way::ShortDrag:
                drag(centre, shade + engine::Vec2(30, 0));
                break;
            case Way::Skip:
                tap(centreOf(layer->getSkipButton()));
                break;
            case Way::BackKey:
                backKey();
                break;
        }
        EXPECT_EQ(readyCalls, c.started ? 1 : 0);
        EXPECT_EQ(layer->getPageIndex(), c.page);
        EXPECT_EQ(layer->eventsActive(), !c.started);
        if (c.started) {
            // It fades out without shrinking and leaves the game; taps after the end start
            // nothing.
            run(0.1f);
            EXPECT_FLOAT_EQ(layer->getScale(), 1.0f);
            EXPECT_LT(layer->getOpacity(), 255);
            run(0.25f);
            EXPECT_EQ(layer->getParent(), nullptr);
            tap(centre);
            backKey();
            EXPECT_EQ(readyCalls, 1);
        } else {
            EXPECT_TRUE(hasText(layer->getContainer(), "General " + std::to_string(c.page + 1)));
            // The left arrow only where there is a page before.
            EXPECT_EQ(layer->getPreviousButton()->isVisible(), c.page > 0);
        }
        host->removeFromParent();
        keep = nullptr;
        host = nullptr;
        engine::AutoreleasePool::getInstance().drain();
    }
}

TEST_F(LevelInstructionsTest, TheDotsShowWhereOneIsAndThePanelTapAfterTheLastStartsTheGame) {
    writeInstructions(dataRoot_, {{"main", pagesNamed("General", 3)}});
    setLevelFlag(false);
    LevelInstructionsLayer* layer = LevelInstructionsLayer::createLevelInstructionsLayer(1);
    ASSERT_NE(layer, nullptr);
    addHost()->addChild(layer);
    for (std::int64_t page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        engine::Node* dots = layer->getDots();
        ASSERT_NE(dots, nullptr);
        ASSERT_EQ(dots->getParent(), layer->getContainer());
        // One dot per page, left to right; the page shown is the one drawn opaque.
        const std::vector<engine::Node*>& drawn = dots->getChildren();
        ASSERT_EQ(drawn.size(), 3u);
        for (size_t i = 0; i < drawn.size(); ++i) {
            EXPECT_FLOAT_EQ(drawn[i]->getPositionX(),
                            LevelInstructionsLayer::DOT_SPACING * (static_cast<float>(i) - 1.0f));
            EXPECT_EQ(drawn[i]->getOpacity() == 255, static_cast<std::int64_t>(i) == page);
        }
        EXPECT_EQ(readyCalls, 0);
        tap(engine::Vec2(480, 320));
    }
    EXPECT_EQ(readyCalls, 1);
    EXPECT_EQ(layer->getPageIndex(), 2);
}

TEST_F(LevelInstructionsTest, WithoutAGameTheEndedPagesStayWithTheirInputOff) {
    game.reset();
    writeInstructions(dataRoot_, {{"main", pagesNamed("General", 2)}});
    setLevelFlag(false);
    LevelInstructionsLayer* layer = LevelInstructionsLayer::createLevelInstructionsLayer(1);
    ASSERT_NE(layer, nullptr);
    addHost()->addChild(layer);
    tap(engine::Vec2(480, 320));
    testing::internal::CaptureStderr();
    tap(engine::Vec2(480, 320));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no game"), std::string::npos);
    EXPECT_EQ(readyCalls, 0);
    run(0.5f);
    EXPECT_NE(layer->getParent(), nullptr);
    EXPECT_EQ(layer->getOpacity(), 255);
    EXPECT_FALSE(layer->eventsActive());
}

// The shipped pages in each of the five languages: a text that does not fit its box would be
// shrunk below the size of the others, so every label must stand at the size it asks for.
TEST_F(LevelInstructionsTest, EveryShippedPageFitsItsBoxInEveryLanguage) {
    orv::AppLanguage* language = orv::AppLanguage::getInstance();
    language->init();
    for (engine::LanguageType type :
         {engine::LanguageType::English, engine::LanguageType::Spanish,
          engine::LanguageType::German, engine::LanguageType::Portuguese,
          engine::LanguageType::French}) {
        language->setLanguage(type);
        SCOPED_TRACE(static_cast<int>(type));
        LevelInstructionsLayer* layer = LevelInstructionsLayer::createAllInstructionsLayer();
        ASSERT_NE(layer, nullptr);
        ASSERT_GE(layer->getPageCount(), 5);
        for (std::int64_t page = 0; page < layer->getPageCount(); ++page) {
            ASSERT_EQ(layer->getPageIndex(), page);
            for (engine::Node* child : layer->getContainer()->getChildren()) {
                auto* label = dynamic_cast<engine::Label*>(child);
                if (!label) continue;
                SCOPED_TRACE(label->getString());
                EXPECT_EQ(label->getRenderedFontSize(), label->getFontSize());
            }
            if (page + 1 < layer->getPageCount()) layer->gotoNext();
        }
    }
    language->setLanguage(engine::LanguageType::English);
}

TEST_F(LevelInstructionsTest, ClassicEditionScalesTheContainerAndThePanelHeight) {
    struct Case {
        int deviceMode;
        float scale;
    };
    writeInstructions(dataRoot_, {{"main", pagesNamed("General", 1)}});
    for (const Case c : {Case{2, 640.0f / 1536.0f * 1.25f}, Case{1, 1.0f}}) {
        AppData::getInstance()->deviceMode = c.deviceMode;
        LevelInstructionsLayer* layer = LevelInstructionsLayer::createAllInstructionsLayer();
        ASSERT_NE(layer, nullptr);
        SCOPED_TRACE(c.deviceMode);
        EXPECT_NEAR(layer->getContainer()->getScale(), c.scale, 1e-5f);
        EXPECT_NEAR(layer->getPanel()->getScaleY(), c.scale, 1e-5f);
        EXPECT_FLOAT_EQ(layer->getPanel()->getScaleX(), 1.0f);
        EXPECT_FLOAT_EQ(layer->getPanelLayer()->getContentSize().height, 750.0f);
    }
    EXPECT_NEAR(640.0f / 1536.0f * 1.25f, 0.5208f, 1e-4f);
}

}  // namespace
