// A texture: an RGBA image in memory, uploaded to the active backend on first use.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace engine {

enum class TextureFilter : uint8_t { Linear, Nearest };
enum class TextureWrap : uint8_t { Clamp, Repeat };

class Texture2D : public Ref {
public:
    /// Loads a PNG (or any SDL2_image format) from a full path; null with one line on stderr
    /// when the file is missing or unreadable.
    [[nodiscard]] static Texture2D* createWithImageFile(const std::string& fullPath);
    /// Wraps RGBA8 pixels (row 0 at the top), `width` × `height`.
    [[nodiscard]] static Texture2D* createWithRGBA(const uint8_t* pixels, int width, int height);
    /// The same, taking `pixels` (`width` × `height` × 4 bytes) without a copy.
    [[nodiscard]] static Texture2D* createWithRGBA(std::vector<uint8_t>&& pixels, int width,
                                                   int height);
    ~Texture2D() override;

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    /// Size in points (pixels at content scale 1).
    Size getContentSize() const {
        return Size(static_cast<float>(width_), static_cast<float>(height_));
    }
    const std::string& getPath() const { return path_; }

    void setTexParameters(TextureFilter minFilter, TextureFilter magFilter, TextureWrap wrapS,
                          TextureWrap wrapT);
    void setAliasTexParameters() {
        setTexParameters(TextureFilter::Nearest, TextureFilter::Nearest, wrapS_, wrapT_);
    }
    void setAntiAliasTexParameters() {
        setTexParameters(TextureFilter::Linear, TextureFilter::Linear, wrapS_, wrapT_);
    }
    TextureFilter getMinFilter() const { return minFilter_; }
    TextureFilter getMagFilter() const { return magFilter_; }
    TextureWrap getWrapS() const { return wrapS_; }
    TextureWrap getWrapT() const { return wrapT_; }

    /// RGBA8 pixels, row 0 at the top.
    const std::vector<uint8_t>& getPixels() const { return pixels_; }
    /// True when every pixel's alpha is 255: drawn at full opacity it hides what lies below.
    bool isOpaque() const { return opaque_; }
    /// Replaces the pixels (same or new size); the backend re-uploads on next use.
    void updatePixels(const uint8_t* pixels, int width, int height);
    /// The same, taking `pixels` without a copy; ignored unless it holds `width` × `height` × 4
    /// bytes.
    void updatePixels(std::vector<uint8_t>&& pixels, int width, int height);

    /// Backend's handle (e.g. an SDL_Texture*), created lazily by the backend; not owned here
    /// when null. The backend frees it through `releaseBackendHandle`.
    void* getBackendHandle() const { return backendHandle_; }
    /// Installing a new handle releases the previous one through its releaser.
    void setBackendHandle(void* handle, void (*releaser)(void*));
    /// Forgets the handle without releasing it (its backend already freed it).
    void detachBackendHandle() {
        backendHandle_ = nullptr;
        backendReleaser_ = nullptr;
    }
    /// Changes whenever the pixels change, so the backend knows to re-upload; never the same
    /// for two textures' pixels, so a (texture, version) pair names one picture.
    uint32_t getVersion() const { return version_; }

private:
    Texture2D() = default;
    /// Called whenever pixels_ changes.
    void pixelsChanged();
    std::vector<uint8_t> pixels_;
    bool opaque_ = false;
    int width_ = 0;
    int height_ = 0;
    std::string path_;
    TextureFilter minFilter_ = TextureFilter::Linear;
    TextureFilter magFilter_ = TextureFilter::Linear;
    TextureWrap wrapS_ = TextureWrap::Clamp;
    TextureWrap wrapT_ = TextureWrap::Clamp;
    void* backendHandle_ = nullptr;
    void (*backendReleaser_)(void*) = nullptr;
    uint32_t version_ = 1;
};

}  // namespace engine
