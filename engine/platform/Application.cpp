// The application: SDL start-up, the frame loop and the SDL event pump.
//
// [SECTION] Language     - the device language from the locale environment
// [SECTION] Run          - start-up, one frame, the end of a run; the loop (desktop) or
//                          the browser's frames
// [SECTION] Event pump   - SDL events to touches, keys and lifecycle calls
#include "engine/platform/Application.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Macros.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/FontCache.h"

namespace engine {

namespace {

/// Touch id of the mouse.
constexpr int kMouseTouchId = 0;
/// Custom event raised after the frame size changed.
constexpr const char* kScreenSizeChangedEvent = "SCREEN_SIZE_CHANGED";

}  // namespace

struct Application::Impl {
    /// Touches in progress by engine id (retained while they last).
    std::map<int, RefPtr<Touch>> touches;
    /// SDL finger id -> engine touch id.
    std::map<SDL_FingerID, int> fingers;
    bool mouseDown = false;
    bool quit = false;
    bool inBackground = false;
    bool sdlStarted = false;
    /// When the last frame was stepped (SDL performance counter).
    uint64_t lastFrame = 0;
    /// The one-touch list handed to the dispatcher, kept from one touch to the next (the
    /// dispatcher copies it before any listener runs, so a reuse never shows to them).
    std::vector<Touch*> oneTouch;
    /// Get every input event of the user, in order of addition, with their ids.
    std::vector<std::pair<int, std::function<void(const InputEvent&)>>> recorders;
    int nextRecorderId = 1;
    /// Plays the game's input while set (not owned).
    InputPlayer* player = nullptr;
    /// The replay's events and the next one due.
    std::vector<InputEvent> script;
    size_t scriptNext = 0;
    bool replaying = false;
    /// The key that toggled full screen while it is down (its release is not the game's).
    SDL_Keycode fullscreenKey = 0;
    /// The window's size out of full screen, screen units (zero until known).
    Size windowedSize;

