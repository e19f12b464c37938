/*
 * Drives layers through their life in a running scene and checks the order of their callbacks,
 * their scale and opacity, and whether they take input. Adding a layer starts its in-animation,
 * and input comes on only when that is done; removing it plays the out-animation and then detaches
 * it from the scene. ProbeLayer writes each callback to a log shared by the layers of a test, so
 * order can be compared across layers. Time moves only when a test runs or steps frames, which
 * makes half-finished animations visible.
 */
#include <gtest/gtest.h>

#include "FrameTestSupport.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Scheduler.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewDataSource.h"
#include "frame/AppLayer.h"

using frametest::freshDirector;
using frametest::ProbeLayer;
using orv::AppLayer;
using orv::AppScene;

namespace {

using Log = std::vector<std::string>;

// Gives each test a new director with a running scene. The tear-down destroys the scene first,
// while the director still exists, and the director after it.
class AppLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(freshDirector(), nullptr);
        scene = AppScene::createAppScene();
        ASSERT_NE(scene, nullptr);
        engine::Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override {
        AppScene::destroyAppScene();
        engine::Director::destroyInstance();
    }
    engine::EventDispatcher* events() {
        return engine::Director::getInstance()->getEventDispatcher();
    }
    void sendKey(int keyCode, bool pressed) {
        // The event lives on the stack and is gone when the call returns, so a listener must not
        // keep a pointer to it.
        engine::EventKeyboard key(keyCode, pressed);
        events()->dispatchEvent(&key);
    }
    AppScene* scene = nullptr;
    Log log;
};

TEST_F(AppLayerTest, WithoutAnimationsTheWholeLifecycleRunsInsideTheCalls) {
    // The RefPtr keeps the layer alive after the scene has let go of it, so that its state can
    // still be read at the end.
    engine::RefPtr<ProbeLayer> layer = ProbeLayer::create("a", &log);
    // With a time of 0 both animations finish inside addLayer and removeAppLayer, so no frame has
    // to run before the log is complete.
    layer->setAnimationTime(0);
    scene->addLayer(layer.get());
    EXPECT_EQ(log, (Log{"a.layerWillAppear", "a.deactivateEvents", "a.animateIn", "a.animateInDone",
                        "a.layerDidAppear", "a.activateEvents"}));
    EXPECT_TRUE(layer->eventsActive());
    EXPECT_EQ(layer->getParent(), scene);

    log.clear();
    layer->removeAppLayer();
    // Input goes off before anything else happens on the way out, whereas on the way in it comes
    // on as the last step.
    EXPECT_EQ(log, (Log{"a.deactivateEvents", "a.layerWillDisappear", "a.animateOut",
                        "a.animateOutDone", "a.layerDidDisappear"}));
    EXPECT_FALSE(layer->eventsActive());
    EXPECT_EQ(layer->getParent(), nullptr);
}

TEST_F(AppLayerTest, AnimatesInByZoomingAndFadingThenOutByShrinkingAndFading) {
    engine::RefPtr<ProbeLayer> layer = ProbeLayer::create("a", &log);
    scene->addLayer(layer.get());
    EXPECT_FLOAT_EQ(layer->getScale(), 5.0f);
    EXPECT_EQ(layer->getOpacity(), 0);
    EXPECT_FALSE(layer->eventsActive()) << "input stays off while the layer animates in";

    // Half of the 0.5 s in-animation, so scale and opacity must lie strictly between their start
    // and end values.
    frametest::run(0.25f);
    EXPECT_GT(layer->getScale(), 1.0f);
    EXPECT_LT(layer->getScale(), 5.0f);
    EXPECT_GT(layer->getOpacity(), 0);
    EXPECT_LT(layer->getOpacity(), 255);
    EXPECT_EQ(layer->count("layerDidAppear"), 0);

    // 0.25 + 0.3 = 0.55 s, just past the end of the in-animation.
    frametest::run(0.3f);
    EXPECT_EQ(layer->count("layerDidAppear"), 1);
    EXPECT_FLOAT_EQ(layer->getScale(), 1.0f);
    EXPECT_EQ(layer->getOpacity(), 255);
    EXPECT_TRUE(layer->eventsActive());

    layer->removeAppLayer();
    EXPECT_FALSE(layer->eventsActive());
    // The out-animation takes 0.25 s: after 0.1 s the layer is still a child of the scene, after
    // 0.3 s it has been detached.
    frametest::run(0.1f);
    EXPECT_LT(layer->getScale(), 1.0f);
    EXPECT_LT(layer->getOpacity(), 255);
    EXPECT_EQ(layer->getParent(), scene);
    frametest::run(0.2f);
    EXPECT_EQ(layer->getParent(), nullptr);
    EXPECT_EQ(layer->count("layerDidDisappear"), 1);
}

