// The application's run loop and SDL pump, driven by real SDL events pushed onto SDL's queue,
// headless; the device language; the desktop host activity.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/core/View.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/Application.h"
#include "engine/platform/HostActivity.h"
#include "engine/platform/InputInjector.h"
#include "engine/scene/FontCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

/// A delegate that runs `launch` when the launch finishes and records the lifecycle calls.
class ProbeDelegate : public ApplicationDelegate {
public:
    std::function<void()> launch;
    std::vector<std::string> calls;

    void initGLContextAttrs() override { calls.push_back("attrs"); }
    bool applicationDidFinishLaunching() override {
        calls.push_back(Director::getInstance()->getView() ? "launch with view"
                                                           : "launch without view");
        if (launch) launch();
        return true;
    }
    void applicationDidEnterBackground() override { calls.push_back("background"); }
    void applicationWillEnterForeground() override { calls.push_back("foreground"); }
    void applicationScreenSizeChanged(int w, int h) override {
        calls.push_back("size " + std::to_string(w) + "x" + std::to_string(h));
    }
    /// Records the run's exit code and makes it `exitCode + terminateAdds` for the process.
    int applicationWillTerminate(int exitCode) override {
        calls.push_back("end " + std::to_string(exitCode) + " after frame " +
                        std::to_string(Application::getInstance()->getFrameCount()));
        return exitCode + terminateAdds;
    }
    int terminateAdds = 0;
};

void push(const SDL_Event& e) {
    SDL_Event copy = e;
    ASSERT_EQ(SDL_PushEvent(&copy), 1) << SDL_GetError();
}

SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = 0;
    return e;
}

SDL_Event mouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = 0;
    return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    return e;
}

SDL_Event window(Uint8 event, int w = 0, int h = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.data1 = w;
    e.window.data2 = h;
    return e;
}

class ApplicationTest : public ::testing::Test {
protected:
    void TearDown() override { Application::shutdown(); }

    /// Records every touch phase as "<phase><id>@(x,y)" in design points.
    void listenToTouches() {
        auto* l = EventListenerTouchAllAtOnce::create();
        auto rec = [this](const char* phase) {
            return [this, phase](const std::vector<Touch*>& touches, Event*) {
                for (Touch* t : touches) {
                    char buf[64];
                    std::snprintf(buf, sizeof buf, "%s%d@(%g,%g)", phase, t->getID(),
                                  t->getLocation().x, t->getLocation().y);
                    touches_.push_back(buf);
                }
            };
        };
        l->onTouchesBegan = rec("B");
        l->onTouchesMoved = rec("M");
        l->onTouchesEnded = rec("E");
        l->onTouchesCancelled = rec("C");
        Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(l, 1);
    }

    /// A 1136 × 640 frame with a 568 × 320 fixed-height design: two pixels per point.
    void runScene() {
        View* view = Director::getInstance()->getView();
        view->setDesignResolutionSize(568, 320, ResolutionPolicy::FixedHeight);
        Director::getInstance()->runWithScene(Scene::create());
    }

    std::vector<std::string> touches_;
};

TEST_F(ApplicationTest, PushedMouseAndFingerEventsArriveAsTouchesInDesignPoints) {
    ProbeDelegate delegate;
    delegate.launch = [&] {
        runScene();
        listenToTouches();
        push(mouseMotion(10, 10));                                       // not pressed: no touch
        push(mouseButton(SDL_MOUSEBUTTONDOWN, 200, 100));                // touch 0 begins
        push(mouseButton(SDL_MOUSEBUTTONDOWN, 0, 0, SDL_BUTTON_RIGHT));  // other buttons: nothing
        push(mouseMotion(220, 140));                                     // drag
        push(finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f));                    // a finger: touch 1
        push(finger(SDL_FINGERDOWN, 99, 0.25f, 0.0f));                   // another: touch 2
        push(finger(SDL_FINGERMOTION, 77, 0.75f, 0.5f));
        push(finger(SDL_FINGERUP, 77, 0.75f, 1.0f));
        push(mouseButton(SDL_MOUSEBUTTONUP, 240, 160));
        push(finger(SDL_FINGERUP, 99, 0.25f, 0.0f));
        push(finger(SDL_FINGERUP, 12345, 0.0f, 0.0f));  // never went down: ignored
        push(mouseMotion(1, 1));                        // released: no touch
    };
    ApplicationOptions options;
    options.backend = BackendKind::Null;
    options.maxFrames = 3;
    EXPECT_EQ(Application::getInstance()->run(delegate, options), 0);
    EXPECT_EQ(Application::getInstance()->getFrameCount(), 3);
    EXPECT_EQ(touches_, (std::vector<std::string>{"B0@(100,270)", "M0@(110,250)", "B1@(284,160)",
                                                  "B2@(142,320)", "M1@(426,160)", "E1@(426,0)",
                                                  "E0@(120,240)", "E2@(142,320)"}));
    EXPECT_EQ(delegate.calls,
              (std::vector<std::string>{"attrs", "launch with view", "end 0 after frame 3"}));
}

