// The drawing surface: a window, an offscreen pixel buffer or nothing, with the design
// resolution that maps design points to pixels.
#pragma once

#include <memory>
#include <string>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/render/Renderer.h"

namespace engine {

struct NativeWindow;

/// How the design resolution fills the frame.
enum class ResolutionPolicy : uint8_t {
    ExactFit,     // both axes stretched independently
    NoBorder,     // uniform scale, fills the frame, cuts off the overflow
    ShowAll,      // uniform scale, whole design visible, borders
    FixedHeight,  // design height fills the frame height; visible width follows the aspect
    FixedWidth,   // design width fills the frame width; visible height follows the aspect
};

/// Context attributes requested by the application (recorded; SDL takes them as hints).
struct GLContextAttrs {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8;
    int depthBits = 24, stencilBits = 8;
    int multisamplingCount = 0;
};

class View : public Ref {
public:
    /// Creates the surface: a window of `frameSize` pixels titled `title`, an offscreen
    /// software surface, or no pixels at all. Null when the backend cannot start.
    [[nodiscard]] static View* create(const std::string& title, Size frameSize, BackendKind kind,
                                      bool fullscreen = false);
    ~View() override;

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    BackendKind getBackendKind() const { return kind_; }
    /// Frame size in pixels.
    Size getFrameSize() const { return frameSize_; }
    /// Changes the frame size (window resized) and re-applies the design resolution.
    void setFrameSize(float width, float height);
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    /// Visible area in design points, and its origin.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    /// Where the design rectangle lands in the frame, pixels, origin bottom-left.
    const Rect& getViewportRect() const { return viewport_; }
    /// Window pixel (origin top-left) to design point (origin bottom-left).
    Vec2 convertPixelToDesign(float px, float py) const;
    /// Design point to window pixel (origin top-left).
    Vec2 convertDesignToPixel(const Vec2& p) const;

    Renderer* getRenderer() const { return renderer_.get(); }
    void setWindowTitle(const std::string& title);
    void minimize();
    /// Whether the surface is a window of the system's.
    bool hasWindow() const { return window_ != nullptr; }
    /// Full screen on or off (a window only; false when there is none or the system refuses).
    /// The size change comes back as a window resize.
    bool setFullscreen(bool fullscreen);
    bool isFullscreen() const;
    /// The window's size in screen units (its pixel size on an ordinary screen); the frame
    /// size without a window.
    Size getWindowSize() const;
    bool isOpen() const { return open_; }
    void close() { open_ = false; }

private:
    View() = default;
    void updateDesignResolution();

    BackendKind kind_ = BackendKind::Null;
    Size frameSize_;
    Size designSize_;
    Size requestedDesignSize_;  // as asked; the fixed policies widen one axis of designSize_
    ResolutionPolicy policy_ = ResolutionPolicy::ShowAll;
    float scaleX_ = 1.0f, scaleY_ = 1.0f;
    Rect viewport_;
    NativeWindow* window_ = nullptr;  // owned; null without a window
    std::unique_ptr<Renderer> renderer_;
    bool open_ = true;
    bool ownsVideo_ = false;  // this view started the video system
};

}  // namespace engine
