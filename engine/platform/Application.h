// The application: starts SDL and the view, calls the game's delegate, and runs the frame loop
// that turns SDL events into touches, keys and lifecycle calls.
//
// Input path: SDL event -> engine Touch / EventKeyboard -> the director's EventDispatcher.
// Mouse button 1 is touch 0 (press, drag, release; motion counts only while pressed); SDL
// finger events are touches with ids of their own (1, 2, ... in order of arrival, the lowest
// free id first); F11 and Alt+Enter toggle full screen and reach no listener; Escape and the
// Android back key are the back key (key code 6), sent pressed
// on key down and released on key up. Touches in progress are cancelled when the application
// goes to the background, and a mouse press whose release was lost cancels the old touch 0
// before it begins the new one. Window pixels become design points through
// View::convertPixelToDesign. Tests and the built-in pilot inject input by pushing real SDL
// events (SDL_PushEvent): the events subsystem is initialised with every backend, also
// headless with the offscreen or dummy video driver, so they take the same road.
//
// Recording and replay: every input event of the user the pump hands on (touches in design
// points, keys, the lifecycle) can be passed to recorders with its frame, and a script of such
// events can stand in for SDL's input, each fed in at the frame it names, so that a run plays
// again. Inside a run an input player can take the game over for a while (a game watched
// again): it feeds its own input step by step, at its own pace, while the user's input goes to
// it alone.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/config.h"
#include "engine/platform/InputEvent.h"
#include "engine/render/Renderer.h"

namespace engine {

/// The game's side of the application: the engine calls these hooks on its main thread.
class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;
    /// Called first, before the view exists: the place to call View::setGLContextAttrs.
    virtual void initGLContextAttrs() {}
    /// Called once the view is set on the director: build and run the first scene. Returning
    /// false ends the run at once (exit code 1).
    virtual bool applicationDidFinishLaunching() = 0;
    /// The window was minimised or lost the focus.
    virtual void applicationDidEnterBackground() {}
    /// The window was restored or got the focus back after applicationDidEnterBackground.
    virtual void applicationWillEnterForeground() {}
    /// The window was resized; `width` × `height` is the new frame size in pixels, already set
    /// on the view.
    virtual void applicationScreenSizeChanged(int width, int height) {
        (void)width;
        (void)height;
    }
    /// A window's size or full-screen state changed: `windowedWidth` × `windowedHeight` is the
    /// size the window has (or gets back) out of full screen, in screen units. Not called
    /// without a window (headless).
    virtual void applicationWindowChanged(int windowedWidth, int windowedHeight, bool fullscreen) {
        (void)windowedWidth;
        (void)windowedHeight;
        (void)fullscreen;
    }
    /// The run has ended (also when the launch failed) with `exitCode`: the last frame is
    /// drawn and the screenshot written; the engine is still up until Application::shutdown.
    /// The place for the game's end-of-run work, since in the browser Application::run never
    /// returns to its caller. Returns the process's exit code (a delegate may turn a run that
    /// ended well into a failure when its own work was not done).
    virtual int applicationWillTerminate(int exitCode) { return exitCode; }
};

/// How a run is set up; the defaults open a 1136 × 640 window running in real time.
struct ApplicationOptions {
    /// Negative fixedDt: the backend's default (real time in a window, 1/60 s headless).
    static constexpr float kBackendDefaultDt = -1.0f;

    BackendKind backend = BackendKind::Window;
    /// Frame size in pixels.
    Size windowSize{static_cast<float>(config::kDefaultWindowWidth),
                    static_cast<float>(config::kDefaultWindowHeight)};
    bool fullscreen = false;
    /// Seconds per frame; 0 = real time (clamped to config::kMaxFrameDt); < 0 = backend default.
    float fixedDt = kBackendDefaultDt;
    /// Frames to run before the loop stops; -1 = until quit or Director::end().
    int maxFrames = -1;
    /// When not empty, the last frame is written there as a PNG (software backend).
    std::string screenshotPath;
    /// Window title.
    std::string title;
};

/// Language of the device, by the engine's numbering (values the game stores and compares).
enum class LanguageType : int {
    English = 0,
    Chinese = 1,
    French = 2,
    Italian = 3,
    German = 4,
    Spanish = 5,
    Dutch = 6,
    Russian = 7,
    Korean = 8,
    Japanese = 9,
    Hungarian = 10,
    Portuguese = 11,
    Arabic = 12,
    Norwegian = 13,
    Polish = 14,
    Turkish = 15,
    Ukrainian = 16,
    Romanian = 17,
    Bulgarian = 18,
};

class Application {
public:
    /// Custom event of a turn of the mouse wheel; its user data is a `const Vec2*`: steps to
    /// the right (x) and away from the player (y), as the system reports them (a "natural"
    /// setting already turned round).
    static constexpr const char* kMouseWheelEvent = "MOUSE_WHEEL";

    /// The one application object of the process.
    static Application* getInstance();

