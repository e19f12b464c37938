// Director with a real view: pause keeps drawing, stopped animation does nothing, the visible
// size comes from the view, and colour layers land on the expected pixels of the software
// backend.
#include <gtest/gtest.h>

#include <algorithm>

#include "Probe.h"
#include "engine/actions/MoveBy.h"
#include "engine/core/View.h"
#include "engine/render/Renderer.h"
#include "engine/scene/LayerColor.h"

using namespace engine;
using probe::EngineTest;
using probe::Log;
using probe::ProbeNode;

class DirectorTest : public EngineTest {};

TEST_F(DirectorTest, PauseStopsLogicButKeepsDrawingAndStoppedAnimationDoesNeither) {
    RefPtr<View> view = View::create("director", Size(960, 640), BackendKind::Null);
    ASSERT_TRUE(view);
    director->setView(view.get());
    auto* node = ProbeNode::create("n", &log);
    scene->addChild(node);
    node->scheduleUpdate();
    node->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    log.clear();

    run(1);
    EXPECT_EQ(log, (Log{"n.update", "n.draw"}));
    log.clear();

    director->pause();
    run(5);
    EXPECT_EQ(log, (Log(5, "n.draw")));
    log.clear();
    EXPECT_NEAR(node->getPositionX(), 1.0f, 1e-3f);
    director->resume();

    director->stopAnimation();
    const uint64_t frames = director->getTotalFrames();
    run(5);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(director->getTotalFrames(), frames);
    director->startAnimation();
    run(1);
    EXPECT_EQ(log, (Log{"n.update", "n.draw"}));
    EXPECT_NEAR(node->getPositionX(), 2.0f, 1e-3f);
}

TEST_F(DirectorTest, VisibleSizeAndLayersFollowTheView) {
    RefPtr<View> view = View::create("director", Size(1136, 640), BackendKind::Null);
    ASSERT_TRUE(view);
    view->setDesignResolutionSize(960, 640, ResolutionPolicy::FixedHeight);
    director->setView(view.get());
    EXPECT_EQ(director->getVisibleSize(), Size(1136, 640));
    EXPECT_EQ(director->getWinSize(), view->getDesignResolutionSize());
    EXPECT_EQ(Layer::create()->getContentSize(), Size(1136, 640));
}

TEST_F(DirectorTest, ColourLayersDrawTheirRectWithOpacityAndTransform) {
    RefPtr<View> view = View::create("pixels", Size(64, 48), BackendKind::Software);
    ASSERT_TRUE(view) << "no software backend";
    view->setDesignResolutionSize(64, 48, ResolutionPolicy::ExactFit);
    director->setView(view.get());
    director->setClearColor(Color4F(0, 0, 0, 1));

    scene->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 32, 48));
    // Half-transparent blue over the red half's right part and the black background.
    LayerColor* blue = LayerColor::create(Color4B(0, 0, 255, 255), 16, 48);
    blue->setPosition(24, 0);
    blue->setOpacity(128);
    scene->addChild(blue);
    // A 20 × 10 green layer turned 90° about its centre (50, 15): it covers x 45-55, y 5-25.
    LayerColor* green = LayerColor::create(Color4B(0, 255, 0, 255), 20, 10);
    green->setPosition(40, 10);
    green->setRotation(90);
    scene->addChild(green, 1);
    // An invisible layer and a transparent one draw nothing.
    LayerColor* hidden = LayerColor::create(Color4B(255, 255, 255, 255), 64, 48);
    hidden->setVisible(false);
    scene->addChild(hidden, 2);
    scene->addChild(LayerColor::create(Color4B(255, 255, 255, 0), 64, 48), 3);

    director->step(1.0f / 60.0f);
    Renderer* renderer = director->getRenderer();
    auto pixelAt = [&](float x, float y) {  // design point to the pixel holding it
        Color4B c;
        EXPECT_TRUE(renderer->readPixel(static_cast<int>(x), static_cast<int>(48.0f - y), &c));
        return c;
    };
    auto near = [](Color4B a, Color4B b) {
        const int tolerance = 4;
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance;
    };
    EXPECT_TRUE(near(pixelAt(10.5f, 24.5f), Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(near(pixelAt(28.5f, 24.5f), Color4B(127, 0, 128, 255)));
    EXPECT_TRUE(near(pixelAt(36.5f, 40.5f), Color4B(0, 0, 128, 255)));
    EXPECT_TRUE(near(pixelAt(50.5f, 22.5f), Color4B(0, 255, 0, 255)));  // only there when turned
    EXPECT_TRUE(near(pixelAt(42.5f, 15.5f), Color4B(0, 0, 0, 255)));    // only there when not
    EXPECT_TRUE(near(pixelAt(60.5f, 2.5f), Color4B(0, 0, 0, 255)));
}
