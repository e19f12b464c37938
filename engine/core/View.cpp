// [SECTION] Creation  [SECTION] Design resolution  [SECTION] Window
#include "engine/core/View.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/base/Macros.h"
#include "engine/render/DriverAllocations.h"
#include "engine/render/RenderBackend.h"

namespace engine {

namespace {
GLContextAttrs gContextAttrs;

// Starts SDL's video subsystem; a headless run without a chosen driver gets the "offscreen"
// driver, which needs no display.
bool startVideo(bool headless) {
    if (headless && !std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (!headless) logError("cannot start the video subsystem: %s", SDL_GetError());
        return false;
    }
    return true;
}
}  // namespace

// [SECTION] Creation

View* View::create(const std::string& title, Size frameSize, BackendKind kind, bool fullscreen) {
    int w = static_cast<int>(std::lround(frameSize.width));
    int h = static_cast<int>(std::lround(frameSize.height));
    if (w <= 0 || h <= 0) {
        logError("bad frame size %d x %d", w, h);
        return nullptr;
    }
    auto* view = new View();
    view->kind_ = kind;
    view->frameSize_ = Size(static_cast<float>(w), static_cast<float>(h));
    view->designSize_ = view->frameSize_;
    view->requestedDesignSize_ = view->frameSize_;

    std::unique_ptr<RenderBackend> backend;
    switch (kind) {
        case BackendKind::Null:
            backend = RenderBackend::createNull(w, h);
            break;
        case BackendKind::Software:
            // Without a video driver the software renderer still works on a plain surface.
            view->ownsVideo_ = startVideo(true);
            backend = RenderBackend::createSoftware(w, h);
            break;
        case BackendKind::Window: {
            view->ownsVideo_ = startVideo(false);
            if (!view->ownsVideo_) break;
            Uint32 flags = SDL_WINDOW_RESIZABLE | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
            SDL_Window* window = nullptr;
            {
                const DriverAllocations driver;
                window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, w, h, flags);
            }
            if (!window) {
                logError("cannot open a %d x %d window: %s", w, h, SDL_GetError());
                break;
            }
            view->window_ = window;
            backend = RenderBackend::createWindow(window);
            if (backend) {
                view->frameSize_ = Size(static_cast<float>(backend->getPixelWidth()),
                                        static_cast<float>(backend->getPixelHeight()));
                view->designSize_ = view->requestedDesignSize_ = view->frameSize_;
            }
            break;
        }
    }
    if (!backend) {
        logError("the %s renderer cannot start",
                 kind == BackendKind::Window ? "window" : "software");
        view->release();
        return nullptr;
    }
    view->renderer_ = std::make_unique<Renderer>(std::move(backend));
    view->updateDesignResolution();
    view->autorelease();
    return view;
}

View::~View() {
    renderer_.reset();  // the backend goes before its window
    if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void View::setGLContextAttrs(const GLContextAttrs& attrs) {
    gContextAttrs = attrs;
}

GLContextAttrs View::getGLContextAttrs() {
    return gContextAttrs;
}

// [SECTION] Design resolution

void View::setFrameSize(float width, float height) {
    if (width <= 0 || height <= 0) return;
    frameSize_ = Size(width, height);
    updateDesignResolution();
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0 || height <= 0) {
        logError("bad design resolution %g x %g; ignored", static_cast<double>(width),
                 static_cast<double>(height));
        return;
    }
    requestedDesignSize_ = Size(width, height);
    policy_ = policy;
    updateDesignResolution();
}

void View::updateDesignResolution() {
    designSize_ = requestedDesignSize_;
    float sx = frameSize_.width / designSize_.width;
    float sy = frameSize_.height / designSize_.height;
    switch (policy_) {
        case ResolutionPolicy::ExactFit:
            break;
        case ResolutionPolicy::NoBorder:
            sx = sy = std::max(sx, sy);
            break;
        case ResolutionPolicy::ShowAll:
            sx = sy = std::min(sx, sy);
            break;
        case ResolutionPolicy::FixedHeight:
            sx = sy;
            designSize_.width = frameSize_.width / sx;
            break;
        case ResolutionPolicy::FixedWidth:
            sy = sx;
            designSize_.height = frameSize_.height / sy;
            break;
    }
    scaleX_ = sx;
    scaleY_ = sy;
    float viewW = designSize_.width * sx, viewH = designSize_.height * sy;
    viewport_ =
        Rect((frameSize_.width - viewW) * 0.5f, (frameSize_.height - viewH) * 0.5f, viewW, viewH);
    if (renderer_) {
        renderer_->setViewport(sx, sy, Vec2(-viewport_.origin.x / sx, -viewport_.origin.y / sy),
                               static_cast<int>(std::lround(frameSize_.width)),
                               static_cast<int>(std::lround(frameSize_.height)));
    }
}

Size View::getVisibleSize() const {
    if (policy_ == ResolutionPolicy::NoBorder)
        return Size(frameSize_.width / scaleX_, frameSize_.height / scaleY_);
    return designSize_;
}

Vec2 View::getVisibleOrigin() const {
    if (policy_ == ResolutionPolicy::NoBorder) {
        Size visible = getVisibleSize();
        return Vec2((designSize_.width - visible.width) * 0.5f,
                    (designSize_.height - visible.height) * 0.5f);
    }
    return Vec2();
}

Vec2 View::convertPixelToDesign(float px, float py) const {
    return Vec2((px - viewport_.origin.x) / scaleX_,
                (frameSize_.height - py - viewport_.origin.y) / scaleY_);
}

Vec2 View::convertDesignToPixel(const Vec2& p) const {
    return Vec2(viewport_.origin.x + p.x * scaleX_,
                frameSize_.height - (viewport_.origin.y + p.y * scaleY_));
}

// [SECTION] Window

void View::setWindowTitle(const std::string& title) {
    if (window_) SDL_SetWindowTitle(static_cast<SDL_Window*>(window_), title.c_str());
}

void View::minimize() {
    if (window_) SDL_MinimizeWindow(static_cast<SDL_Window*>(window_));
}

}  // namespace engine
