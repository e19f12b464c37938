#include "engine/render/Texture2D.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <utility>

#include "engine/base/Macros.h"

namespace engine {

Texture2D* Texture2D::createWithImageFile(const std::string& fullPath) {
    SDL_Surface* loaded = IMG_Load(fullPath.c_str());
    if (!loaded) {
        logError("cannot load image '%s': %s", fullPath.c_str(), IMG_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        logError("cannot convert image '%s' to RGBA: %s", fullPath.c_str(), SDL_GetError());
        return nullptr;
    }
    if (rgba->w <= 0 || rgba->h <= 0) {
        SDL_FreeSurface(rgba);
        logError("image '%s' is empty", fullPath.c_str());
        return nullptr;
    }
    auto* texture = new Texture2D();
    texture->width_ = rgba->w;
    texture->height_ = rgba->h;
    texture->path_ = fullPath;
    texture->pixels_.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(&texture->pixels_[static_cast<size_t>(y) * rgba->w * 4],
                    src + static_cast<size_t>(y) * rgba->pitch, static_cast<size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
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
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * height * 4)
        return;
    width_ = width;
    height_ = height;
    pixels_ = std::move(pixels);
    pixelsChanged();
}

void Texture2D::pixelsChanged() {
    ++version_;
    opaque_ = !pixels_.empty();
    // Most pictures have a transparent pixel early on (a corner): the scan ends there.
    for (size_t i = 3; i < pixels_.size() && opaque_; i += 4) opaque_ = pixels_[i] == 255;
}

void Texture2D::setBackendHandle(void* handle, void (*releaser)(void*)) {
    if (backendHandle_ && backendHandle_ != handle && backendReleaser_)
        backendReleaser_(backendHandle_);
    backendHandle_ = handle;
    backendReleaser_ = releaser;
}

}  // namespace engine