TEST_F(ApplicationTest, InjectedInputTakesThePumpsRoad) {
    ProbeDelegate delegate;
    std::vector<int> keys;
    delegate.launch = [&] {
        runScene();
        listenToTouches();
        auto* l = EventListenerKeyboard::create();
        l->onKeyReleased = [&](int code, Event*) { keys.push_back(code); };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(l, 1);
        EXPECT_TRUE(InputInjector::touchBegan(0, Vec2(100, 50)));
        EXPECT_TRUE(InputInjector::touchMoved(0, Vec2(150.5f, 60)));
        EXPECT_TRUE(InputInjector::touchBegan(9, Vec2(200, 100)));
        EXPECT_TRUE(InputInjector::touchEnded(9, Vec2(210, 110)));
        EXPECT_TRUE(InputInjector::touchEnded(0, Vec2(160, 70)));
        EXPECT_TRUE(InputInjector::backKey());
        EXPECT_TRUE(InputInjector::quit());
    };
    ApplicationOptions options;
    options.backend = BackendKind::Null;
    options.maxFrames = 10;
    EXPECT_EQ(Application::getInstance()->run(delegate, options), 0);
    EXPECT_EQ(touches_, (std::vector<std::string>{"B0@(100,50)", "M0@(150.5,60)", "B1@(200,100)",
                                                  "E1@(210,110)", "E0@(160,70)"}));
    EXPECT_EQ(keys, std::vector<int>{6});
    Application::shutdown();
    EXPECT_FALSE(InputInjector::touchBegan(0, Vec2(1, 1))) << "no view, no SDL: nothing to push to";
}

TEST_F(ApplicationTest, LostReleasesAndTheBackgroundCancelTouches) {
    ProbeDelegate delegate;
    delegate.launch = [&] {
        runScene();
        listenToTouches();
        push(mouseButton(SDL_MOUSEBUTTONDOWN, 0, 0));
        push(mouseButton(SDL_MOUSEBUTTONDOWN, 2, 0));  // the release of the first was lost
        push(finger(SDL_FINGERDOWN, 5, 0.0f, 0.0f));
        push(window(SDL_WINDOWEVENT_FOCUS_LOST));   // cancels both
        push(finger(SDL_FINGERUP, 5, 0.0f, 0.0f));  // ends nothing now
        push(mouseButton(SDL_MOUSEBUTTONUP, 2, 0));
        push(window(SDL_WINDOWEVENT_FOCUS_GAINED));
        push(mouseButton(SDL_MOUSEBUTTONDOWN, 4, 0));
        push(mouseButton(SDL_MOUSEBUTTONUP, 4, 0));
    };
    ApplicationOptions options;
    options.backend = BackendKind::Null;
    options.maxFrames = 2;
    EXPECT_EQ(Application::getInstance()->run(delegate, options), 0);
    EXPECT_EQ(touches_,
              (std::vector<std::string>{"B0@(0,320)", "C0@(0,320)", "B0@(1,320)", "B1@(0,320)",
                                        "C0@(1,320)", "C1@(0,320)", "B0@(2,320)", "E0@(2,320)"}));
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"attrs", "launch with view", "background",
                                                        "foreground", "end 0 after frame 2"}));
}

