// The safe-area singleton against a real key-value store file, the engine's design resolution
// and real frame nodes; the frame's pixels on the software backend.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "../menus/UiTestSupport.h"
#include "engine/io/UserDefault.h"
#include "engine/platform/HostActivity.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "frame/AppScene.h"
#include "frame/SafeArea.h"
#include "services/AppLanguage.h"

using engine::Size;
using engine::Vec2;

namespace {

// SafeArea settles its step when it is built, from the store and the host's tablet flag and corner
// radius. Tests therefore change those first and then rebuild the singleton through launchWith().
class SafeAreaTest : public ::testing::Test, public uitest::UiFixture {
protected:
    void SetUp() override {
        setUpUi();
        engine::HostActivity::reset();
        SafeArea::destroyInstance();
    }
    // The app scene is destroyed here too, because one of the tests creates it and the UI
    // fixture's own tear-down comes last.
    void TearDown() override {
        SafeArea::destroyInstance();
        engine::HostActivity::reset();
        orv::AppScene::destroyAppScene();
        tearDownUi();
    }
    /// A safe area read from a store holding `stored` (nothing stored when negative and not
    /// `kBroken`), as at the next launch.
    SafeArea* launchWith(int stored, bool tablet = false, float cornerRadius = 0.0f) {
        // The host's properties must be in place before getInstance() below, as they decide the
        // edition and the step used when nothing is stored.
        engine::HostActivity::setTablet(tablet);
        engine::HostActivity::setCornerRadius(cornerRadius);
        if (stored == kNothing) {
            // The instance goes as well as the file, or its values in memory would outlive the
            // deletion.
            engine::UserDefault::destroyInstance();
            std::filesystem::remove(storeFile());
        } else {
            engine::UserDefault::getInstance()->setIntegerForKey(SafeArea::VALUE_KEY, stored);
            // Puts the value into the file before the instance is dropped, since the next one
            // reads it from there.
            engine::UserDefault::getInstance()->flush();
        }
        engine::UserDefault::destroyInstance();
        SafeArea::destroyInstance();
        return SafeArea::getInstance();
    }
    // A marker outside the values the tests store. Being negative is not enough to mean "nothing
    // stored": -2 is written to the store as a broken value.
    static constexpr int kNothing = -1000;
    std::filesystem::path storeFile() const {
        return std::filesystem::path(uitest::scratchDir()) / engine::UserDefault::kFileName;
    }
};

TEST_F(SafeAreaTest, InsetFollowsTheStepAndTheEdition) {
    struct Case {
        bool tablet;
        float cornerRadius;  // of the screen; 0 for square corners (a desktop window)
        int stored;
        int value;
        float inset;
    };
    // A step is 25 points on mobile and 15 on tablet, so step 3 gives 75 or 45. With nothing
    // stored, a tablet or a rounded screen starts at step 3 and a square mobile one at 0. Stored
    // values are clamped to 0..4: 9 becomes 4 and -2 becomes 0.
    const Case cases[] = {
        {false, 0.0f, kNothing, 0, 0.0f},  // square corners: no frame unless asked for
        {false, 40.0f, kNothing, 3, 75.0f},
        {false, 0.0f, 0, 0, 0.0f},
        {false, 0.0f, 1, 1, 25.0f},
        {false, 0.0f, 4, 4, 100.0f},
        {true, 0.0f, kNothing, 3, 45.0f},
        {true, 0.0f, 2, 2, 30.0f},
        {true, 0.0f, 4, 4, 60.0f},
        {false, 0.0f, 9, 4, 100.0f},  // a broken store: kept within the steps
        {false, 0.0f, -2, 0, 0.0f},
    };
    for (const Case& c : cases) {
        SafeArea* area = launchWith(c.stored, c.tablet, c.cornerRadius);
        SCOPED_TRACE(std::to_string(c.tablet) + " " + std::to_string(c.cornerRadius) + " " +
                     std::to_string(c.stored));
        EXPECT_EQ(area->getSafeAreaValue(), c.value);
        EXPECT_EQ(area->getSafeArea(), Size(c.inset, c.inset));
        // A static that follows the edition of the latest launch, four steps in either case: 4 *
        // 15 = 60 or 4 * 25 = 100. It has to be read after launchWith().
        EXPECT_FLOAT_EQ(SafeArea::maxSafeAreaSize, c.tablet ? 60.0f : 100.0f);
    }
}

TEST_F(SafeAreaTest, IconNamesTheEditionAndTheCurrentStep) {
    // -1 asks for the current step, here the default 3. The next line asks for step 0 by number
    // and gets it while the current step is still 3.
    EXPECT_EQ(launchWith(kNothing, false, 40.0f)->getSafeAreaIcon(-1), "safe-area-mobile-3.png");
    EXPECT_EQ(SafeArea::getInstance()->getSafeAreaIcon(0), "safe-area-mobile-0.png");
    EXPECT_EQ(launchWith(1, true)->getSafeAreaIcon(), "safe-area-tablet-1.png");
}

TEST_F(SafeAreaTest, OnlyANewStepIsWrittenAndItLasts) {
    SafeArea* area = launchWith(kNothing, false, 40.0f);
    area->updateSafeAreaValue(3);  // the default, already set
    // launchWith() removed the file, so its absence shows that setting the same step again wrote
    // nothing.
    EXPECT_FALSE(std::filesystem::exists(storeFile()));
    area->updateSafeAreaValue(1);
    EXPECT_EQ(area->getSafeArea(), Size(25.0f, 25.0f));
    // Writing may still be under way when the update returns, so the file is looked for after the
    // wait.
    EXPECT_TRUE(engine::UserDefault::getInstance()->waitForWrites());
    EXPECT_TRUE(std::filesystem::exists(storeFile()));
    // Both singletons must go: a surviving SafeArea would answer from its own field, and a
    // surviving store from memory. The corner radius is still 40, so a lost value would show as
    // the default 3, not 1.
    engine::UserDefault::destroyInstance();
    SafeArea::destroyInstance();
    EXPECT_EQ(SafeArea::getInstance()->getSafeAreaValue(), 1);  // as at the next launch
}

TEST_F(SafeAreaTest, LevelDesignGrowsByTwiceTheInsetAndMenusGetTheDesignRatio) {
    orv::AppScene* scene = orv::AppScene::createAppScene();
    scene->setDesignRatio(960.0f, 640.0f);
    struct Case {
        int value;
        bool withFrame;
        Size level;
        Size design;
    };
    // Each side grows by twice the inset: at step 3, 960 + 150 = 1110 and 640 + 150 = 790. Without
    // a frame the level size and the step are ignored and the design ratio is used as it stands.
    const Case cases[] = {
        {3, true, {960, 640}, {1110, 790}},    {0, true, {960, 640}, {960, 640}},
        {4, true, {2048, 1536}, {2248, 1736}}, {3, false, {0, 0}, {960, 640}},
        {3, true, {0, 640}, {1110, 790}},  // a zero side takes the design ratio
    };
    for (const Case& c : cases) {
        SafeArea* area = launchWith(c.value);
        area->resizeSafeArea(c.withFrame, c.level);
        // Fixed height: the height is as asked, the width follows the window's shape.
        EXPECT_FLOAT_EQ(view_->getDesignResolutionSize().height, c.design.height)
            << c.value << " " << c.level.width;
        // The fixture's window is 3:2, so the width comes from the height and not from the table:
        // 790 * 1.5 = 1185, where 1110 was asked for.
        EXPECT_FLOAT_EQ(view_->getDesignResolutionSize().width, c.design.height * 1.5f);
        EXPECT_FLOAT_EQ(scene->getMargin().height, c.design.height);
    }
}

TEST_F(SafeAreaTest, StepZeroBuildsNoFrameAndNoHint) {
    orv::AppLanguage::getInstance()->init();
    SafeArea* area = launchWith(0);
    // Step 0 still returns a node, just an empty one, so a caller can add the result without
    // checking the step.
    engine::Node* node = area->createSafeArea();
    EXPECT_EQ(node->getChildrenCount(), 0u);
    // A hint not shown is not counted: it is still due when a frame is chosen.
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(SafeArea::MESSAGE_TIMES_KEY, 0),
              0);
}