    int allocateFingerId() const {
        int id = 1;
        while (touches.count(id)) ++id;
        return id;
    }
};

Application* Application::getInstance() {
    static Application instance;
    return &instance;
}

Application::Application() : impl_(std::make_unique<Impl>()) {}

Application::~Application() = default;

// [SECTION] Language

std::string Application::getCurrentLanguageCode() {
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::string locale;
    for (const char* name : names) {
        const char* value = std::getenv(name);
        if (value && *value) {
            locale = value;
            break;
        }
    }
    if (locale.empty() || locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0)
        return "en";
    std::string code;
    for (char c : locale) {
        if (c == '_' || c == '.' || c == '@' || c == '-') break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (code.size() < 2 ||
        !std::all_of(code.begin(), code.end(), [](char c) { return c >= 'a' && c <= 'z'; })) {
        return "en";
    }
    return code;
}

LanguageType Application::languageTypeForCode(const std::string& code) {
    static const std::map<std::string, LanguageType> kCodes = {
        {"en", LanguageType::English},   {"zh", LanguageType::Chinese},
        {"fr", LanguageType::French},    {"it", LanguageType::Italian},
        {"de", LanguageType::German},    {"es", LanguageType::Spanish},
        {"nl", LanguageType::Dutch},     {"ru", LanguageType::Russian},
        {"ko", LanguageType::Korean},    {"ja", LanguageType::Japanese},
        {"hu", LanguageType::Hungarian}, {"pt", LanguageType::Portuguese},
        {"ar", LanguageType::Arabic},    {"nb", LanguageType::Norwegian},
        {"no", LanguageType::Norwegian}, {"pl", LanguageType::Polish},
        {"tr", LanguageType::Turkish},   {"uk", LanguageType::Ukrainian},
        {"ro", LanguageType::Romanian},  {"bg", LanguageType::Bulgarian},
    };
    if (code.size() < 2) return LanguageType::English;
    std::string two;
    for (size_t i = 0; i < 2; ++i)
        two += static_cast<char>(std::tolower(static_cast<unsigned char>(code[i])));
    auto it = kCodes.find(two);
    return it == kCodes.end() ? LanguageType::English : it->second;
}

LanguageType Application::getCurrentLanguage() {
    return languageTypeForCode(getCurrentLanguageCode());
}

// [SECTION] Run

namespace {

/// Starts the SDL subsystems the backend needs. The events subsystem always runs, so input can
/// be pushed and pumped headless; the video subsystem runs for the pixel backends, on the
/// offscreen driver (then the dummy one) when no display is wanted.
bool startSdl(BackendKind backend) {
    if (SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        logError("cannot start SDL events: %s", SDL_GetError());
        return false;
    }
    if (backend == BackendKind::Null) return true;
    if (backend == BackendKind::Software && !std::getenv("SDL_VIDEODRIVER")) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    if (backend == BackendKind::Software) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    }
    logError("cannot start SDL video: %s", SDL_GetError());
    return false;
}

}  // namespace

bool Application::start(ApplicationDelegate& delegate, const ApplicationOptions& options) {
    options_ = options;
    if (options_.fixedDt < 0.0f) {
        options_.fixedDt = options_.backend == BackendKind::Window ? 0.0f : config::kDefaultFixedDt;
    }
    delegate_ = &delegate;
    frames_ = 0;
    impl_->quit = false;
    impl_->inBackground = false;
    impl_->mouseDown = false;
    impl_->touches.clear();
    impl_->fingers.clear();
    impl_->fullscreenKey = 0;
    // A window opened full screen comes back to the size asked for.
    impl_->windowedSize = options_.fullscreen ? options_.windowSize : Size();
    impl_->player = nullptr;

    delegate.initGLContextAttrs();
    // A run without a window has no listener either: it plays through SDL's dummy audio
    // driver (same mixer code, no device), unless the caller chose a driver.
    if (options_.backend != BackendKind::Window) setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Such a run is not paced either: its frames come as fast as they are made, so its
    // effects are timed by its frames rather than by the mixer's wall-clock playback.
    AudioEngine::setRunClock(options_.backend != BackendKind::Window);
    if (!startSdl(options_.backend)) return false;
    impl_->sdlStarted = true;
    // A touch screen also sends mouse events for its touches; the pump takes the finger
    // events and drops those mouse copies, so a real mouse stays touch 0.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");

    Director* director = Director::getInstance();
    View* view = director->getView();
    if (!view) {
        view = View::create(options_.title, options_.windowSize, options_.backend,
                            options_.fullscreen);
        if (!view) {
            logError("cannot create the %s view", options_.backend == BackendKind::Window ? "window"
                                                  : options_.backend == BackendKind::Software
                                                      ? "software"
                                                      : "null");
            return false;
        }
        director->setView(view);
    }
    director->setFixedDeltaTime(options_.fixedDt);

    if (!delegate.applicationDidFinishLaunching()) return false;
    running_ = true;
    impl_->lastFrame = SDL_GetPerformanceCounter();
    return true;
}

bool Application::frame() {
    if (!running_) return false;
    if (options_.maxFrames >= 0 && frames_ >= options_.maxFrames) return false;
    Director* director = Director::getInstance();
    View* view = director->getView();
    if (!pumpEvents()) return false;
    if (director->isEnding() || !view || !view->isOpen()) return false;

    float dt = options_.fixedDt;
    const uint64_t now = SDL_GetPerformanceCounter();
    if (dt <= 0.0f) {
        const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        dt = static_cast<float>(static_cast<double>(now - impl_->lastFrame) / frequency);
        dt = std::clamp(dt, 0.0f, config::kMaxFrameDt);
    }
    impl_->lastFrame = now;
    if (InputPlayer* player = impl_->player) {
        // The player's steps, each after its input, the last one drawn. A player that ends
        // during a step (it takes itself off) ends the frame's steps there.
        const int steps = player->stepsThisFrame();
        for (int i = 0; i < steps && impl_->player == player && !director->isEnding(); ++i) {
            const float stepDt = player->beginStep(*this);
            director->step(stepDt, i + 1 == steps);
        }
    } else {
        director->step(dt);
    }
    // One shown frame, however many steps it held: a watch at double speed plays its effects
    // twice as often, each as long as ever.
    AudioEngine::advanceRunClock(dt);
    ++frames_;
    return !director->isEnding();
}

int Application::finish(bool started) {
    running_ = false;
    if (started && !options_.screenshotPath.empty()) {
        View* view = Director::getInstance()->getView();
        Renderer* renderer = view ? view->getRenderer() : nullptr;
        if (!renderer || !renderer->screenshot(options_.screenshotPath)) {
            logError(
                "%s: cannot write the screenshot (the backend has no pixels or the file cannot be "
                "written)",
                options_.screenshotPath.c_str());
        }
    }
    impl_->touches.clear();
    impl_->fingers.clear();
    const int exitCode = started ? 0 : 1;
    ApplicationDelegate* delegate = delegate_;
    delegate_ = nullptr;
    return delegate ? delegate->applicationWillTerminate(exitCode) : exitCode;
}

#ifdef __EMSCRIPTEN__

// The browser calls this once per display refresh. The run ends as on the desktop, then the
// engine shuts down and the process ends (the page learns of it through Module.onExit).
void Application::browserFrame(void* app) {
    auto* application = static_cast<Application*>(app);
    if (application->frame()) return;
    emscripten_cancel_main_loop();
    const int exitCode = application->finish(true);
    shutdown();
    emscripten_force_exit(exitCode);
}

int Application::run(ApplicationDelegate& delegate, const ApplicationOptions& options) {
    if (!start(delegate, options)) return finish(false);
    // The browser paces the frames (requestAnimationFrame); this call does not return: the
    // caller's stack is given up, and everything the run needs lives beyond it.
    emscripten_set_main_loop_arg(browserFrame, this, 0, 1);
    return 0;
}

#else

int Application::run(ApplicationDelegate& delegate, const ApplicationOptions& options) {
    // Frame period the loop paces a window to, seconds.
    constexpr double kWindowFramePeriod = 1.0 / 60.0;
    if (!start(delegate, options)) return finish(false);
    const bool paced = options_.backend == BackendKind::Window;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    for (;;) {
        const uint64_t frameStart = SDL_GetPerformanceCounter();
        if (!frame()) break;
        if (paced) {
            const double spent =
                static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / frequency;
            if (spent < kWindowFramePeriod)
                SDL_Delay(static_cast<uint32_t>((kWindowFramePeriod - spent) * 1000.0));
        }
    }
    return finish(true);
}

#endif

void Application::shutdown() {
    Application* app = getInstance();
    // The nodes leave first, while the audio, fonts and renderer they may still call exist.
    if (Director* director = Director::peekInstance()) director->leaveScene();
    app->impl_->touches.clear();
    app->impl_->fingers.clear();
    AudioEngine::end();
    FontCache::destroyInstance();
    // The sprite frames let go of their textures before the director's texture cache goes.
    SpriteFrameCache::destroyInstance();
    // The view takes its renderer down, then its window.
    Director::destroyInstance();
    if (app->impl_->sdlStarted) {
        SDL_Quit();
        app->impl_->sdlStarted = false;
    }
}

// [SECTION] Event pump

namespace {

/// Key code handed to listeners for an SDL key.
int keyCodeFor(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return EventKeyboard::KEY_BACK;
        case SDLK_SPACE:
            return EventKeyboard::KEY_SPACE;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return EventKeyboard::KEY_ENTER;
        default:
            return static_cast<int>(key) + 1000;
    }
}

}  // namespace

