// [SECTION] Creation  [SECTION] Textures  [SECTION] Blending  [SECTION] Frames  [SECTION] Underlay
// [SECTION] Pixels
#include "engine/render/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/base/Macros.h"
#include "engine/render/DriverAllocations.h"
#include "engine/render/Texture2D.h"

namespace engine {

// The engine's vertex is handed to SDL_RenderGeometry as is: the layouts must agree.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
static_assert(offsetof(Vertex, position) == offsetof(SDL_Vertex, position));
static_assert(offsetof(Vertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Vertex, texCoord) == offsetof(SDL_Vertex, tex_coord));

// In the browser a window draws straight onto its canvas, without the frame target. There,
// binding a render-target texture makes WebGL check the framebuffer, a call that waits until
// the GPU process has drawn everything queued, so every frame would wait for the one before it;
// and copying the frame to the screen would fill every pixel once more. Nothing reads a browser
// window's pixels back.
#ifdef __EMSCRIPTEN__
constexpr bool kWindowDrawsDirectly = true;
#else
constexpr bool kWindowDrawsDirectly = false;
#endif

struct SdlBackend::Upload {
    SdlBackend* owner;
    Texture2D* source;  // not owned: the texture owns this upload through its handle
    SDL_Texture* texture;
    uint32_t version;
    int width;
    int height;
};

// [SECTION] Creation

namespace {

int findRenderDriver(const char* name) {
    int count = SDL_GetNumRenderDrivers();
    for (int i = 0; i < count; ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, name) == 0) return i;
    }
    return -1;
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::createOffscreen(int pixelWidth, int pixelHeight) {
    if (pixelWidth <= 0 || pixelHeight <= 0) {
        logError("software renderer: bad frame size %d x %d", pixelWidth, pixelHeight);
        return nullptr;
    }
    std::unique_ptr<SdlBackend> backend(new SdlBackend());
    backend->kind_ = BackendKind::Software;
    backend->width_ = pixelWidth;
    backend->height_ = pixelHeight;

    const char* forceRaster = std::getenv("TARMIVA_SOFTWARE_RASTER");
    bool tryGl = !(forceRaster && forceRaster[0] == '1') && SDL_WasInit(SDL_INIT_VIDEO) != 0;
    int glDriver = tryGl ? findRenderDriver("opengl") : -1;
    if (glDriver >= 0) {
        {
            const DriverAllocations driver;
            backend->window_ = SDL_CreateWindow("offscreen", 0, 0, pixelWidth, pixelHeight,
                                                SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
            if (backend->window_)
                backend->renderer_ =
                    SDL_CreateRenderer(backend->window_, glDriver,
                                       SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        }
        if (backend->window_) {
            backend->ownsWindow_ = true;
            if (backend->renderer_ && backend->start()) {
                backend->glFinish_ =
                    reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
                return backend;
            }
            if (backend->renderer_) SDL_DestroyRenderer(backend->renderer_);
            backend->renderer_ = nullptr;
            SDL_DestroyWindow(backend->window_);
            backend->window_ = nullptr;
            backend->ownsWindow_ = false;
        }
    }

    backend->surface_ =
        SDL_CreateRGBSurfaceWithFormat(0, pixelWidth, pixelHeight, 32, SDL_PIXELFORMAT_RGBA32);
    if (!backend->surface_) {
        logError("software renderer: cannot create a %d x %d surface: %s", pixelWidth, pixelHeight,
                 SDL_GetError());
        return nullptr;
    }
    backend->renderer_ = SDL_CreateSoftwareRenderer(backend->surface_);
    if (!backend->renderer_ || !backend->start()) {
        logError("software renderer: cannot start: %s", SDL_GetError());
        return nullptr;
    }
    return backend;
}

std::unique_ptr<SdlBackend> SdlBackend::createForWindow(NativeWindow* nativeWindow) {
    auto* window = reinterpret_cast<SDL_Window*>(nativeWindow);
    if (!window) return nullptr;
    std::unique_ptr<SdlBackend> backend(new SdlBackend());
    backend->kind_ = BackendKind::Window;
    backend->window_ = window;
    {
        const DriverAllocations driver;
        backend->renderer_ = SDL_CreateRenderer(
            window, -1,
            SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_PRESENTVSYNC);
    }
    if (!backend->renderer_) {
        logError("window renderer: no accelerated renderer (%s); using SDL's software renderer",
                 SDL_GetError());
        backend->renderer_ =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!backend->renderer_) {
        logError("window renderer: cannot start: %s", SDL_GetError());
        return nullptr;
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(backend->renderer_, &w, &h);
    backend->width_ = w;
    backend->height_ = h;
    if (!backend->start()) {
        logError("window renderer: cannot start: %s", SDL_GetError());
        return nullptr;
    }
    SDL_AddEventWatch(&SdlBackend::watchWindow, backend.get());
    backend->watching_ = true;
    return backend;
}

bool SdlBackend::start() {
    blendModes_.fill(-1);
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) name_ = info.name;
    colourViaTexture_ = name_ == "software";
    return createFrameTarget();
}

bool SdlBackend::createFrameTarget() {
    if (frame_) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_DestroyTexture(frame_);
        frame_ = nullptr;
    }
    if (kind_ == BackendKind::Window && kWindowDrawsDirectly) return true;
    frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width_,
                               height_);
    if (!frame_) return false;
    if (colourViaTexture_) {
        // The rasteriser keeps texture coordinates in whole texels: a white texture of the frame's
        // size, addressed by pixel position, gives every triangle a non-degenerate texture
        // triangle.
        if (white_) SDL_DestroyTexture(white_);
        white_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                   width_, height_);
        std::vector<uint8_t> texels(static_cast<size_t>(width_) * height_ * 4, 255);
        if (!white_ || SDL_UpdateTexture(white_, nullptr, texels.data(), width_ * 4) != 0)
            return false;
    }
    SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
    return SDL_SetRenderTarget(renderer_, frame_) == 0;
}