// The hint's box on windows of several shapes: the width the corners leave, never narrower than
// the minimum nor wider than the frame's inside, and at most three lines high.
TEST_F(SafeAreaTest, TheHintsBoxKeepsASensibleWidthAndAtMostThreeLines) {
    orv::AppLanguage::getInstance()->init();
    struct Case {
        int value;
        float windowWidth;  // design points
        Size box;
    };
    const float threeLines = SafeArea::MESSAGE_MAX_LINES * SafeArea::MESSAGE_LINE_HEIGHT;
    // The width is the window's less 800, raised to at least 520 and then cut to the inside of the
    // frame: at 600 points and step 4 that is 600 - 2 * 100 = 400. The height is 0.85 of the
    // inset, 63.75 at step 3, up to the limit of three lines.
    const Case cases[] = {
        {3, 1402.0f, {602.0f, std::min(0.85f * 75.0f, threeLines)}},  // 16:9: W - 800
        {3, 1053.0f, {520.0f, std::min(0.85f * 75.0f, threeLines)}},  // 4:3: the minimum
        {1, 1053.0f, {520.0f, 0.85f * 25.0f}},
        {4, 1200.0f, {520.0f, threeLines}},  // a wide frame: still three lines at most
        {4, 600.0f, {400.0f, threeLines}},   // a tiny window: inside the frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " at " + std::to_string(c.windowWidth));
        SafeArea* area = launchWith(c.value);
        const Size box = area->messageBox(c.windowWidth);
        EXPECT_FLOAT_EQ(box.width, c.box.width);
        EXPECT_FLOAT_EQ(box.height, c.box.height);
    }
    // The label of a built hint takes that box.
    SafeArea* area = launchWith(3);
    // messageBox() alone builds nothing, so this is the first build of the test and the hint is
    // still due.
    engine::Node* message = area->createSafeArea()->getChildByName(SafeArea::MESSAGE_NODE_NAME);
    ASSERT_TRUE(message);
    auto* label = dynamic_cast<engine::Label*>(message->getChildren()[0]);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getDimensions(),
              area->messageBox(engine::Director::getInstance()->getWinSize().width));
}

