// The SDL backends: a window, or offscreen pixels (SDL's OpenGL renderer on a hidden window
// of the headless "offscreen" video driver, else SDL's software renderer on a surface).
//
// Every frame is drawn into a render-target texture, which a window then copies to its screen:
// the last finished frame can always be read back (pixels, screenshots), whatever the device.
// A window in the browser is the exception: it draws straight onto its canvas (see
// SdlBackend.cpp).
// Textures are uploaded lazily, once per version of their pixels; the upload is recorded in
// the texture's backend handle and freed with the texture or with this backend.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/render/RenderBackend.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
union SDL_Event;

namespace engine {

class SdlBackend final : public RenderBackend {
public:
    /// Offscreen pixels. With the environment variable TARMIVA_SOFTWARE_RASTER=1 the OpenGL
    /// attempt is skipped and SDL's software renderer is used at once.
    [[nodiscard]] static std::unique_ptr<SdlBackend> createOffscreen(int pixelWidth,
                                                                     int pixelHeight);
    [[nodiscard]] static std::unique_ptr<SdlBackend> createForWindow(NativeWindow* window);
    ~SdlBackend() override;

    BackendKind getKind() const override { return kind_; }
    std::string getName() const override { return name_; }
    bool hasPixels() const override { return true; }
    int getPixelWidth() const override { return width_; }
    int getPixelHeight() const override { return height_; }
    void resize(int pixelWidth, int pixelHeight) override;
    void beginFrame(const Color4F& color) override;
    void setClipRect(const PixelRect* rect) override;
    void drawGeometry(Texture2D* texture, const BlendFunc& blend, const Vertex* vertices,
                      int vertexCount, const int* indices, int indexCount) override;
    void endFrame() override;
    bool repeatFrame() override;
    bool beginUnderlay(const Color4F& color) override;
    void endUnderlay() override;
    bool continueFrame() override;
    bool drawUnderlay() override;
    bool readPixel(int x, int y, Color4B* out) override;
    bool saveScreenshot(const std::string& path) override;
    bool needsTurnedQuadsAsTriangles() const override { return colourViaTexture_; }

private:
    struct Upload;
    SdlBackend() = default;
    bool start();
    bool createFrameTarget();
    SDL_Texture* textureFor(Texture2D* texture);
    /// SDL blend mode of `blend`: the composed custom mode when the device supports it, else
    /// the nearest built-in mode. Cached per factor pair.
    int blendModeFor(const BlendFunc& blend, SDL_Texture* texture);
    static void releaseUpload(void* upload);
    /// SDL event watch of a window backend: notes that the window lost its picture.
    static int watchWindow(void* backend, SDL_Event* event);

    BackendKind kind_ = BackendKind::Software;
    std::string name_;
    SDL_Window* window_ = nullptr;  // owned only when ownsWindow_ (offscreen GL mode)
    bool ownsWindow_ = false;
    bool watching_ = false;             // watchWindow is installed (window kind)
    bool exposed_ = false;              // the window must be shown again before a frame is repeated
    void (*glFinish_)() = nullptr;      // offscreen GL: ends each frame's drawing (see endFrame)
    SDL_Surface* surface_ = nullptr;    // owned; the software fallback draws on it
    SDL_Renderer* renderer_ = nullptr;  // owned
    SDL_Texture* frame_ = nullptr;      // owned; the render target of every frame (or null)
    // SDL's software rasteriser blends colour-only triangles as normal alpha whatever the mode,
    // so it draws them from a white texture instead, which honours the mode.
    bool colourViaTexture_ = false;
    SDL_Texture* white_ = nullptr;  // owned; white, of the frame's size
    // Owned; the still underlay, a render target of the frame's size (made on first use, gone
    // after a resize).
    SDL_Texture* underlay_ = nullptr;
    std::vector<Vertex> scratch_;  // colour-only vertices re-pointed at the white texture
    int width_ = 0;
    int height_ = 0;
    std::unordered_set<Upload*> uploads_;  // owned; each also referenced by its texture's handle
    static constexpr int kFactorCount = 6;
    std::array<int, kFactorCount * kFactorCount> blendModes_{};  // 0: not resolved yet
    std::array<bool, kFactorCount * kFactorCount> blendWarned_{};
};

}  // namespace engine
