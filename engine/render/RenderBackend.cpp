/*
 * Builds the backends behind the factory functions, so callers need only the abstract interface.
 * The null kind is made directly, the other two by SdlBackend, and the caller owns the result.
 */
#include "engine/render/RenderBackend.h"

#include "engine/render/NullBackend.h"
#include "engine/render/SdlBackend.h"

namespace engine {

std::unique_ptr<RenderBackend> RenderBackend::createNull(int pixelWidth, int pixelHeight) {
    return std::make_unique<NullBackend>(pixelWidth, pixelHeight);
}

std::unique_ptr<RenderBackend> RenderBackend::createSoftware(int pixelWidth, int pixelHeight) {
    return SdlBackend::createOffscreen(pixelWidth, pixelHeight);
}

std::unique_ptr<RenderBackend> RenderBackend::createWindow(NativeWindow* window) {
    return SdlBackend::createForWindow(window);
}

}  // namespace engine