TEST_F(ApplicationTest, BackKeyResizeBackgroundAndQuit) {
    ProbeDelegate delegate;
    std::vector<std::string> keys;
    int sizeEvents = 0;
    delegate.launch = [&] {
        runScene();
        auto* l = EventListenerKeyboard::create();
        l->onKeyPressed = [&](int code, Event*) { keys.push_back("down " + std::to_string(code)); };
        l->onKeyReleased = [&](int code, Event*) { keys.push_back("up " + std::to_string(code)); };
        EventDispatcher* d = Director::getInstance()->getEventDispatcher();
        d->addEventListenerWithFixedPriority(l, 1);
        d->addCustomEventListener("SCREEN_SIZE_CHANGED", [&](EventCustom*) { ++sizeEvents; });
        push(key(SDL_KEYDOWN, SDLK_ESCAPE));
        push(key(SDL_KEYUP, SDLK_ESCAPE));
        push(key(SDL_KEYUP, SDLK_AC_BACK));
        push(window(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 600));
        push(window(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 600));  // no change: no second call
        push(window(SDL_WINDOWEVENT_FOCUS_LOST));
        push(window(SDL_WINDOWEVENT_MINIMIZED));  // already in the background
        push(window(SDL_WINDOWEVENT_RESTORED));
        push(window(SDL_WINDOWEVENT_FOCUS_GAINED));  // already in the foreground
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        push(quit);
    };
    ApplicationOptions options;
    options.backend = BackendKind::Null;
    options.maxFrames = 100;
    EXPECT_EQ(Application::getInstance()->run(delegate, options), 0);
    EXPECT_EQ(Application::getInstance()->getFrameCount(), 0)
        << "SDL_QUIT ends the loop before the first frame";
    EXPECT_EQ(keys, (std::vector<std::string>{"down 6", "up 6", "up 6"}));
    EXPECT_EQ(delegate.calls,
              (std::vector<std::string>{"attrs", "launch with view", "size 800x600", "background",
                                        "foreground", "end 0 after frame 0"}));
    EXPECT_EQ(sizeEvents, 1);
    EXPECT_EQ(Director::getInstance()->getView()->getFrameSize(), Size(800, 600));
}

/// Plays its own input in place of the user's: before each step it hands in the events of
/// that step and gives the step's time; it keeps what the user sent it meanwhile.
class ScriptedPlayer : public InputPlayer {
public:
    std::vector<int> steps;                      // steps of each frame (then 1 a frame)
    std::vector<std::vector<InputEvent>> input;  // handed in before step 0, 1, ...
    std::vector<float> times;                    // the steps' times
    std::vector<InputEvent> user;

    int stepsThisFrame() override { return frame < steps.size() ? steps[frame++] : 1; }
    float beginStep(Application& app) override {
        if (step < input.size())
            for (const InputEvent& event : input[step]) app.dispatchInput(event);
        const float dt = step < times.size() ? times[step] : 0.0f;
        ++step;
        return dt;
    }
    void userInput(const InputEvent& event) override { user.push_back(event); }

private:
    std::size_t frame = 0;
    std::size_t step = 0;
};

/// Counts how often the scene is drawn.
class DrawCounter : public Node {
public:
    int draws = 0;
    void draw(Renderer*, const AffineTransform&, uint32_t) override { ++draws; }
};

InputEvent inputEvent(InputEvent::Kind kind, int code, Vec2 point = Vec2()) {
    InputEvent event;
    event.kind = kind;
    event.code = code;
    event.point = point;
    return event;
}