TEST_F(SafeAreaTest, FrameIsFourCornersAndFourStripsTintedBlackAroundTheWindow) {
    SafeArea* area = launchWith(3);
    // Must come before createSafeArea(), which sizes its strips to the window: the height is now
    // 640 + 2 * 75 = 790.
    area->resizeSafeArea(true, Size(960, 640));
    engine::Node* node = area->createSafeArea();
    // Four corners, four strips and the hint. The loops below rely on this child order: corners at
    // 0 to 3, strips at 4 to 7.
    ASSERT_EQ(node->getChildrenCount(), 9u);
    EXPECT_EQ(node->getColor(), engine::Color3B::black());
    const auto& children = node->getChildren();
    const float w = director_->getWinSize().width;
    ASSERT_FLOAT_EQ(director_->getWinSize().height, 790.0f);
    const float rotations[] = {0.0f, -90.0f, 90.0f, 180.0f};
    // Bottom left, bottom right, top left, top right. The corners sit at 74, one point less than
    // the inset of 75, and 716 is 790 - 74.
    const Vec2 corners[] = {{74, 74}, {w - 74, 74}, {74, 716}, {w - 74, 716}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(children[i]->getRotation(), rotations[i]);
        EXPECT_EQ(children[i]->getPosition(), corners[i]);
        EXPECT_FLOAT_EQ(children[i]->getScale(), 0.5f);
    }
    // Bottom, top, left and right, each as thick as the inset; the top strip starts at 790 - 75 =
    // 715.
    const Size strips[] = {{w, 75}, {w, 75}, {75, 790}, {75, 790}};
    const Vec2 places[] = {{0, 0}, {0, 715}, {0, 0}, {w - 75, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(children[4 + i]->getContentSize(), strips[i]);
        EXPECT_EQ(children[4 + i]->getPosition(), places[i]);
        // The strips get their black from the parent's tint, so the displayed colour is checked
        // and not the strip's own.
        EXPECT_EQ(children[4 + i]->getDisplayedColor(), engine::Color3B::black());
    }
    // The hint runs in from the left, rests, and leaves to the right.
    engine::Node* message = node->getChildByName(SafeArea::MESSAGE_NODE_NAME);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->getPosition(), Vec2(w * 0.5f, 30.0f));
    engine::Node* label = message->getChildren()[0];
    // The hint must stay white although it hangs below the node that is tinted black.
    EXPECT_EQ(label->getDisplayedColor(), engine::Color3B::white());
    scene_->addChild(node);
    // Starts a full window width to the left, out of sight. After 2 s it rests in the middle, and
    // after 8 s in all it is a full width to the right.
    EXPECT_EQ(label->getPosition(), Vec2(-w, 0.0f));
    run(2.0f);
    EXPECT_NEAR(label->getPositionX(), 0.0f, 0.01f);
    run(6.0f);
    EXPECT_NEAR(label->getPositionX(), w, 0.01f);
}

