// [SECTION] Creation  [SECTION] Design resolution  [SECTION] Window
#include "engine/core/View.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Macros.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/VideoSystem.h"

namespace engine {

namespace {
// One set shared by every view in the process; setting it replaces the whole record.
GLContextAttrs gContextAttrs;
}  // namespace

// [SECTION] Creation

View* View::create(const std::string& title, Size frameSize, BackendKind kind, bool fullscreen) {
    // Rounding comes before the check, so a width of 0.4 becomes 0 and is refused, while 0.5
    // becomes 1.
    int w = static_cast<int>(std::lround(frameSize.width));
    int h = static_cast<int>(std::lround(frameSize.height));
    if (w <= 0 || h <= 0) {
        logError("bad frame size %d x %d", w, h);
        return nullptr;
    }
    // From here on every failure leaves through release() and success through autorelease(), so
    // the destructor is the one place that undoes the window and video start.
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
            view->ownsVideo_ = video::start(true);
            backend = RenderBackend::createSoftware(w, h);
            break;
        case BackendKind::Window: {
            view->ownsVideo_ = video::start(false);
            // Breaking out leaves the backend empty, and the check after the switch then reports
            // the failure and drops the view.
            if (!view->ownsVideo_) break;
            NativeWindow* window = video::openWindow(title, w, h, fullscreen);
            if (!window) break;
            view->window_ = window;
            backend = RenderBackend::createWindow(window);
            if (backend) {
                // The backend's pixel size replaces the requested one, since the two can differ;
                // the default design size follows it, so the scale starts at 1.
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
    // Must follow the creation of the renderer: without one, the scale is computed but not passed
    // on.
    view->updateDesignResolution();
    view->autorelease();
    return view;
}

View::~View() {
    renderer_.reset();  // the backend goes before its window
    video::closeWindow(window_);
    // Stops the video system only if this view's own start succeeded.
    if (ownsVideo_) video::stop();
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

// Derives scale, design size and viewport from the frame size, the requested size and the policy.
// Both sizes must be positive, as they are divisors here; the callers check that.
void View::updateDesignResolution() {
    // Starts from the request, not the last result, because the fixed policies overwrite one axis
    // and a later resize or policy change would otherwise build on that.
    designSize_ = requestedDesignSize_;
    float sx = frameSize_.width / designSize_.width;
    float sy = frameSize_.height / designSize_.height;
    // Example: a design of 800 x 600 in a frame of 1600 x 900 gives sx = 2 and sy = 1.5. ShowAll
    // takes 1.5, a viewport of 1200 x 900 at x = 200; NoBorder takes 2, a viewport of 1600 x 1200
    // at y = -150.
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
            // With the same numbers the width becomes 1600 / 1.5, about 1066.7, so the viewport
            // covers the frame exactly.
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
        // The offset is the frame's bottom-left corner in design points: (0, 75) for the NoBorder
        // example.
        renderer_->setViewport(sx, sy, Vec2(-viewport_.origin.x / sx, -viewport_.origin.y / sy),
                               static_cast<int>(std::lround(frameSize_.width)),
                               static_cast<int>(std::lround(frameSize_.height)));
    }
}

Size View::getVisibleSize() const {
    // Only NoBorder can make the viewport larger than the frame; in the example 800 x 450 points
    // stay visible.
    if (policy_ == ResolutionPolicy::NoBorder)
        return Size(frameSize_.width / scaleX_, frameSize_.height / scaleY_);
    return designSize_;
}

Vec2 View::getVisibleOrigin() const {
    if (policy_ == ResolutionPolicy::NoBorder) {
        Size visible = getVisibleSize();
        // Half of the cut-off part lies on each side: (600 - 450) / 2 = 75.
        return Vec2((designSize_.width - visible.width) * 0.5f,
                    (designSize_.height - visible.height) * 0.5f);
    }
    return Vec2();
}

// Flips y and undoes the viewport offset. Nothing is clamped: in the ShowAll example pixel (200,
// 900) gives (0, 0), and a pixel in the left border gives a negative x.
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
    video::setWindowTitle(window_, title);
}

void View::minimize() {
    video::minimizeWindow(window_);
}

bool View::setFullscreen(bool fullscreen) {
    return window_ && video::setFullscreen(window_, fullscreen);
}

bool View::isFullscreen() const {
    return video::isFullscreen(window_);
}

Size View::getWindowSize() const {
    if (!window_) return frameSize_;
    int w = 0, h = 0;
    video::getWindowSize(window_, w, h);
    return Size(static_cast<float>(w), static_cast<float>(h));
}

}  // namespace engine