TEST_F(ApplicationTest, AnInputPlayerPlaysItsOwnStepsWhileTheUsersInputGoesToItAlone) {
    using Kind = InputEvent::Kind;
    ProbeDelegate delegate;
    ScriptedPlayer player;
    // Frame 2: three steps, the player's touch 5 down before the first and up before the
    // second; frame 3: held; frame 4: the player is taken off during the first step of two.
    player.steps = {3, 0, 2};
    player.input = {{inputEvent(Kind::TouchBegan, 5, Vec2(10, 20))},
                    {inputEvent(Kind::TouchEnded, 5, Vec2(12, 20))}};
    player.times = {0.01f, 0.02f, 0.03f, 0.04f};
    std::vector<float> stepTimes;
    std::vector<int> drawsAtStep;
    std::vector<std::string> recorded;
    RefPtr<DrawCounter> counter;
    int recorder = 0;
    delegate.launch = [&] {
        runScene();
        listenToTouches();
        counter = createAutoreleased<DrawCounter>();
        Director::getInstance()->getRunningScene()->addChild(counter.get());
        recorder = Application::getInstance()->addInputRecorder([&](const InputEvent& e) {
            recorded.push_back(std::to_string(static_cast<int>(e.kind)) + "@" +
                               std::to_string(e.frame));
        });
        // The user's touch 0 goes down before the player comes.
        push(mouseButton(SDL_MOUSEBUTTONDOWN, 200, 100));
        Director::getInstance()->getScheduler()->scheduleUpdate(this, 0, false, [&](float dt) {
            stepTimes.push_back(dt);
            drawsAtStep.push_back(counter->draws);
            if (stepTimes.size() == 5) Application::getInstance()->setInputPlayer(nullptr);
            if (stepTimes.size() != 1) return;
            // In the first step the player takes over: the user's touch is cancelled, and the
            // user's release and key of the next frame reach the player and the recorder only.
            Application::getInstance()->setInputPlayer(&player);
            push(mouseButton(SDL_MOUSEBUTTONUP, 220, 100));
            push(key(SDL_KEYUP, SDLK_ESCAPE));
        });
    };
    ApplicationOptions options;
    options.backend = BackendKind::Software;
    options.fixedDt = 0.1f;
    options.maxFrames = 5;
    EXPECT_EQ(Application::getInstance()->run(delegate, options), 0);
    Director::getInstance()->getScheduler()->unscheduleUpdate(this);
    Application::getInstance()->removeInputRecorder(recorder);

    EXPECT_EQ(Application::getInstance()->getInputPlayer(), nullptr);
    // Frame 1 the user's step; frame 2 the player's three; frame 3 none; frame 4 the one step
    // in which the player went (the frame's second is not made); frame 5 the user's again.
    EXPECT_EQ(stepTimes, (std::vector<float>{0.1f, 0.01f, 0.02f, 0.03f, 0.04f, 0.1f}));
    // Only the last step of a frame is drawn (each update sees the draws before it): frame 4
    // ended before its last step and is not drawn.
    EXPECT_EQ(drawsAtStep, (std::vector<int>{0, 1, 1, 1, 2, 2}));
    EXPECT_EQ(counter->draws, 3);
    EXPECT_EQ(touches_, (std::vector<std::string>{"B0@(100,270)", "C0@(100,270)", "B5@(10,20)",
                                                  "E5@(12,20)"}));
    ASSERT_EQ(player.user.size(), 2u);
    EXPECT_EQ(player.user[0].kind, Kind::TouchEnded);
    EXPECT_EQ(player.user[1].kind, Kind::KeyReleased);
    EXPECT_EQ(player.user[1].code, EventKeyboard::KEY_BACK);
    // The recorder heard the user, with the frames the events came in, and not the player.
    EXPECT_EQ(recorded, (std::vector<std::string>{"0@0", "2@1", "5@1"}));
}

TEST_F(ApplicationTest, HeadlessRunStopsAtMaxFramesWithFixedStepsAndWritesTheScreenshot) {
    const std::filesystem::path dir = std::filesystem::path(TARMIVA_TEST_TMP) / "app";
    std::filesystem::create_directories(dir);
    const std::string shot = (dir / "last.png").string();
    std::filesystem::remove(shot);

    ProbeDelegate delegate;
    delegate.launch = [&] { runScene(); };
    ApplicationOptions options;
    options.backend = BackendKind::Software;
    options.maxFrames = 5;
    options.screenshotPath = shot;
    EXPECT_EQ(Application::getInstance()->run(delegate, options), 0);
    EXPECT_EQ(Application::getInstance()->getFrameCount(), 5);
    EXPECT_FLOAT_EQ(Application::getInstance()->getOptions().fixedDt, 1.0f / 60.0f);
    EXPECT_NEAR(Director::getInstance()->getTotalTime(), 5.0 / 60.0, 1e-5);
    EXPECT_TRUE(std::filesystem::exists(shot));
    EXPECT_GT(std::filesystem::file_size(shot), 8u);
    // The hidden offscreen window sends no focus or size changes of its own.
    EXPECT_EQ(delegate.calls,
              (std::vector<std::string>{"attrs", "launch with view", "end 0 after frame 5"}));
}

TEST_F(ApplicationTest, DirectorEndAndAFailedLaunchEndTheRun) {
    struct Ender : ProbeDelegate {
        bool applicationDidFinishLaunching() override {
            Director::getInstance()->runWithScene(Scene::create());
            HostActivity::callStaticVoid("org/example/Host", "closeGameEvent", "()V");
            return true;
        }
    } ender;
    ApplicationOptions options;
    options.backend = BackendKind::Null;
    options.maxFrames = 50;
    EXPECT_EQ(Application::getInstance()->run(ender, options), 0);
    EXPECT_LE(Application::getInstance()->getFrameCount(), 1);

    Application::shutdown();
    struct Failer : ProbeDelegate {
        bool applicationDidFinishLaunching() override { return false; }
    } failer;
    EXPECT_EQ(Application::getInstance()->run(failer, options), 1);
    EXPECT_EQ(Application::getInstance()->getFrameCount(), 0);
    EXPECT_EQ(failer.calls, (std::vector<std::string>{"attrs", "end 1 after frame 0"}))
        << "the end of the run is told also when the launch failed";

    // The delegate has the last word on the exit code (the run itself went well here).
    Application::shutdown();
    ProbeDelegate verdict;
    verdict.terminateAdds = 3;
    options.maxFrames = 1;
    EXPECT_EQ(Application::getInstance()->run(verdict, options), 3);
}