// A layer that only fades out, as the in-play and pause layers do.
class FadeOnlyLayer : public ProbeLayer {
public:
    static FadeOnlyLayer* create(Log* log) {
        FadeOnlyLayer* layer = engine::createAutoreleased<FadeOnlyLayer>();
        layer->setName("fade");
        layer->setLog(log);
        return layer;
    }

private:
    // The constructor is private, so the engine's factory template needs friendship to build the
    // object.
    template <typename T, typename... A>
    friend T* engine::createAutoreleased(A&&...);
    // With the flag off, the out-animation leaves the scale alone and changes the opacity only.
    FadeOnlyLayer() { scaleOnAnimateOut = false; }
};

TEST_F(AppLayerTest, OutAnimationShrinksToItsTargetScaleUnlessItOnlyFades) {
    engine::RefPtr<ProbeLayer> shrinking = ProbeLayer::create("shrink", &log);
    engine::RefPtr<ProbeLayer> fading = FadeOnlyLayer::create(&log);
    for (ProbeLayer* layer : {shrinking.get(), fading.get()}) {
        // Only the in-time is zeroed: the layer is fully shown at once, but still takes its normal
        // time to leave.
        layer->setAnimationTimeIn(0);
        scene->addLayer(layer);
        // Has to come before the removal, which starts the out-animation within the call.
        layer->setAnimationOutScaleValue(0.5f);
        layer->removeAppLayer();
    }
    // Halfway through the 0.25 s, the shrinking layer is between 1 and its target of 0.5, while
    // the fading one keeps scale 1.
    frametest::run(0.125f);
    EXPECT_LT(shrinking->getScale(), 1.0f);
    EXPECT_GT(shrinking->getScale(), 0.5f);
    EXPECT_FLOAT_EQ(fading->getScale(), 1.0f);
    EXPECT_LT(fading->getOpacity(), 255);
    frametest::run(0.2f);
    EXPECT_FLOAT_EQ(shrinking->getScale(), 0.5f);
    EXPECT_EQ(shrinking->getParent(), nullptr);
    EXPECT_EQ(fading->getParent(), nullptr);
}

TEST_F(AppLayerTest, RemovalDuringTheInAnimationCutsItShort) {
    engine::RefPtr<ProbeLayer> layer = ProbeLayer::create("a", &log);
    scene->addLayer(layer.get());
    frametest::run(0.2f);
    // Values reached in mid-animation, 0.2 s into 0.5 s. The fade-out must go on from them rather
    // than jump to full opacity or to 0 first.
    const uint8_t reached = layer->getOpacity();
    const float scaleReached = layer->getScale();
    ASSERT_GT(reached, 0);
    ASSERT_LT(reached, 255);

    layer->removeAppLayer();
    frametest::run(1.0f / 60.0f);
    // It fades out from where it had got to; the zoom stopped and shrinks now.
    EXPECT_LT(layer->getOpacity(), reached);
    EXPECT_GT(layer->getOpacity(), 0);
    EXPECT_LT(layer->getScale(), scaleReached);

    // Long enough for both animations to end, so a zero count for animateInDone shows that the
    // in-animation was dropped and not merely delayed.
    frametest::run(1.0f);
    EXPECT_EQ(layer->count("animateInDone"), 0);
    EXPECT_EQ(layer->count("layerDidAppear"), 0);
    EXPECT_EQ(layer->count("layerDidDisappear"), 1);
    EXPECT_EQ(layer->getParent(), nullptr);
    EXPECT_FALSE(layer->eventsActive());
}