SdlBackend::~SdlBackend() {
    if (watching_) SDL_DelEventWatch(&SdlBackend::watchWindow, this);
    for (Upload* upload : uploads_) {
        upload->source->detachBackendHandle();
        SDL_DestroyTexture(upload->texture);
        delete upload;
    }
    uploads_.clear();
    if (frame_) SDL_DestroyTexture(frame_);
    if (white_) SDL_DestroyTexture(white_);
    if (underlay_) SDL_DestroyTexture(underlay_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (ownsWindow_ && window_) SDL_DestroyWindow(window_);
}

// A window's frame takes the size the view asks for; presenting stretches it over whatever
// the window's drawable is (the same size, unless the window is still catching up).
void SdlBackend::resize(int pixelWidth, int pixelHeight) {
    if (pixelWidth <= 0 || pixelHeight <= 0) return;
    if (pixelWidth == width_ && pixelHeight == height_ && frame_) return;
    width_ = pixelWidth;
    height_ = pixelHeight;
    if (underlay_) SDL_DestroyTexture(underlay_);
    underlay_ = nullptr;
    if (surface_) {
        // The software fallback draws on a surface of the frame size: start it afresh.
        for (Upload* upload : uploads_) {
            upload->source->detachBackendHandle();
            SDL_DestroyTexture(upload->texture);
            delete upload;
        }
        uploads_.clear();
        SDL_DestroyTexture(frame_);
        frame_ = nullptr;
        if (white_) SDL_DestroyTexture(white_);
        white_ = nullptr;
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        if (!renderer_ || !start())
            logError("software renderer: cannot resize to %d x %d: %s", width_, height_,
                     SDL_GetError());
        return;
    }
    if (!createFrameTarget())
        logError("renderer: cannot resize the frame to %d x %d: %s", width_, height_,
                 SDL_GetError());
}

// [SECTION] Textures

void SdlBackend::releaseUpload(void* handle) {
    auto* upload = static_cast<Upload*>(handle);
    upload->owner->uploads_.erase(upload);
    SDL_DestroyTexture(upload->texture);
    delete upload;
}

SDL_Texture* SdlBackend::textureFor(Texture2D* texture) {
    auto* upload = static_cast<Upload*>(texture->getBackendHandle());
    if (upload && upload->owner == this) {
        if (upload->version == texture->getVersion()) return upload->texture;
        if (upload->width == texture->getPixelsWide() &&
            upload->height == texture->getPixelsHigh()) {
            SDL_UpdateTexture(upload->texture, nullptr, texture->getPixels().data(),
                              texture->getPixelsWide() * 4);
            upload->version = texture->getVersion();
            return upload->texture;
        }
    }
    int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
    if (w <= 0 || h <= 0 || texture->getPixels().size() < static_cast<size_t>(w) * h * 4)
        return nullptr;
    SDL_Texture* sdlTexture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!sdlTexture) {
        logError("cannot upload texture '%s' (%d x %d): %s", texture->getPath().c_str(), w, h,
                 SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(sdlTexture, nullptr, texture->getPixels().data(), w * 4);
    auto* fresh = new Upload{this, texture, sdlTexture, texture->getVersion(), w, h};
    uploads_.insert(fresh);
    texture->setBackendHandle(fresh, &SdlBackend::releaseUpload);  // releases a previous upload
    return sdlTexture;
}

// [SECTION] Blending

namespace {

SDL_BlendFactor toSdl(BlendFactor factor) {
    switch (factor) {
        case BlendFactor::Zero:
            return SDL_BLENDFACTOR_ZERO;
        case BlendFactor::One:
            return SDL_BLENDFACTOR_ONE;
        case BlendFactor::SrcAlpha:
            return SDL_BLENDFACTOR_SRC_ALPHA;
        case BlendFactor::OneMinusSrcAlpha:
            return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
        case BlendFactor::DstColor:
            return SDL_BLENDFACTOR_DST_COLOR;
        case BlendFactor::OneMinusDstColor:
            return SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR;
    }
    return SDL_BLENDFACTOR_ONE;
}

// The built-in mode closest to `blend`, which every SDL renderer supports.
SDL_BlendMode nearestBuiltIn(const BlendFunc& blend) {
    if (blend.src == BlendFactor::One && blend.dst == BlendFactor::Zero) return SDL_BLENDMODE_NONE;
    if (blend.dst == BlendFactor::One) return SDL_BLENDMODE_ADD;
    if (blend.src == BlendFactor::DstColor && blend.dst == BlendFactor::Zero)
        return SDL_BLENDMODE_MOD;
    return SDL_BLENDMODE_BLEND;
}

}  // namespace

int SdlBackend::blendModeFor(const BlendFunc& blend, SDL_Texture* texture) {
    (void)texture;
    size_t key = static_cast<size_t>(blend.src) * kFactorCount + static_cast<size_t>(blend.dst);
    if (key >= blendModes_.size()) return SDL_BLENDMODE_BLEND;
    if (blendModes_[key] >= 0) return blendModes_[key];
    // Colour takes the pair as given; alpha accumulates coverage (one, one minus source alpha),
    // or is replaced when blending is off.
    bool off = blend.src == BlendFactor::One && blend.dst == BlendFactor::Zero;
    SDL_BlendMode composed = SDL_ComposeCustomBlendMode(
        toSdl(blend.src), toSdl(blend.dst), SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
        off ? SDL_BLENDFACTOR_ZERO : SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    SDL_BlendMode previous;
    SDL_GetRenderDrawBlendMode(renderer_, &previous);
    SDL_BlendMode chosen = composed;
    if (SDL_SetRenderDrawBlendMode(renderer_, composed) != 0) {
        chosen = nearestBuiltIn(blend);
        if (!blendWarned_[key]) {
            blendWarned_[key] = true;
            logError(
                "renderer '%s' lacks blend function (%d, %d); drawing it with the nearest built-in "
                "mode",
                name_.c_str(), static_cast<int>(blend.src), static_cast<int>(blend.dst));
        }
    }
    SDL_SetRenderDrawBlendMode(renderer_, previous);
    blendModes_[key] = static_cast<int>(chosen);
    return blendModes_[key];
}

// [SECTION] Frames

void SdlBackend::beginFrame(const Color4F& color) {
    SDL_SetRenderTarget(renderer_, frame_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    Color4B c(color);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
}

void SdlBackend::setClipRect(const PixelRect* rect) {
    if (!rect) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_Rect r{rect->x, rect->y, rect->w, rect->h};
    if (r.w <= 0 || r.h <= 0) {
        // An empty clip: SDL treats a zero-sized rect as "no clipping", so clip to one pixel off
        // the frame instead.
        r = SDL_Rect{-2, -2, 1, 1};
    }
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlBackend::drawGeometry(Texture2D* texture, const BlendFunc& blend, const Vertex* vertices,
                              int vertexCount, const int* indices, int indexCount) {
    SDL_Texture* sdlTexture = nullptr;
    if (texture) {
        sdlTexture = textureFor(texture);
        if (!sdlTexture) return;
        SDL_SetTextureScaleMode(sdlTexture, texture->getMagFilter() == TextureFilter::Nearest
                                                ? SDL_ScaleModeNearest
                                                : SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(sdlTexture,
                                static_cast<SDL_BlendMode>(blendModeFor(blend, sdlTexture)));
    } else if (colourViaTexture_) {
        sdlTexture = white_;
        SDL_SetTextureBlendMode(sdlTexture,
                                static_cast<SDL_BlendMode>(blendModeFor(blend, sdlTexture)));
        scratch_.assign(vertices, vertices + vertexCount);
        float invW = 1.0f / static_cast<float>(width_), invH = 1.0f / static_cast<float>(height_);
        for (Vertex& v : scratch_)
            v.texCoord = Vec2(std::clamp(v.position.x * invW, 0.0f, 1.0f),
                              std::clamp(v.position.y * invH, 0.0f, 1.0f));
        vertices = scratch_.data();
    } else {
        SDL_SetRenderDrawBlendMode(renderer_,
                                   static_cast<SDL_BlendMode>(blendModeFor(blend, nullptr)));
    }
    int drawn = 0;
    {
        // The GL driver builds and keeps its programs for a new draw state on its first use.
        const DriverAllocations driver;
        drawn =
            SDL_RenderGeometry(renderer_, sdlTexture, reinterpret_cast<const SDL_Vertex*>(vertices),
                               vertexCount, indices, indexCount);
    }
    if (drawn != 0) {
        static bool reported = false;
        if (!reported) {
            reported = true;
            logError("renderer '%s': a draw call failed: %s", name_.c_str(), SDL_GetError());
        }
    }
}

void SdlBackend::endFrame() {
    // The queued draw calls reach the GL driver here, which builds its programs on first use.
    const DriverAllocations driver;
    exposed_ = false;
    if (kind_ != BackendKind::Window) {
        SDL_RenderFlush(renderer_);
        // Offscreen GL has no buffer swap to end the frame: without a finish the driver queues
        // frame after frame (its memory grows by hundreds of megabytes and the queued drawing
        // lands on some later frame all at once). Finishing here draws each frame in its own.
        if (glFinish_) glFinish_();
        return;
    }
    if (!frame_) {  // drawn straight onto the window
        SDL_RenderPresent(renderer_);
        return;
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    SDL_SetRenderTarget(renderer_, frame_);
}

// A window whose picture was covered, hidden or resized shows nothing reliable until it is
// presented again.
int SdlBackend::watchWindow(void* data, SDL_Event* event) {
    auto* backend = static_cast<SdlBackend*>(data);
    if (event->type != SDL_WINDOWEVENT ||
        event->window.windowID != SDL_GetWindowID(backend->window_))
        return 0;
    switch (event->window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            backend->exposed_ = true;
            break;
        default:
            break;
    }
    return 0;
}

bool SdlBackend::repeatFrame() {
    if (kind_ != BackendKind::Window || !exposed_) return true;
    if (!frame_) return false;  // drawn straight onto the window: nothing to show again from
    exposed_ = false;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    SDL_SetRenderTarget(renderer_, frame_);
    return true;
}

// [SECTION] Underlay

// SDL's software rasteriser is left out: it copies textures by blits of its own, which are not
// known to keep every pixel as it is.
bool SdlBackend::beginUnderlay(const Color4F& color) {
    if (colourViaTexture_) return false;
    const DriverAllocations driver;
    if (!underlay_) {
        underlay_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                      width_, height_);
        if (!underlay_) return false;
        SDL_SetTextureBlendMode(underlay_, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(underlay_, SDL_ScaleModeNearest);
    }
    if (SDL_SetRenderTarget(renderer_, underlay_) != 0) {
        SDL_SetRenderTarget(renderer_, frame_);
        return false;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    Color4B c(color);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
    return true;
}

void SdlBackend::endUnderlay() {
    const DriverAllocations driver;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderTarget(renderer_, frame_);
}

// Every frame is drawn into the frame target, which keeps its pixels until the next frame (a
// window copies it to the screen); a browser window draws straight onto its canvas, whose
// pixels are gone once shown.
bool SdlBackend::continueFrame() {
    if (!frame_ || colourViaTexture_) return false;
    SDL_SetRenderTarget(renderer_, frame_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    return true;
}

bool SdlBackend::drawUnderlay() {
    if (!underlay_) return false;
    const DriverAllocations driver;
    return SDL_RenderCopy(renderer_, underlay_, nullptr, nullptr) == 0;
}

// [SECTION] Pixels

bool SdlBackend::readPixel(int x, int y, Color4B* out) {
    if (!out || x < 0 || y < 0 || x >= width_ || y >= height_) return false;
    uint8_t rgba[4] = {0, 0, 0, 0};
    SDL_Rect r{x, y, 1, 1};
    SDL_SetRenderTarget(renderer_, frame_);
    if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, rgba, 4) != 0) return false;
    *out = Color4B(rgba[0], rgba[1], rgba[2], rgba[3]);
    return true;
}

bool SdlBackend::saveScreenshot(const std::string& path) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width_) * height_ * 4);
    SDL_SetRenderTarget(renderer_, frame_);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                             width_ * 4) != 0) {
        logError("screenshot '%s': cannot read the frame: %s", path.c_str(), SDL_GetError());
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width_, height_, 32,
                                                              width_ * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        logError("screenshot '%s': %s", path.c_str(), SDL_GetError());
        return false;
    }
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) logError("screenshot '%s': cannot write the PNG: %s", path.c_str(), IMG_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace engine