TEST_F(SafeAreaTest, HintShowsOnTheFirstFourBuildsAndTheCounterStopsAtFour) {
    SafeArea* area = launchWith(2);
    int hints = 0;
    for (int build = 0; build < 6; ++build) {
        // The comparison adds 1 for a build with a hint and 0 for one without.
        hints += area->createSafeArea()->getChildByName(SafeArea::MESSAGE_NODE_NAME) != nullptr;
    }
    EXPECT_EQ(hints, 4);
    // Reads the counter back from the file. The fallback of -1 differs from the expected 4, so a
    // missing key cannot pass.
    engine::UserDefault::destroyInstance();
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(SafeArea::MESSAGE_TIMES_KEY, -1),
              4);
}

class SafeAreaPixelTest : public SafeAreaTest {
protected:
    // Repeats the base set-up instead of calling it, because the backend has to be chosen in
    // setUpUi(). The inherited TearDown() serves both.
    void SetUp() override {
        setUpUi(engine::BackendKind::Software);
        engine::HostActivity::reset();
        SafeArea::destroyInstance();
    }
};

TEST_F(SafeAreaPixelTest, FrameIsBlackAtTheEdgesAndStepZeroLeavesThePlayfieldShowing) {
    for (int value : {3, 0}) {
        SafeArea* area = launchWith(value);
        area->resizeSafeArea(true, Size(960, 640));
        scene_->removeAllChildren();
        const Size win = director_->getWinSize();
        scene_->addChild(
            engine::LayerColor::create(engine::Color4B(40, 160, 60, 255), win.width, win.height));
        // With the counter at 4 no hint is built, so none can cover the sampled pixels. It has to
        // be set after launchWith(), which replaces the store instance, and before
        // createSafeArea(), which reads it.
        engine::UserDefault::getInstance()->setIntegerForKey(SafeArea::MESSAGE_TIMES_KEY,
                                                             4);  // no hint
        // Added after the green field so that it is drawn over it; step() then renders the picture
        // that at() samples.
        scene_->addChild(area->createSafeArea());
        step();
        const engine::Color4B field(40, 160, 60, 255);
        const engine::Color4B black(0, 0, 0, 255);
        // The edge samples lie 10 points in, well within the 75 points of step 3. At step 0 the
        // same places must show the field.
        const engine::Color4B edge = value ? black : field;
        EXPECT_TRUE(uitest::colorNear(at(10, 10), edge)) << value;
        EXPECT_TRUE(uitest::colorNear(at(win.width - 10, win.height * 0.5f), edge)) << value;
        EXPECT_TRUE(uitest::colorNear(at(win.width * 0.5f, win.height - 10), edge)) << value;
        EXPECT_TRUE(uitest::colorNear(at(win.width * 0.5f, win.height * 0.5f), field)) << value;
    }
}

}  // namespace