TEST_F(AppLayerTest, NestedLayersFollowTheInputOfTheirHolder) {
    engine::RefPtr<ProbeLayer> outer = ProbeLayer::create("outer", &log);
    ProbeLayer* inner = ProbeLayer::create("inner", &log);
    ProbeLayer* innermost = ProbeLayer::create("innermost", &log);
    outer->addChild(inner);
    inner->addChild(innermost);
    // Being a child is not enough to follow the holder's input: each nested layer is also
    // registered as an active node. The switch then travels down the chain, from outer to inner to
    // innermost.
    outer->addActiveNode(inner);
    inner->addActiveNode(innermost);
    outer->addActiveNode(engine::Node::create());  // other kinds are left alone

    outer->setEventsActive(true);
    EXPECT_TRUE(inner->eventsActive());
    EXPECT_TRUE(innermost->eventsActive());
    outer->setEventsActive(false);
    EXPECT_FALSE(outer->eventsActive());
    EXPECT_FALSE(inner->eventsActive());
    EXPECT_FALSE(innermost->eventsActive());
    // A nested layer switched on its own does not switch its holder.
    inner->setEventsActive(true);
    EXPECT_FALSE(outer->eventsActive());
    EXPECT_TRUE(innermost->eventsActive());
}

// A table with no cells: enough to be paused and resumed.
class EmptyTable : public engine::TableViewDataSource {
public:
    long numberOfCellsInTableView(engine::TableView*) override { return 0; }
    // With zero cells there is no index to ask for, so null is enough here.
    engine::TableViewCell* tableCellAtIndex(engine::TableView*, long) override { return nullptr; }
};

TEST_F(AppLayerTest, InputSwitchReachesEveryKindOfActiveNode) {
    engine::RefPtr<ProbeLayer> layer = ProbeLayer::create("a", &log);
    // Declared after the layer's RefPtr and so destroyed before it. The table points to this
    // source, which is why the test removes the children before it ends.
    EmptyTable source;
    engine::Menu* menu = engine::Menu::create();
    engine::ScrollView* scroll = engine::ScrollView::create(engine::Size(100, 100));
    engine::TableView* table = engine::TableView::create(&source, engine::Size(100, 100));
    for (engine::Node* node : {static_cast<engine::Node*>(menu), static_cast<engine::Node*>(scroll),
                               static_cast<engine::Node*>(table)}) {
        layer->addChild(node);
        layer->addActiveNode(node);
    }
    layer->setAnimationTime(0);
    scene->addLayer(layer.get());
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    EXPECT_TRUE(menu->isEnabled());
    EXPECT_TRUE(scroll->isTouchEnabled());
    // Switching touches on does not turn swallowing on: it stays false in both states.
    EXPECT_FALSE(scroll->isSwallowTouches());
    // For a table the switch shows in the scheduler, as a paused or resumed target.
    EXPECT_FALSE(scheduler->isTargetPaused(table));

    layer->setEventsActive(false);
    EXPECT_FALSE(menu->isEnabled());
    EXPECT_FALSE(scroll->isTouchEnabled());
    EXPECT_FALSE(scroll->isSwallowTouches());
    EXPECT_TRUE(scheduler->isTargetPaused(table));

    layer->setEventsActive(true);
    EXPECT_TRUE(menu->isEnabled());
    EXPECT_TRUE(scroll->isTouchEnabled());
    EXPECT_FALSE(scheduler->isTargetPaused(table));
    layer->removeAllChildren();  // before the data source goes
}

TEST_F(AppLayerTest, EveryAppearanceAddsAScreenSizeListener) {
    engine::RefPtr<ProbeLayer> layer = ProbeLayer::create("a", &log);
    layer->setAnimationTime(0);
    scene->addLayer(layer.get());
    events()->dispatchCustomEvent(AppLayer::SCREEN_SIZE_CHANGED);
    EXPECT_EQ(layer->count("resetLayout"), 1);

    layer->layerDidAppear();  // appearing a second time
    events()->dispatchCustomEvent(AppLayer::SCREEN_SIZE_CHANGED);
    // The second appearance added a second listener without dropping the first, so one event now
    // calls resetLayout twice: 1 + 2 = 3.
    EXPECT_EQ(layer->count("resetLayout"), 3);

    events()->dispatchCustomEvent("SOME_OTHER_EVENT");
    EXPECT_EQ(layer->count("resetLayout"), 3);
}

