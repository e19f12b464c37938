/*
 * Keeps a picture's RGBA pixels in memory, along with a version number and an opaque flag that
 * pixelsChanged() renews whenever the pixels are set. A render backend attaches its own data
 * through setBackendHandle(), and the releaser given with it runs when the handle is replaced or
 * the texture is destroyed.
 */
#include "engine/render/Texture2D.h"

#include <atomic>
#include <cstring>
#include <utility>

#include "engine/base/Macros.h"
#include "engine/render/ImageFile.h"

namespace engine {

Texture2D* Texture2D::createWithImageFile(const std::string& fullPath) {
    ImagePixels image;
    if (!readImageFile(fullPath, image)) return nullptr;
    auto* texture = new Texture2D();
    texture->width_ = image.width;
    texture->height_ = image.height;
    texture->path_ = fullPath;
    texture->pixels_ = std::move(image.rgba);
    texture->pixelsChanged();
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createWithRGBA(const uint8_t* pixels, int width, int height) {
    if (!pixels || width <= 0 || height <= 0) {
        logError("texture from pixels: bad size %d x %d", width, height);
        return nullptr;
    }
    auto* texture = new Texture2D();
    texture->updatePixels(pixels, width, height);
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createWithRGBA(std::vector<uint8_t>&& pixels, int width, int height) {
    // Four bytes per pixel, so 2 x 3 needs exactly 24. The cast comes first so that the product is
    // computed in size_t rather than int.
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * height * 4) {
        logError("texture from pixels: bad size %d x %d (%zu bytes)", width, height, pixels.size());
        return nullptr;
    }
    auto* texture = new Texture2D();
    texture->updatePixels(std::move(pixels), width, height);
    texture->autorelease();
    return texture;
}

Texture2D::~Texture2D() {
    if (backendHandle_ && backendReleaser_) backendReleaser_(backendHandle_);
}

void Texture2D::setTexParameters(TextureFilter minFilter, TextureFilter magFilter,
                                 TextureWrap wrapS, TextureWrap wrapT) {
    minFilter_ = minFilter;
    magFilter_ = magFilter;
    wrapS_ = wrapS;
    wrapT_ = wrapT;
}

void Texture2D::updatePixels(const uint8_t* pixels, int width, int height) {
    if (!pixels || width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
    pixels_.assign(pixels, pixels + static_cast<size_t>(width) * height * 4);
    pixelsChanged();
}

void Texture2D::updatePixels(std::vector<uint8_t>&& pixels, int width, int height) {
    // A refused update leaves the old pixels, size and version as they were.
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * height * 4)
        return;
    width_ = width;
    height_ = height;
    pixels_ = std::move(pixels);
    pixelsChanged();
}

void Texture2D::pixelsChanged() {
    static std::atomic<uint32_t> versions{1};
    // The counter is shared by all textures, so two of them do not get the same number before it
    // wraps; being atomic, this holds across threads too.
    version_ = ++versions;
    // A texture without pixels is not opaque. Otherwise the scan reads the alpha bytes at 3, 7, 11
    // and so on, until one is below 255.
    opaque_ = !pixels_.empty();
    // Most pictures have a transparent pixel early on (a corner): the scan ends there.
    for (size_t i = 3; i < pixels_.size() && opaque_; i += 4) opaque_ = pixels_[i] == 255;
}

void Texture2D::setBackendHandle(void* handle, void (*releaser)(void*)) {
    // The old handle goes to its own releaser before both are overwritten. Setting the same handle
    // again releases nothing.
    if (backendHandle_ && backendHandle_ != handle && backendReleaser_)
        backendReleaser_(backendHandle_);
    backendHandle_ = handle;
    backendReleaser_ = releaser;
}

}  // namespace engine
