// The drawing device behind the Renderer: executes batches of pixel-space triangles.
//
// Internal to the engine: the Renderer and the View use it, nodes never do. Three kinds exist:
// a window (SDL window with an accelerated SDL renderer), software (offscreen pixels: SDL's
// OpenGL renderer on the headless "offscreen" video driver when a GL context can be had, else
// SDL's software renderer on a surface) and null (no pixels at all). The SDL backends draw
// each frame into a render-target texture, so the last finished frame can always be read back.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

class Texture2D;
struct NativeWindow;

/// A rectangle in pixels of the frame, origin top-left, y down.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const PixelRect& o) const = default;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    /// A backend without pixels: accepts and counts everything, draws nothing.
    [[nodiscard]] static std::unique_ptr<RenderBackend> createNull(int pixelWidth, int pixelHeight);
    /// Offscreen pixels of `pixelWidth` × `pixelHeight`. Tries SDL's OpenGL renderer on a hidden
    /// window (the "offscreen" video driver runs it headless), then SDL's software renderer on
    /// a surface. Null only when neither can start (one line on stderr).
    [[nodiscard]] static std::unique_ptr<RenderBackend> createSoftware(int pixelWidth,
                                                                       int pixelHeight);
    /// Draws into `window` (not owned) with an accelerated SDL renderer, falling back to SDL's
    /// software renderer for the window. Null when none can start.
    [[nodiscard]] static std::unique_ptr<RenderBackend> createWindow(NativeWindow* window);

    virtual BackendKind getKind() const = 0;
    /// Name of the device in use: "null", or the SDL renderer's name ("opengl", "software", ...).
    virtual std::string getName() const = 0;
    /// Whether readPixel / saveScreenshot give real pixels.
    virtual bool hasPixels() const = 0;
    virtual int getPixelWidth() const = 0;
    virtual int getPixelHeight() const = 0;
    /// New frame size in pixels (window resized).
    virtual void resize(int pixelWidth, int pixelHeight) = 0;

    /// Starts a frame cleared to `color`.
    virtual void beginFrame(const Color4F& color) = 0;
    /// Clips the following draws to `rect` (pixels); null turns clipping off.
    virtual void setClipRect(const PixelRect* rect) = 0;
    /// One draw call: indexed triangles whose positions are already in pixels (origin top-left)
    /// and whose texture coordinates lie in [0, 1]. `texture` may be null (colour only).
    virtual void drawGeometry(Texture2D* texture, const BlendFunc& blend, const Vertex* vertices,
                              int vertexCount, const int* indices, int indexCount) = 0;
    /// Ends the frame (a window shows it).
    virtual void endFrame() = 0;
    /// Stands for a frame the same as the last one, drawn with no call at all: true when the
    /// device still shows (and holds) the last frame, false when it must be drawn again (a
    /// window that lost its picture and keeps no copy of it).
    virtual bool repeatFrame() { return true; }

    /// A picture of the frame's size kept from one frame to the next (the still underlay): the
    /// draws between beginUnderlay and endUnderlay go into it instead of the frame, and
    /// drawUnderlay copies it over the frame pixel for pixel. beginUnderlay starts it afresh,
    /// cleared to `color`; false when the device keeps no such picture (the default).
    virtual bool beginUnderlay(const Color4F& color) {
        (void)color;
        return false;
    }
    /// Back to drawing into the frame.
    virtual void endUnderlay() {}
    /// Starts a frame on the pixels of the last frame drawn, as they are (not cleared); false
    /// when the device does not keep them from one frame to the next (the default).
    virtual bool continueFrame() { return false; }
    /// Copies the kept picture onto the frame, every pixel as it is (no blending), inside the
    /// clip; false when there is none (never made, or lost with a resize).
    virtual bool drawUnderlay() { return false; }

    /// RGBA of pixel (x, y) of the last frame, row 0 at the top; false out of range or without
    /// pixels. Waits for the device to finish drawing.
    virtual bool readPixel(int x, int y, Color4B* out) = 0;
    /// Writes the last frame as a PNG at `path`; false (one line on stderr) when it cannot.
    virtual bool saveScreenshot(const std::string& path) = 0;
    /// True when quads that sit square on the screen but show their texture turned by a
    /// quarter must come as triangles that pair into no rectangle: SDL's software rasteriser
    /// turns such rectangles into blits and gets the quarter turn wrong.
    virtual bool needsTurnedQuadsAsTriangles() const { return false; }
};

}  // namespace engine
