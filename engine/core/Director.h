// Runs the one scene: each frame the scheduler (updates, timers, actions), then the drawing,
// then the autorelease pool drains. A process-wide singleton.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/Math.h"
#include "engine/base/RefPtr.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;
class TextureCache;
class View;

class Director {
public:
    /// The director, created on first use.
    static Director* getInstance();
    /// The director when one exists, else null (never creates one; for destructors).
    static Director* peekInstance();
    /// Tears everything down (scene, caches, dispatcher, view) and starts afresh; for tests and
    /// for the end of the process.
    static void destroyInstance();
    /// Leaves and releases the running and the next scene, then drops every action and timer
    /// (the action manager's own update too, so the director steps no more) and drains the
    /// autorelease pool; the view, the caches and the dispatcher stay. The first step of the end
    /// of the process: the nodes leave while the services they call still run.
    void leaveScene();

    View* getView() const { return view_.get(); }
    void setView(View* view);
    Renderer* getRenderer() const;

    /// Makes `scene` the running scene (retained) and enters it at once.
    void runWithScene(Scene* scene);
    /// Replaces the running scene at the next step, after the scheduler ran (so a scene may
    /// replace itself from one of its own callbacks). Without a running scene: as runWithScene.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene_.get(); }

    /// One frame of `dt` seconds (clamped to [0, config::kMaxFrameDt]): scheduler (updates,
    /// timers, actions) unless paused, then the visit and the drawing when there is a view,
    /// then the autorelease pool drains. With the animation stopped only the pool drains.
    /// Works without a view: then nothing is drawn, which logic tests use. `draw` false leaves
    /// the drawing out (a step of several in one shown frame; the screen keeps its picture).
    void step(float dt, bool draw = true);
    /// The loop of a windowed or headless run; returns when end() was called or the view
    /// closed. With a fixed dt (> 0) every frame advances by it; otherwise by real time.
    void setFixedDeltaTime(float dt) { fixedDt_ = dt; }

    /// Pause stops timers and actions but keeps drawing.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    /// Stop / start the frames (nothing is drawn or updated while stopped).
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    /// Asks the loop to end after the current frame.
    void end() { ending_ = true; }
    bool isEnding() const { return ending_; }

    /// Visible size and origin in design points; window size = the design resolution size.
    /// Without a view: the default window size of engine/config.h, origin (0, 0).
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    Size getWinSize() const;
    void setContentScaleFactor(float scale) { contentScaleFactor_ = scale; }
    float getContentScaleFactor() const { return contentScaleFactor_; }

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }
    TextureCache* getTextureCache() const { return textureCache_.get(); }

    /// Frames stepped since start, and game-clock seconds.
    uint64_t getTotalFrames() const { return totalFrames_; }
    double getTotalTime() const { return totalTime_; }

    /// Colour the frame is cleared to (kept across setView).
    void setClearColor(const Color4F& color);

private:
    Director();
    ~Director();

    RefPtr<View> view_;
    RefPtr<Scene> runningScene_;
    RefPtr<Scene> nextScene_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
    std::unique_ptr<TextureCache> textureCache_;
    float contentScaleFactor_ = 1.0f;
    float fixedDt_ = 0.0f;
    uint64_t totalFrames_ = 0;
    double totalTime_ = 0.0;
    bool paused_ = false;
    bool animating_ = true;
    bool ending_ = false;
    Color4F clearColor_{0, 0, 0, 1};
};

}  // namespace engine
