// Director: the one running scene and the frame: scheduler, drawing, autorelease pool.
#include "engine/core/Director.h"

#include <algorithm>

#include "engine/actions/ActionManager.h"
#include "engine/base/Ref.h"
#include "engine/config.h"
#include "engine/core/Scheduler.h"
#include "engine/core/View.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
Director* g_instance = nullptr;
}  // namespace

Director* Director::getInstance() {
    if (!g_instance) g_instance = new Director();
    return g_instance;
}

Director* Director::peekInstance() {
    return g_instance;
}

void Director::destroyInstance() {
    if (!g_instance) return;
    Director* director = g_instance;
    // Leave the scenes first, while the scheduler, action manager and dispatcher still exist.
    director->leaveScene();
    director->view_.reset();
    director->textureCache_.reset();
    AutoreleasePool::getInstance().drain();
    g_instance = nullptr;
    delete director;
}

void Director::leaveScene() {
    if (runningScene_) {
        RefPtr<Scene> scene = std::move(runningScene_);
        if (scene->isRunning()) scene->onExit();
        scene->cleanup();
    }
    nextScene_.reset();
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    AutoreleasePool::getInstance().drain();
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()),
      textureCache_(std::make_unique<TextureCache>()) {
    // The action manager runs before every other update, and pausing the scheduler (or the
    // director) stops it too.
    ActionManager* actions = actionManager_.get();
    scheduler_->scheduleUpdate(actions, kPrioritySystem, false,
                               [actions](float dt) { actions->update(dt); });
}

Director::~Director() = default;

void Director::setView(View* view) {
    view_ = view;
    if (Renderer* renderer = getRenderer()) renderer->setClearColor(clearColor_);
}

Renderer* Director::getRenderer() const {
    return view_ ? view_->getRenderer() : nullptr;
}

void Director::setClearColor(const Color4F& color) {
    clearColor_ = color;
    if (Renderer* renderer = getRenderer()) renderer->setClearColor(color);
}

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (runningScene_) {
        replaceScene(scene);
        return;
    }
    runningScene_ = scene;
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (!runningScene_) {
        runWithScene(scene);
        return;
    }
    nextScene_ = scene;
}

void Director::step(float dt, bool draw) {
    dt = std::clamp(dt, 0.0f, config::kMaxFrameDt);
    if (animating_) {
        // 1. Logic: updates, timers and actions (the action manager is a system update).
        if (!paused_) scheduler_->update(dt);
        // 2. A scene change asked for during the frame.
        if (nextScene_) {
            RefPtr<Scene> old = std::move(runningScene_);
            runningScene_ = std::move(nextScene_);
            if (old) {
                if (old->isRunning()) old->onExit();
                old->cleanup();
            }
            runningScene_->onEnter();
            runningScene_->onEnterTransitionDidFinish();
        }
        // 3. Drawing: the tree in world space (design points); the view maps them to pixels.
        Renderer* renderer = getRenderer();
        if (draw && renderer && runningScene_) {
            renderer->beginFrame();
            // A design shown whole in a frame of another shape (bars at two sides) keeps what
            // lies beyond its edges out of the bars.
            const bool bars =
                view_ &&
                (view_->getViewportRect().size.width + 0.5f < view_->getFrameSize().width ||
                 view_->getViewportRect().size.height + 0.5f < view_->getFrameSize().height);
            if (bars)
                renderer->pushClipRect(Rect(0.0f, 0.0f, view_->getDesignResolutionSize().width,
                                            view_->getDesignResolutionSize().height));
            runningScene_->visit(renderer, AffineTransform::identity(), 0);
            if (bars) renderer->popClipRect();
            renderer->endFrame();
        }
        ++totalFrames_;
        totalTime_ += dt;
    }
    // 4. The one safe point of the frame to free what was autoreleased.
    AutoreleasePool::getInstance().drain();
}

void Director::pause() {
    paused_ = true;
}

void Director::resume() {
    paused_ = false;
}

Size Director::getVisibleSize() const {
    if (view_) return view_->getVisibleSize();
    return Size(static_cast<float>(config::kDefaultWindowWidth),
                static_cast<float>(config::kDefaultWindowHeight));
}

Vec2 Director::getVisibleOrigin() const {
    return view_ ? view_->getVisibleOrigin() : Vec2();
}

Size Director::getWinSize() const {
    if (view_) return view_->getDesignResolutionSize();
    return Size(static_cast<float>(config::kDefaultWindowWidth),
                static_cast<float>(config::kDefaultWindowHeight));
}

}  // namespace engine