    /// Runs the application to its end: SDL, the view (set on the director before
    /// applicationDidFinishLaunching), then one frame after another until SDL_QUIT,
    /// Director::end(), the view closing or `options.maxFrames`. Writes the screenshot after
    /// the last frame, then calls the delegate's applicationWillTerminate. Returns the process
    /// exit code: 0, or 1 when the view or the launch failed, as the delegate passes it on.
    ///
    /// On the desktop and headless the frames are a loop here (a window's paced to 60 per
    /// second). In the browser they come from the browser, once per display refresh, and run()
    /// does not return to its caller, whose stack is given up: the delegate must outlive it
    /// (a static, say). There the end of the run also shuts the engine down and ends the
    /// process.
    int run(ApplicationDelegate& delegate, const ApplicationOptions& options);

    /// Handles every pending SDL event (touches, keys, resize, background/foreground, quit).
    /// Returns false once SDL_QUIT arrived. run() calls it once per frame; a test that drives
    /// the director itself may call it too (SDL must be initialised, e.g. by a View).
    bool pumpEvents();

    /// Handles one input event of the user as the pump handles what SDL reports: the recorders
    /// see it (with the frame), then it goes to the input player when one is set, else it is
    /// dispatched (see dispatchInput). `event.frame` is not looked at.
    void handleInput(const InputEvent& event);
    /// Hands one input event to the game: touches are dispatched (a begin on an id still down
    /// cancels the old touch first; moves and ends of an id not down are dropped), keys
    /// dispatched, Background cancels the touches in progress and calls the delegate. No
    /// recorder sees it. An input player plays its input through here.
    void dispatchInput(const InputEvent& event);
    /// Every input event of the user handled from now on goes to `recorder` (with its frame)
    /// before anything else sees it, until removeInputRecorder with the id returned.
    /// Recorders are called in the order they were added.
    int addInputRecorder(std::function<void(const InputEvent&)> recorder);
    void removeInputRecorder(int id);
    /// Replay: from now on the user's input comes from `script` alone, each event handled by
    /// the pump of the frame it names (events of frames already past at once), in order. SDL's
    /// input and focus events are dropped; quitting and closing the window still end the run.
    void setInputScript(std::vector<InputEvent> script);
    /// Ends the replay: SDL's input counts again.
    void clearInputScript();
    /// From the next frame on `player` (not owned; null: none) plays the input and sets the
    /// frames' steps and times, and the user's input goes to it. The touches in progress are
    /// cancelled either way, so the player's touches and the user's never meet.
    void setInputPlayer(InputPlayer* player);
    InputPlayer* getInputPlayer() const;
    /// Whether a script stands in for SDL's input.
    bool isReplaying() const;

    /// End of the process, in this order: the scene leaves (its nodes may still stop sounds),
    /// the audio device closes, the fonts close, the sprite frames go, the director goes (the
    /// view's renderer, then its window, then the texture cache), SDL stops. run() leaves all of
    /// it up so a caller can still read the last frame. Safe to call when nothing was started
    /// and more than once; a later run() starts afresh.
    static void shutdown();

    /// Whether run() is inside its loop.
    bool isRunning() const { return running_; }
    /// Frames stepped by the current or last run().
    int64_t getFrameCount() const { return frames_; }
    const ApplicationOptions& getOptions() const { return options_; }
    /// The delegate of the current run, or null outside run().
    ApplicationDelegate* getDelegate() const { return delegate_; }

    /// Two-letter code of the device language from LC_ALL, LC_MESSAGES or LANG (the first that
    /// is set and not empty): "es_ES.UTF-8" gives "es"; "C", "POSIX" or nothing gives "en".
    static std::string getCurrentLanguageCode();
    /// The device language as a LanguageType (English when the code is not one we know).
    static LanguageType getCurrentLanguage();
    /// The LanguageType of a code, comparing its first two characters; unknown gives English.
    static LanguageType languageTypeForCode(const std::string& code);

    ~Application();

private:
    Application();
    /// Sets a run up: SDL, the view, the launch. False when the view or the launch failed.
    bool start(ApplicationDelegate& delegate, const ApplicationOptions& options);
    /// Steps one frame: events, then the director. False when the run is over (and then no
    /// frame was stepped, or this was the last).
    bool frame();
    /// Ends a run: the screenshot when one is asked for and the run `started`, then the
    /// delegate's applicationWillTerminate. Returns the exit code the delegate gives.
    int finish(bool started);
    /// Full screen on or off for the window (F11 and Alt+Enter do it from the keyboard); the
    /// delegate hears of it through applicationWindowChanged once the system has done it.
    /// False without a window or when the system refuses.
    bool toggleFullscreen();
    /// Tells the delegate the window's size out of full screen and whether it is full screen.
    void reportWindow();
    /// One frame driven by the browser; `app` is the Application.
    static void browserFrame(void* app);
    struct Impl;
    std::unique_ptr<Impl> impl_;
    ApplicationOptions options_;
    ApplicationDelegate* delegate_ = nullptr;  // not owned: lives across run()
    int64_t frames_ = 0;
    bool running_ = false;
};

}  // namespace engine