TEST_F(AppLayerTest, BackKeyReachesOnKeyReleasedAndDiesWithTheLayer) {
    // A plain pointer on purpose: a RefPtr would keep the layer alive and the last part of the
    // test would prove nothing. The pointer must not be used after the step below.
    ProbeLayer* layer = ProbeLayer::create("a", &log);
    layer->setAnimationTime(0);
    scene->addLayer(layer);
    sendKey(engine::EventKeyboard::KEY_BACK, true);  // a press is not a release
    sendKey(engine::EventKeyboard::KEY_BACK, false);
    EXPECT_EQ(log.back(), "a.key6");
    EXPECT_EQ(layer->count("key6"), 1);

    layer->removeAppLayer();
    engine::Director::getInstance()->step(1.0f / 60.0f);  // drains the pool: the layer is freed
    log.clear();
    sendKey(engine::EventKeyboard::KEY_BACK, false);  // must not reach the freed layer
    EXPECT_TRUE(log.empty());
}

TEST_F(AppLayerTest, ReplaceLetsTheOldPageGoOutWhileTheNewOneComesIn) {
    engine::RefPtr<ProbeLayer> oldPage = ProbeLayer::create("old", &log);
    engine::RefPtr<ProbeLayer> newPage = ProbeLayer::create("new", &log);
    // The old page appears at once but keeps its out-animation; the new page keeps both of its
    // animations.
    oldPage->setAnimationTimeIn(0);
    scene->addLayer(oldPage.get());
    log.clear();

    oldPage->replaceAppLayer(newPage.get());
    // The old page starts to leave before the new one starts to appear, and until it has faded out
    // both are children of the scene.
    EXPECT_EQ(log, (Log{"old.deactivateEvents", "old.layerWillDisappear", "old.animateOut",
                        "new.layerWillAppear", "new.deactivateEvents", "new.animateIn"}));
    EXPECT_EQ(scene->getChildrenCount(), 2u);

    frametest::run(0.3f);  // the old page's 0.25 s are over, the new one's 0.5 s are not
    EXPECT_EQ(oldPage->getParent(), nullptr);
    EXPECT_EQ(newPage->count("layerDidAppear"), 0);
    // 0.3 + 0.25 = 0.55 s, past the new page's 0.5 s.
    frametest::run(0.25f);
    EXPECT_EQ(newPage->count("layerDidAppear"), 1);
    EXPECT_TRUE(newPage->eventsActive());
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

TEST_F(AppLayerTest, ReplaceWithoutAnimationsSurvivesTheOldLayerBeingFreed) {
    ProbeLayer* oldPage = ProbeLayer::create("old", &log);
    oldPage->setAnimationTime(0);
    scene->addLayer(oldPage);
    engine::Director::getInstance()->step(1.0f / 60.0f);  // only the scene holds the old page now
    // Created after the step, because draining the pool would free a new layer that nothing holds
    // yet.
    ProbeLayer* newPage = ProbeLayer::create("new", &log);
    newPage->setAnimationTime(0);
    // With no animation the old page is detached, and so freed, during its own method call. From
    // here on oldPage dangles, and the checks go through the scene and the new page.
    oldPage->replaceAppLayer(newPage);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(scene->getLayerWithName("new"), newPage);
    EXPECT_TRUE(newPage->eventsActive());
}

TEST_F(AppLayerTest, SceneRemovalKeepsTheInputOnWhileAnimatingOut) {
    engine::RefPtr<ProbeLayer> layer = ProbeLayer::create("a", &log);
    layer->setAnimationTimeIn(0);
    scene->addLayer(layer.get());
    // Unlike the layer's own removeAppLayer, the scene's version does not switch input off first,
    // so the layer takes events until it is gone.
    scene->removeAppLayer(layer.get());
    EXPECT_TRUE(layer->eventsActive());
    EXPECT_EQ(layer->getParent(), scene);
    frametest::run(0.3f);
    EXPECT_EQ(layer->getParent(), nullptr);
}

}  // namespace
