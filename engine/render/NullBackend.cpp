/*
 * Remembers the frame size and counts draw calls, ignoring whatever else it is handed. beginFrame
 * zeroes the count and drawGeometry raises it, while pixel reads and screenshots fail.
 */
#include "engine/render/NullBackend.h"

#include "engine/base/Macros.h"

namespace engine {

void NullBackend::resize(int pixelWidth, int pixelHeight) {
    width_ = pixelWidth;
    height_ = pixelHeight;
}

void NullBackend::beginFrame(const Color4F& color) {
    (void)color;
    drawCalls_ = 0;
}

void NullBackend::setClipRect(const PixelRect* rect) {
    (void)rect;
}

void NullBackend::drawGeometry(Texture2D* texture, const BlendFunc& blend, const Vertex* vertices,
                               int vertexCount, const int* indices, int indexCount) {
    (void)texture;
    (void)blend;
    (void)vertices;
    (void)vertexCount;
    (void)indices;
    (void)indexCount;
    // Counts calls, not triangles: a batch of 300 indices adds one.
    ++drawCalls_;
}

bool NullBackend::readPixel(int x, int y, Color4B* out) {
    (void)x;
    (void)y;
    (void)out;
    // `out` is not written, so the result must be checked first.
    return false;
}

bool NullBackend::saveScreenshot(const std::string& path) {
    logError("screenshot '%s': the null renderer has no pixels", path.c_str());
    return false;
}

}  // namespace engine
