/*
 * Exercises the application delegate on null-backend views: launching, resizing, going to the
 * background and back, and restoring the stored window. The fixture's launch() makes a fresh
 * director and then hands the delegate a factory for a ProbeLayer, whose calls land in the
 * fixture's log. Later callbacks are sent through new GameApplication objects, so what they act on
 * is found through singletons such as the director and the scene. Tests that launch more than once
 * call TearDown() by hand between launches. One test instead goes through the engine's own run
 * loop, and the last one checks the key-value store.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "FrameTestSupport.h"
#include "data/AppData.h"
#include "engine/audio/AudioEngine.h"
#include "engine/config.h"
#include "engine/events/EventDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/InputInjector.h"
#include "frame/GameApplication.h"
#include "services/AppSound.h"
#include "world/GameContext.h"

using frametest::freshDirector;
using frametest::ProbeLayer;
using orv::AppScene;

namespace {

using Log = std::vector<std::string>;

class GameApplicationTest : public ::testing::Test {
protected:
    // Runs while `log` still exists, because the probe layers write to it through a raw pointer.
    // It must also cope with being run twice in a row: the looping tests call it by hand and gtest
    // calls it once more at the end.
    void TearDown() override {
        AppScene::destroyAppScene();
        engine::Director::destroyInstance();
    }
    /// Launches the game on a null view of `width` x `height` pixels with a probe first layer.
    void launch(float width, float height) {
        // ASSERT macros return from the enclosing function without a value, so launch() has to
        // stay void.
        ASSERT_NE(freshDirector(width, height), nullptr);
        // The application object lives only until launch() returns, while the scene and the
        // director stay. The factory sets `first` when the delegate calls it, so `first` changes
        // with each launch.
        GameApplication app([this] {
            ProbeLayer* layer = ProbeLayer::create("first", &log);
            first = layer;
            return layer;
        });
        app.initGLContextAttrs();
        ASSERT_TRUE(app.applicationDidFinishLaunching());
    }
    // Entries carry the layer's name as a prefix, so several probes can share one log. TearDown()
    // does not clear it: after repeated launches in one test, the counts of layers with the same
    // name add up.
    Log log;
    ProbeLayer* first = nullptr;  // not owned: the scene keeps it
};

TEST_F(GameApplicationTest, LaunchBuildsTheSceneAndShowsTheFirstLayer) {
    launch(1136, 640);
    engine::Director* director = engine::Director::getInstance();
    AppScene* scene = AppScene::getInstance();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(director->getRunningScene(), scene);
    // freshDirector() has already set this path. Comparing the whole list shows that launching
    // leaves exactly one entry and does not append a second.
    EXPECT_EQ(engine::FileUtils::getInstance()->getSearchPaths(), std::vector<std::string>{"2.0"});
    EXPECT_FLOAT_EQ(director->getContentScaleFactor(), 1.0f);
    EXPECT_FLOAT_EQ(scene->getDesignResolutionMobile().width, 960.0f);
    EXPECT_FLOAT_EQ(scene->getDesignResolutionTablet().height, 1536.0f);
    EXPECT_FLOAT_EQ(scene->getDesignRatio().width, 960.0f);
    EXPECT_FLOAT_EQ(scene->getHdRatio(), 2.4f);

    engine::GLContextAttrs attrs = engine::View::getGLContextAttrs();
    // The sum is checked, not the split: 8 + 8 + 8 + 8 passes, and so would another division of 32
    // bits.
    EXPECT_EQ(attrs.redBits + attrs.greenBits + attrs.blueBits + attrs.alphaBits, 32);
    EXPECT_EQ(attrs.depthBits, 24);
    EXPECT_EQ(attrs.stencilBits, 8);
    EXPECT_EQ(attrs.multisamplingCount, 0);

    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getParent(), scene);
    // This call is due during the launch itself, before a single frame is stepped. layerDidAppear
    // comes later, within the 36 frames that run(0.6f) steps.
    EXPECT_EQ(first->count("layerWillAppear"), 1);
    frametest::run(0.6f);
    EXPECT_EQ(first->count("layerDidAppear"), 1);
}

TEST_F(GameApplicationTest, DesignResolutionFollowsTheFrameShape) {
    struct Case {
        float frameWidth, frameHeight;
        float designWidth, designHeight;
        engine::ResolutionPolicy policy;
        float visibleWidth, visibleHeight;
    };
    // With a fixed height the visible width is 640 * frame width / frame height, so 2048 x 1536
    // gives 853.333. With a fixed width the visible height is 640 * frame height / frame width, so
    // 800 x 800 gives 640. The square frame counts as upright here.
    const Case cases[] = {
        {960, 640, 960, 640, engine::ResolutionPolicy::FixedHeight, 960, 640},
        {1136, 640, 960, 640, engine::ResolutionPolicy::FixedHeight, 1136, 640},
        {2048, 1536, 960, 640, engine::ResolutionPolicy::FixedHeight, 853.333f, 640},
        {640, 960, 640, 960, engine::ResolutionPolicy::FixedWidth, 640, 960},
        {800, 800, 640, 960, engine::ResolutionPolicy::FixedWidth, 640, 640},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frameWidth << "x" << c.frameHeight);
        launch(c.frameWidth, c.frameHeight);
        engine::View* view = engine::Director::getInstance()->getView();
        EXPECT_EQ(view->getResolutionPolicy(), c.policy);
        // The fixed axis keeps its design length; the other one follows the frame.
        if (c.policy == engine::ResolutionPolicy::FixedHeight)
            EXPECT_FLOAT_EQ(view->getDesignResolutionSize().height, c.designHeight);
        else
            EXPECT_FLOAT_EQ(view->getDesignResolutionSize().width, c.designWidth);
        AppScene::Margin m = AppScene::getInstance()->getMargin();
        EXPECT_NEAR(m.width, c.visibleWidth, 0.01f);
        EXPECT_NEAR(m.height, c.visibleHeight, 0.01f);
        // The right edge lies 50 points inside the visible width: 1086 for the 1136 x 640 frame.
        EXPECT_NEAR(m.rightEdge, c.visibleWidth - 50.0f, 0.01f);
        // Expected for the upright frames as well, so this flag does not tell the shape of the
        // frame.
        EXPECT_TRUE(AppScene::getInstance()->isLandscape());
        // Each case needs its own scene and director, so the current ones go before the next
        // launch.
        TearDown();
    }
}

TEST_F(GameApplicationTest, BackgroundAndForegroundWithoutAGame) {
    launch(960, 640);
    // The root has to change after launch(), which points it at the frame fixtures, and before the
    // sound object is made anew, so that the new one finds its music.
    engine::FileUtils::getInstance()->setAssetRoot(TARMIVA_FIXTURES_DIR
                                                   "/game/services");  // has the music
    orv::AppSound::destroyAppSound();
    orv::AppSound* sound = orv::AppSound::createAppSound();
    ASSERT_NE(sound->getMusicId(), -1) << "the fixture music did not start";
    // Kept to tell resuming from restarting: the same id after the return to the foreground means
    // the same track went on.
    const int track = sound->getMusicId();
    GameApplication app;
    engine::Director* director = engine::Director::getInstance();

    app.applicationDidEnterBackground();
    EXPECT_FALSE(director->isAnimating());
    EXPECT_TRUE(director->isPaused());
    EXPECT_EQ(sound->getMusicState(), orv::AppSound::MUSIC_PAUSED);

    app.applicationWillEnterForeground();
    EXPECT_TRUE(director->isAnimating());
    EXPECT_FALSE(director->isPaused());
    EXPECT_EQ(sound->getMusicState(), orv::AppSound::MUSIC_ON);
    EXPECT_EQ(sound->getMusicId(), track);
    // TearDown() does not touch the audio engine, so the music is stopped here.
    engine::AudioEngine::stopAll();
}

// A running game that notes whether the director was already paused when it was paused.
class PauseProbeGame : public GameContext {
public:
    // Does not call the base version; it just records the director's state at the moment of the
    // call. The entry reads "before pause" if the game is told before the director stops.
    void pauseGame() override {
        order.push_back(engine::Director::getInstance()->isPaused() ? "after pause"
                                                                    : "before pause");
    }
    // One entry per call, so comparing the whole vector also proves that the game was paused
    // exactly once.
    std::vector<std::string> order;
};

TEST_F(GameApplicationTest, BackgroundPausesTheRunningGameFirst) {
    launch(960, 640);
    GameApplication().applicationDidEnterBackground();  // no game: nothing to pause
    GameApplication().applicationWillEnterForeground();
    {
        // The game is not handed to the application: constructing it is enough for it to be found.
        // The inner block ends its life early, so that the check below can see that the current
        // game is cleared again.
        PauseProbeGame game;
        GameApplication().applicationDidEnterBackground();
        EXPECT_EQ(game.order, std::vector<std::string>{"before pause"});
        GameApplication().applicationWillEnterForeground();
    }
    EXPECT_EQ(AppData::getInstance()->currentGame, nullptr);
}

// Records the visible width the scene's margins show when the layer lays itself out.
class LayoutProbe : public ProbeLayer {
public:
    // The inherited create() would build a plain ProbeLayer, so this class needs its own.
    static LayoutProbe* create(const std::string& name, Log* log) {
        LayoutProbe* layer = engine::createAutoreleased<LayoutProbe>();
        layer->setName(name);
        layer->setLog(log);
        return layer;
    }
    // Reads the margins during the call, not afterwards. A layer told to lay out before the
    // margins were updated would therefore keep the old width.
    void resetLayout() override {
        ProbeLayer::resetLayout();
        widthSeen = AppScene::getInstance()->getMargin().width;
    }
    float widthSeen = 0.0f;

private:
    // Friendship is not inherited, so the engine's factory needs its own grant to reach this
    // private constructor.
    template <typename T, typename... A>
    friend T* engine::createAutoreleased(A&&...);
    LayoutProbe() = default;
};

TEST_F(GameApplicationTest, WindowResizeLaysOutEveryShownLayerAgainstTheNewMargins) {
    launch(960, 640);
    frametest::run(0.6f);  // the first layer is shown
    LayoutProbe* covered = LayoutProbe::create("covered", &log);
    LayoutProbe* overlay = LayoutProbe::create("overlay", &log);
    for (LayoutProbe* layer : {covered, overlay}) {
        // Set before addLayer(), since no frames are stepped after this point for an animation to
        // play in.
        layer->setAnimationTime(0);
        AppScene::getInstance()->addLayer(layer);
    }
    covered->setEventsActive(false);  // covered layers lay themselves out too

    // What the application does on a window resize: the new frame size on the view, the
    // delegate, then the event.
    engine::View* view = engine::Director::getInstance()->getView();
    // The order matters. The delegate works out the margins from the view's new frame, and the
    // event then makes the layers read them; sent earlier, it would show them the old 960.
    view->setFrameSize(1280, 640);
    GameApplication().applicationScreenSizeChanged(1280, 640);
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        orv::AppLayer::SCREEN_SIZE_CHANGED);

    for (LayoutProbe* layer : {covered, overlay}) {
        EXPECT_EQ(layer->count("resetLayout"), 1);
        EXPECT_FLOAT_EQ(layer->widthSeen, 1280.0f);
    }
    // A total of one also means that neither the launch nor adding the two layers over it called
    // resetLayout().
    EXPECT_EQ(first->count("resetLayout"), 1);
    AppScene::Margin m = AppScene::getInstance()->getMargin();
    EXPECT_FLOAT_EQ(m.rightEdge, 1230.0f);
    EXPECT_FLOAT_EQ(m.center.x, 640.0f);
    EXPECT_FLOAT_EQ(view->getDesignResolutionSize().height, 640.0f);
}

// A window turned upright and back while a menu shows: the menus lay out as a launch in each
// shape does (upright: 640 points wide; landscape: 640 high), whatever shape they began in.
TEST_F(GameApplicationTest, AResizeGivesTheMenusTheDesignOfTheNewShape) {
    struct Window {
        float width, height;
    };
    const Window launches[] = {{1136, 640}, {640, 960}};
    const Window resizes[] = {{640, 960}, {1136, 640}, {720, 1280}, {800, 600}};
    for (const Window start : launches) {
        SCOPED_TRACE(testing::Message() << "launched at " << start.width << "x" << start.height);
        for (const Window w : resizes) {
            SCOPED_TRACE(testing::Message() << "resized to " << w.width << "x" << w.height);
            // The reference: a launch straight into the target size. Policy and margins are copied
            // out, because TearDown() destroys the scene they come from before the second launch.
            launch(w.width, w.height);
            engine::View* view = engine::Director::getInstance()->getView();
            const engine::ResolutionPolicy policy = view->getResolutionPolicy();
            const AppScene::Margin launched = AppScene::getInstance()->getMargin();
            TearDown();

            launch(start.width, start.height);
            // The earlier pointer belonged to the director that was just destroyed, so the view is
            // fetched again.
            view = engine::Director::getInstance()->getView();
            view->setFrameSize(w.width, w.height);
            // No resize event follows: the policy and the margins must be right from the
            // delegate's call alone.
            GameApplication().applicationScreenSizeChanged(static_cast<int>(w.width),
                                                           static_cast<int>(w.height));
            EXPECT_EQ(view->getResolutionPolicy(), policy);
            const AppScene::Margin m = AppScene::getInstance()->getMargin();
            EXPECT_NEAR(m.width, launched.width, 0.01f);
            EXPECT_NEAR(m.height, launched.height, 0.01f);
            EXPECT_NEAR(m.rightEdge, launched.rightEdge, 0.01f);
            // The upright design is 640 points across, the landscape one 640 high.
            EXPECT_FLOAT_EQ(w.width > w.height ? m.height : m.width, 640.0f);
            TearDown();
        }
    }
}

}  // namespace

namespace {

// The whole road through the engine's application: the launch, the first layer's lifecycle
// on the running scene, and a back key pushed as a real event.
TEST_F(GameApplicationTest, RealRunShowsTheFirstLayerWhichHearsTheBackKey) {
    ASSERT_NE(freshDirector(), nullptr);
    engine::Director::destroyInstance();  // the application makes its own view
    GameApplication app([this] {
        ProbeLayer* layer = ProbeLayer::create("first", &log);
        // By 0.75 s the layer has appeared, and with 60 frames of 1/60 s about 15 remain for the
        // key to arrive before the run ends.
        layer->scheduleOnce([](float) { engine::InputInjector::backKey(); }, 0.75f, "back");
        return layer;
    });
    engine::ApplicationOptions options;
    options.backend = engine::BackendKind::Null;
    options.fixedDt = 1.0f / 60.0f;
    options.maxFrames = 60;
    options.title = GameApplication::WINDOW_TITLE;
    EXPECT_EQ(engine::Application::getInstance()->run(app, options), 0);

    // Gives the position of the first matching entry, or log.size() if there is none. The two
    // assertions below rule out the missing case, which would otherwise pass for a very late
    // entry.
    auto at = [this](const std::string& entry) {
        return std::find(log.begin(), log.end(), entry) - log.begin();
    };
    ASSERT_LT(at("first.layerDidAppear"), static_cast<long>(log.size()));
    ASSERT_LT(at("first.key6"), static_cast<long>(log.size())) << "the back key did not arrive";
    EXPECT_LT(at("first.layerWillAppear"), at("first.layerDidAppear"));
    EXPECT_LT(at("first.layerDidAppear"), at("first.key6"));
    EXPECT_EQ(engine::FileUtils::getInstance()->getSearchPaths(), std::vector<std::string>{"2.0"});
}

}  // namespace

namespace {

// The window's size and full-screen state go to the store and come back on the next run; a
// size no window can have (a broken or hand-edited store) leaves the default window.
TEST_F(GameApplicationTest, TheWindowOpensAsTheLastOneClosed) {
    ASSERT_NE(freshDirector(), nullptr);
    GameApplication app;
    engine::UserDefault* store = engine::UserDefault::getInstance();
    const engine::Size standard(engine::config::kDefaultWindowWidth,
                                engine::config::kDefaultWindowHeight);
    {
        engine::ApplicationOptions options;  // nothing stored yet
        GameApplication::applyStoredWindow(options);
        EXPECT_EQ(options.windowSize, standard);
        EXPECT_FALSE(options.fullscreen);
    }
    app.applicationWindowChanged(1000, 750, true);
    // Dropping the instance forces the values to come from the file, not from memory. It also
    // leaves `store` dangling, which is why the loop below fetches it again.
    engine::UserDefault::destroyInstance();  // the next run reads the file
    {
        engine::ApplicationOptions options;
        GameApplication::applyStoredWindow(options);
        EXPECT_EQ(options.windowSize, engine::Size(1000, 750));
        EXPECT_TRUE(options.fullscreen);
    }
    struct Case {
        int width, height;
        bool kept;
    };
    // 480 x 320 is the smallest size accepted, both limits included, and 16384 is still accepted
    // as a width while 20000 is not. One bad side rejects the pair: 479 x 600 gives the whole
    // default size, not a default width with height 600.
    for (const Case c : {Case{480, 320, true}, Case{479, 600, false}, Case{800, 319, false},
                         Case{16384, 9000, true}, Case{20000, 600, false}, Case{-5, -5, false}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        store = engine::UserDefault::getInstance();
        store->setIntegerForKey(GameApplication::WINDOW_WIDTH_KEY, c.width);
        store->setIntegerForKey(GameApplication::WINDOW_HEIGHT_KEY, c.height);
        engine::ApplicationOptions options;
        GameApplication::applyStoredWindow(options);
        EXPECT_EQ(options.windowSize,
                  c.kept ? engine::Size(static_cast<float>(c.width), static_cast<float>(c.height))
                         : standard);
    }
}

}  // namespace