// A node of the scene that notes, as it leaves, what of the engine still runs, and when it is
// freed.
class ExitWitness : public Node {
public:
    explicit ExitWitness(std::vector<std::string>* log, int soundId)
        : log_(log), soundId_(soundId) {}
    ~ExitWitness() override { log_->push_back("freed"); }
    void onExit() override {
        log_->push_back(AudioEngine::getState(soundId_) == AudioEngine::AudioState::Playing
                            ? "sound playing"
                            : "no sound");
        log_->push_back(FontCache::getInstance()->size() > 0 ? "fonts open" : "no fonts");
        Director* director = Director::peekInstance();
        log_->push_back(director && director->getView() && director->getRenderer() ? "view"
                                                                                   : "no view");
        Node::onExit();
    }

private:
    std::vector<std::string>* log_;
    int soundId_;
};

// The end of the process: the scene leaves while audio, fonts and the view still work, then
// each of them goes and SDL stops; nothing of the run is left, and a new run starts afresh.
TEST_F(ApplicationTest, ShutdownLetsTheSceneLeaveFirstThenStopsAudioFontsViewAndSdl) {
    FileUtils::destroyInstance();
    FileUtils::getInstance()->setAssetRoot(std::string(TARMIVA_FIXTURES_DIR) + "/engine");
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::vector<std::string> log;
    int soundId = AudioEngine::kInvalidAudioId;
    ProbeDelegate delegate;
    delegate.launch = [&] {
        runScene();
        soundId = AudioEngine::play2d("audio/sounds/tone.ogg", true);
        Scene* scene = Director::getInstance()->getRunningScene();
        scene->addChild(createAutoreleased<ExitWitness>(&log, soundId));
        Label* label = Label::createWithTTF("Tarmiva", "fonts/DejaVuSans.ttf", 20);
        ASSERT_NE(label, nullptr);
        scene->addChild(label);
    };
    ApplicationOptions options;
    options.backend = BackendKind::Software;
    options.maxFrames = 3;
    ASSERT_EQ(Application::getInstance()->run(delegate, options), 0);
    ASSERT_NE(soundId, AudioEngine::kInvalidAudioId) << "the dummy audio driver must open";
    EXPECT_TRUE(log.empty()) << "run() leaves everything up";
    EXPECT_GT(FontCache::getInstance()->size(), 0u);

    Application::shutdown();
    EXPECT_EQ(log, (std::vector<std::string>{"sound playing", "fonts open", "view", "freed"}));
    EXPECT_EQ(Director::peekInstance(), nullptr);
    EXPECT_EQ(AudioEngine::getState(soundId), AudioEngine::AudioState::Error)
        << "the sound was stopped";
    EXPECT_EQ(TTF_WasInit(), 0);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);

    // Twice is harmless, and the next run starts SDL, the view and the audio again.
    Application::shutdown();
    log.clear();
    ASSERT_EQ(Application::getInstance()->run(delegate, options), 0);
    EXPECT_NE(Director::getInstance()->getView(), nullptr);
    EXPECT_EQ(AudioEngine::getState(soundId), AudioEngine::AudioState::Playing);
    Application::shutdown();
    EXPECT_EQ(log, (std::vector<std::string>{"sound playing", "fonts open", "view", "freed"}));
    FileUtils::destroyInstance();
}