int Application::addInputRecorder(std::function<void(const InputEvent&)> recorder) {
    const int id = impl_->nextRecorderId++;
    impl_->recorders.emplace_back(id, std::move(recorder));
    return id;
}

void Application::removeInputRecorder(int id) {
    auto& list = impl_->recorders;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [id](const auto& entry) { return entry.first == id; }),
               list.end());
}

void Application::setInputScript(std::vector<InputEvent> script) {
    impl_->script = std::move(script);
    impl_->scriptNext = 0;
    impl_->replaying = true;
}

void Application::clearInputScript() {
    impl_->script.clear();
    impl_->scriptNext = 0;
    impl_->replaying = false;
}

bool Application::isReplaying() const {
    return impl_->replaying;
}

void Application::setInputPlayer(InputPlayer* player) {
    if (impl_->player == player) return;
    // The touches of the one who played so far end here: the next one's ids mean other fingers.
    std::map<int, RefPtr<Touch>> cancelled;
    cancelled.swap(impl_->touches);
    impl_->player = player;
    // This may run inside a dispatch (a button that starts a playback): the dispatcher takes
    // nested dispatches, and the list handed to it is a list of its own here.
    for (auto& [id, touch] : cancelled)
        Director::getInstance()->getEventDispatcher()->dispatchTouches(
            EventTouch::EventCode::Cancelled, std::vector<Touch*>{touch.get()});
}

InputPlayer* Application::getInputPlayer() const {
    return impl_->player;
}

void Application::handleInput(const InputEvent& event) {
    if (!impl_->recorders.empty()) {
        InputEvent recorded = event;
        recorded.frame = frames_;
        for (size_t i = 0; i < impl_->recorders.size(); ++i) impl_->recorders[i].second(recorded);
    }
    if (impl_->player) {
        impl_->player->userInput(event);
        return;
    }
    dispatchInput(event);
}

