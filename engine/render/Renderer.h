// Collects the geometry of one frame in drawing order and hands it to the active backend.
//
// Nodes submit triangles in world space (design points, y up) from their draw(). Consecutive
// submissions with the same texture, blend function and wrap mode are merged into one batch,
// which the backend draws with one call. The backend maps design points to pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

class Texture2D;
class RenderBackend;

/// One vertex: position in world space, colour, texture coordinates (0-1 across the texture;
/// beyond 1 repeats when the texture wraps).
struct Vertex {
    Vec2 position;
    Color4B color;
    Vec2 texCoord;
};

/// Which backend draws: a real window, offscreen pixels, or nothing at all.
enum class BackendKind : uint8_t { Window, Software, Null };

class Renderer {
public:
    explicit Renderer(std::unique_ptr<RenderBackend> backend);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Indexed triangles. `texture` may be null (untextured, colour only).
    void drawTriangles(Texture2D* texture, const BlendFunc& blend, const Vertex* vertices,
                       size_t vertexCount, const int* indices, size_t indexCount);
    /// A quad of four vertices in the order bottom-left, bottom-right, top-left, top-right.
    void drawQuad(Texture2D* texture, const BlendFunc& blend, const Vertex* quad);
    /// A triangle strip of `count` vertices (count ≥ 3).
    void drawTriangleStrip(Texture2D* texture, const BlendFunc& blend, const Vertex* vertices,
                           size_t count);

    /// Clipping to a world-space rectangle for everything drawn until the matching pop.
    void pushClipRect(const Rect& worldRect);
    void popClipRect();

    /// Starts a frame: clears the queue.
    void beginFrame();
    /// Draws the queue through the backend and presents; a frame that is the same picture as
    /// the last one drawn is not drawn again (wasFrameRepeated).
    void endFrame();

    void setClearColor(const Color4F& color) { clearColor_ = color; }
    /// Design-to-pixel mapping: pixel x = (p.x − origin.x) × scaleX, pixel y (row, from the top)
    /// = pixelHeight − (p.y − origin.y) × scaleY. `origin` is the design point at the frame's
    /// bottom-left pixel corner. Also resizes the backend to `pixelWidth` × `pixelHeight`.
    void setViewport(float scaleX, float scaleY, Vec2 origin, int pixelWidth, int pixelHeight);
    /// World (design) point to frame pixel, origin top-left.
    Vec2 worldToPixel(Vec2 p) const {
        return {(p.x - originX_) * scaleX_, pixelHeight_ - (p.y - originY_) * scaleY_};
    }

    /// Draw calls issued in the last finished frame (the underlay's copy is one).
    uint32_t getDrawCallCount() const { return lastDrawCalls_; }
    /// Vertices drawn in the last finished frame.
    uint32_t getVertexCount() const { return lastVertices_; }
    /// True when the last frame was the same picture as the last one drawn (the same geometry,
    /// textures and their pixels, blending, clipping and clear colour): nothing was drawn, no
    /// draw call issued and no pixel filled, and the device still shows the frame it drew.
    bool wasFrameRepeated() const { return lastRepeated_; }
    /// Counting of the pixels each frame fills (off by default: it costs a little per triangle).
    void setCountsFill(bool counts) { countsFill_ = counts; }
    bool countsFill() const { return countsFill_; }
    /// Pixels filled by the last finished frame while counting: the area of every drawn
    /// triangle, cut to its clip rectangle and the frame, summed, and that of the underlay's
    /// copy (in the frame that makes the underlay, its batches count too); 0 when not counting.
    double getFilledPixels() const { return lastFilledPixels_; }
    /// getFilledPixels() over the frame's pixels: 1.0 when every pixel is covered once.
    double getOverdraw() const;
    /// Whether the first batches of a frame that stand still from frame to frame are drawn
    /// once into a picture the backend keeps and copied from it (on by default where the
    /// backend keeps one; the frame is the same either way).
    void setKeepsUnderlay(bool keeps) { keepsUnderlay_ = keeps; }
    /// Batches of the last finished frame drawn by copying the kept underlay (0: none).
    uint32_t getUnderlaidBatchCount() const { return lastUnderlaid_; }
    /// Writes the last finished frame as a PNG; false when the backend has no pixels.
    bool screenshot(const std::string& path);
    /// RGBA of one pixel of the last frame (pixel coordinates, row 0 at the top); false when
    /// the backend has no pixels.
    bool readPixel(int x, int y, Color4B* out);
    RenderBackend* getBackend() const { return backend_.get(); }
    BackendKind getBackendKind() const;

private:
    struct Batch;
    struct Scissor;
    struct Impl;
    std::unique_ptr<RenderBackend> backend_;
    std::unique_ptr<Impl> impl_;
    Color4F clearColor_{0, 0, 0, 1};
    float scaleX_ = 1.0f, scaleY_ = 1.0f, originX_ = 0.0f, originY_ = 0.0f;
    float pixelHeight_ = 0.0f;
    uint32_t lastDrawCalls_ = 0;
    uint32_t lastVertices_ = 0;
    bool countsFill_ = false;
    bool lastRepeated_ = false;
    bool keepsUnderlay_ = true;
    uint32_t lastUnderlaid_ = 0;
    double lastFilledPixels_ = 0.0;
    std::vector<int> stripIndices_;  // scratch for drawTriangleStrip
    // The backend's needsTurnedQuadsAsTriangles(): SDL's software rasteriser, which draws
    // rectangles as blits with rounded edges. There a rectangle may leave a pixel lying wholly
    // inside it undrawn, so no rectangle is taken to hide what lies below.
    bool turnedQuadsAsTriangles_ = false;
    bool drawTurnedQuad(Texture2D* texture, const BlendFunc& blend, const Vertex* quad);
    void noteOccluder(const Vertex* quad);
    void findHiddenPixels();
    bool cutByLaterOccluders(size_t batch, int& x0, int& y0, int& x1, int& y1) const;
    size_t prepareUnderlay(double* composedFill, uint32_t* composedCalls);
    bool drawBatch(size_t i, const Scissor** current);
};

}  // namespace engine