// A headless run makes its frames far faster than real time, each standing for 1/60 s: its
// effects last their length in those frames (a window leaves them to the mixer's playback).
TEST_F(ApplicationTest, AHeadlessRunTimesItsEffectsByItsFrames) {
    FileUtils::destroyInstance();
    FileUtils::getInstance()->setAssetRoot(std::string(TARMIVA_FIXTURES_DIR) + "/engine");
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    int effect = AudioEngine::kInvalidAudioId;
    bool runClock = false;
    ProbeDelegate delegate;
    delegate.launch = [&] {
        runScene();
        runClock = AudioEngine::isRunClock();
        effect = AudioEngine::play2d("audio/sounds/tone.ogg");  // 0.3 s
    };
    ApplicationOptions options;
    options.backend = BackendKind::Null;
    options.maxFrames = 30;  // 0.5 s of frames, a few milliseconds of the wall clock
    ASSERT_EQ(Application::getInstance()->run(delegate, options), 0);
    ASSERT_NE(effect, AudioEngine::kInvalidAudioId) << "the dummy audio driver must open";
    EXPECT_TRUE(runClock);
    EXPECT_EQ(AudioEngine::getState(effect), AudioEngine::AudioState::Error)
        << "the effect ended with its frames";
    Application::shutdown();
    FileUtils::destroyInstance();
}

TEST(LanguageTest, CodeFromTheLocaleEnvironment) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* code;
        LanguageType type;
    };
    const Case cases[] = {
        {nullptr, nullptr, "es_ES.UTF-8", "es", LanguageType::Spanish},
        {nullptr, "de_AT", "fr_FR.UTF-8", "de", LanguageType::German},
        {"pt_BR.UTF-8", "de_AT", "fr_FR", "pt", LanguageType::Portuguese},
        {"", "", "fr", "fr", LanguageType::French},
        {nullptr, nullptr, "C.UTF-8", "en", LanguageType::English},
        {nullptr, nullptr, "POSIX", "en", LanguageType::English},
        {nullptr, nullptr, nullptr, "en", LanguageType::English},
        {nullptr, nullptr, "sv_SE.UTF-8", "sv", LanguageType::English},  // not one we number
        {nullptr, nullptr, "x", "en", LanguageType::English},
    };
    for (const Case& c : cases) {
        auto set = [](const char* name, const char* value) {
            if (value)
                setenv(name, value, 1);
            else
                unsetenv(name);
        };
        set("LC_ALL", c.lcAll);
        set("LC_MESSAGES", c.lcMessages);
        set("LANG", c.lang);
        EXPECT_EQ(Application::getCurrentLanguageCode(), c.code) << (c.lang ? c.lang : "(none)");
        EXPECT_EQ(Application::getCurrentLanguage(), c.type) << (c.lang ? c.lang : "(none)");
    }
    EXPECT_EQ(Application::languageTypeForCode("ES"), LanguageType::Spanish);
    EXPECT_EQ(Application::languageTypeForCode("pt-PT"), LanguageType::Portuguese);
    EXPECT_EQ(Application::languageTypeForCode(""), LanguageType::English);
}

TEST(HostActivityTest, AnswersByNameAndSignature) {
    HostActivity::reset();
    const std::string cls = "org/example/Host";
    EXPECT_FALSE(HostActivity::callStaticBool(cls, "isTablet", "()Z"));
    EXPECT_EQ(HostActivity::callStaticFloat(cls, "getDeviceScreenBorderRadio", "()F"), 0.0f);
    HostActivity::setTablet(true);
    HostActivity::setCornerRadius(38.5f);
    EXPECT_TRUE(HostActivity::callStaticBool(cls, "isTablet", "()Z"));
    EXPECT_EQ(HostActivity::callStaticFloat(cls, "getDeviceScreenBorderRadio", "()F"), 38.5f);
    // Unknown names and mismatched signatures yield false, 0 or nothing.
    EXPECT_FALSE(HostActivity::callStaticBool(cls, "isTablet", "()F"));
    EXPECT_FALSE(HostActivity::callStaticBool(cls, "isPhone", "()Z"));
    EXPECT_EQ(HostActivity::callStaticFloat(cls, "isTablet", "()F"), 0.0f);
    HostActivity::callStaticVoid(cls, "noSuchMethod", "()V");
    HostActivity::callStaticVoid(cls, "minimizeApp", "()V");  // no view: nothing happens
    EXPECT_FALSE(Director::getInstance()->isEnding());
    HostActivity::callStaticVoid(cls, "closeGameEvent", "()Z");  // wrong signature
    EXPECT_FALSE(Director::getInstance()->isEnding());
    HostActivity::callStaticVoid(cls, "closeGameEvent", "()V");
    EXPECT_TRUE(Director::getInstance()->isEnding());
    Director::destroyInstance();
    HostActivity::reset();
}

}  // namespace