void Application::dispatchInput(const InputEvent& event) {
    auto dispatchTouch = [this](EventTouch::EventCode code, Touch* touch) {
        impl_->oneTouch.assign(1, touch);
        Director::getInstance()->getEventDispatcher()->dispatchTouches(code, impl_->oneTouch);
        impl_->oneTouch.clear();
    };
    auto& touches = impl_->touches;
    switch (event.kind) {
        case InputEvent::Kind::TouchBegan: {
            if (auto it = touches.find(event.code); it != touches.end()) {
                // A begin without the end of the last one (it was lost): end that one first.
                RefPtr<Touch> old = it->second;
                touches.erase(it);
                dispatchTouch(EventTouch::EventCode::Cancelled, old.get());
            }
            RefPtr<Touch> touch = Touch::create(event.code, event.point);
            touches[event.code] = touch;
            dispatchTouch(EventTouch::EventCode::Began, touch.get());
            break;
        }
        case InputEvent::Kind::TouchMoved:
            if (auto it = touches.find(event.code); it != touches.end()) {
                RefPtr<Touch> touch = it->second;
                touch->setLocation(event.point);
                dispatchTouch(EventTouch::EventCode::Moved, touch.get());
            }
            break;
        case InputEvent::Kind::TouchEnded:
        case InputEvent::Kind::TouchCancelled:
            if (auto it = touches.find(event.code); it != touches.end()) {
                RefPtr<Touch> touch = it->second;
                touches.erase(it);
                touch->setLocation(event.point);
                dispatchTouch(event.kind == InputEvent::Kind::TouchEnded
                                  ? EventTouch::EventCode::Ended
                                  : EventTouch::EventCode::Cancelled,
                              touch.get());
            }
            break;
        case InputEvent::Kind::KeyPressed:
        case InputEvent::Kind::KeyReleased: {
            EventKeyboard key(event.code, event.kind == InputEvent::Kind::KeyPressed);
            Director::getInstance()->getEventDispatcher()->dispatchEvent(&key);
            break;
        }
        case InputEvent::Kind::Background: {
            if (impl_->inBackground) break;
            impl_->inBackground = true;
            // Every touch in progress is cancelled: its end may never come (the button is
            // released outside the window, the finger lifted while we were away).
            std::map<int, RefPtr<Touch>> cancelled;
            cancelled.swap(touches);
            impl_->fingers.clear();
            impl_->mouseDown = false;
            for (auto& [id, touch] : cancelled)
                dispatchTouch(EventTouch::EventCode::Cancelled, touch.get());
            if (delegate_) delegate_->applicationDidEnterBackground();
            break;
        }
        case InputEvent::Kind::Foreground:
            if (!impl_->inBackground) break;
            impl_->inBackground = false;
            if (delegate_) delegate_->applicationWillEnterForeground();
            break;
    }
}

bool Application::toggleFullscreen() {
    View* view = Director::getInstance()->getView();
    if (!view || !view->hasWindow()) return false;
    if (!view->setFullscreen(!view->isFullscreen())) return false;
    // A switch that keeps the size (a window as large as the desktop) sends no resize.
    reportWindow();
    return true;
}

void Application::reportWindow() {
    View* view = Director::getInstance()->getView();
    if (!view || !view->hasWindow() || !delegate_) return;
    const bool fullscreen = view->isFullscreen();
    if (!fullscreen) impl_->windowedSize = view->getWindowSize();
    const Size windowed =
        impl_->windowedSize.width > 0.0f ? impl_->windowedSize : options_.windowSize;
    delegate_->applicationWindowChanged(static_cast<int>(windowed.width),
                                        static_cast<int>(windowed.height), fullscreen);
}

bool Application::pumpEvents() {
    Director* director = Director::getInstance();
    View* view = director->getView();
    EventDispatcher* dispatcher = director->getEventDispatcher();
    auto toDesign = [view](float px, float py) {
        return view ? view->convertPixelToDesign(px, py) : Vec2(px, py);
    };
    auto touch = [this](InputEvent::Kind kind, int id, Vec2 point) {
        InputEvent event;
        event.kind = kind;
        event.code = id;
        event.point = point;
        handleInput(event);
    };
    auto lifecycle = [this](InputEvent::Kind kind) {
        InputEvent event;
        event.kind = kind;
        handleInput(event);
    };

    // A replay's events of this frame, before anything SDL reports.
    const bool replaying = isReplaying();
    while (impl_->scriptNext < impl_->script.size() &&
           impl_->script[impl_->scriptNext].frame <= frames_)
        handleInput(impl_->script[impl_->scriptNext++]);

    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // A replay takes no input of its own: only the ways out of the run count.
        if (replaying && e.type != SDL_QUIT &&
            !(e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE))
            continue;
        switch (e.type) {
            case SDL_QUIT:
                impl_->quit = true;
                break;

            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                    break;
                if (impl_->mouseDown) {
                    // A press without the release of the last one (it was lost): end that one
                    // first.
                    if (auto it = impl_->touches.find(kMouseTouchId); it != impl_->touches.end())
                        touch(InputEvent::Kind::TouchCancelled, kMouseTouchId,
                              it->second->getLocation());
                }
                impl_->mouseDown = true;
                touch(InputEvent::Kind::TouchBegan, kMouseTouchId,
                      toDesign(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID || !impl_->mouseDown) break;
                touch(InputEvent::Kind::TouchMoved, kMouseTouchId,
                      toDesign(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                    break;
                if (!impl_->mouseDown) break;
                impl_->mouseDown = false;
                touch(InputEvent::Kind::TouchEnded, kMouseTouchId,
                      toDesign(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                break;

            case SDL_MOUSEWHEEL: {
                if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                const float turn = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                const Vec2 steps(turn * static_cast<float>(e.wheel.x),
                                 turn * static_cast<float>(e.wheel.y));
                if (steps.x != 0.0f || steps.y != 0.0f)
                    dispatcher->dispatchCustomEvent(kMouseWheelEvent, const_cast<Vec2*>(&steps));
                break;
            }

            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const Size frame = view ? view->getFrameSize() : Size(1.0f, 1.0f);
                const Vec2 location =
                    toDesign(e.tfinger.x * frame.width, e.tfinger.y * frame.height);
                auto known = impl_->fingers.find(e.tfinger.fingerId);
                if (e.type == SDL_FINGERDOWN) {
                    if (known != impl_->fingers.end()) break;  // already down
                    const int id = impl_->allocateFingerId();
                    impl_->fingers[e.tfinger.fingerId] = id;
                    touch(InputEvent::Kind::TouchBegan, id, location);
                } else {
                    if (known == impl_->fingers.end()) break;  // never seen going down
                    const int id = known->second;
                    if (e.type == SDL_FINGERUP) {
                        impl_->fingers.erase(known);
                        touch(InputEvent::Kind::TouchEnded, id, location);
                    } else {
                        touch(InputEvent::Kind::TouchMoved, id, location);
                    }
                }
                break;
            }

            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                if (e.key.repeat) break;
                // The desktop's full-screen keys belong to the window, not to the game: both
                // halves of the press stay here.
                const bool enter =
                    e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER;
                if (e.key.keysym.sym == SDLK_F11 || (enter && (e.key.keysym.mod & KMOD_ALT))) {
                    if (e.type == SDL_KEYDOWN) {
                        impl_->fullscreenKey = e.key.keysym.sym;
                        toggleFullscreen();
                    }
                    break;
                }
                if (e.type == SDL_KEYUP && e.key.keysym.sym == impl_->fullscreenKey) {
                    impl_->fullscreenKey = 0;  // Enter let go after Alt: still the window's
                    break;
                }
                InputEvent key;
                key.kind = e.type == SDL_KEYDOWN ? InputEvent::Kind::KeyPressed
                                                 : InputEvent::Kind::KeyReleased;
                key.code = keyCodeFor(e.key.keysym.sym);
                handleInput(key);
                break;
            }

            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED: {
                        const int w = e.window.data1, h = e.window.data2;
                        if (w <= 0 || h <= 0 || !view) break;
                        const Size old = view->getFrameSize();
                        if (static_cast<int>(old.width) == w && static_cast<int>(old.height) == h)
                            break;
                        view->setFrameSize(static_cast<float>(w), static_cast<float>(h));
                        if (delegate_) delegate_->applicationScreenSizeChanged(w, h);
                        dispatcher->dispatchCustomEvent(kScreenSizeChangedEvent);
                        reportWindow();
                        break;
                    }
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        if (!impl_->inBackground) lifecycle(InputEvent::Kind::Background);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        if (impl_->inBackground) lifecycle(InputEvent::Kind::Foreground);
                        break;
                    case SDL_WINDOWEVENT_CLOSE:
                        impl_->quit = true;
                        break;
                    default:
                        break;
                }
                break;

            case SDL_APP_WILLENTERBACKGROUND:
                if (!impl_->inBackground) lifecycle(InputEvent::Kind::Background);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                if (impl_->inBackground) lifecycle(InputEvent::Kind::Foreground);
                break;

            default:
                break;
        }
    }
    return !impl_->quit;
}

}  // namespace engine
