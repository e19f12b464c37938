// 10,000 moving, rotating sprites of one texture, drawn on the software backend two ways in
// the same run: through the engine (scene graph, Sprite::draw, the renderer's batching) and as
// the same quads handed straight to SDL_RenderGeometry in one call. Each frame waits until the
// device has finished drawing (a one-pixel read-back), so both figures include the drawing.
// With TARMIVA_SOFTWARE_RASTER=1 the software backend uses SDL's software rasteriser.
//
// Last line: "sprites: engine/raw time ratio R, draw calls D". The raw path draws on a device of
// its own made the way the software backend makes its own (the same SDL render driver, a
// render-target frame of the same size, the same texture pixels), so R is the engine's own cost
// on top of the drawing.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/core/View.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

constexpr int kSprites = 10000;
constexpr int kFrameWidth = 1136;
constexpr int kFrameHeight = 640;
constexpr int kTextureSize = 32;
constexpr float kDt = 1.0f / 60.0f;

// One sprite's motion: position and velocity in design points, rotation and its speed in
// degrees. The same state drives both paths.
struct Mover {
    float x, y, vx, vy, rotation, spin;
};

struct World {
    RefPtr<View> view;
    RefPtr<Texture2D> texture;
    RefPtr<Node> root;
    std::vector<Sprite*> sprites;  // children of root
    std::vector<Mover> movers;
    uint32_t drawCalls = 0;
    std::string device;
};

World& world() {
    static World w;
    return w;
}

void step(std::vector<Mover>& movers) {
    for (Mover& m : movers) {
        m.x += m.vx * kDt;
        m.y += m.vy * kDt;
        if (m.x < 0 || m.x > kFrameWidth) m.vx = -m.vx;
        if (m.y < 0 || m.y > kFrameHeight) m.vy = -m.vy;
        m.rotation += m.spin * kDt;
    }
}

bool setUp() {
    World& w = world();
    if (w.view) return true;
    w.view = View::create("sprites", Size(kFrameWidth, kFrameHeight), BackendKind::Software);
    if (!w.view) return false;
    w.device = w.view->getRenderer()->getBackend()->getName();
    // A soft disc: opaque centre, transparent corners, so blending does real work.
    std::vector<uint8_t> pixels(kTextureSize * kTextureSize * 4);
    for (int y = 0; y < kTextureSize; ++y) {
        for (int x = 0; x < kTextureSize; ++x) {
            float dx = x - kTextureSize / 2 + 0.5f, dy = y - kTextureSize / 2 + 0.5f;
            float d = std::sqrt(dx * dx + dy * dy) / (kTextureSize / 2);
            uint8_t* p = &pixels[(y * kTextureSize + x) * 4];
            p[0] = static_cast<uint8_t>(255 - x * 4);
            p[1] = static_cast<uint8_t>(y * 8);
            p[2] = 200;
            p[3] = d < 1 ? static_cast<uint8_t>(255 * (1 - d * d)) : 0;
        }
    }
    w.texture = Texture2D::createWithRGBA(pixels.data(), kTextureSize, kTextureSize);
    w.root = Node::create();
    uint32_t seed = 12345;
    auto next = [&seed]() {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) / 16777216.0f;
    };
    for (int i = 0; i < kSprites; ++i) {
        Mover m{next() * kFrameWidth,  next() * kFrameHeight, (next() - 0.5f) * 200,
                (next() - 0.5f) * 200, next() * 360,          (next() - 0.5f) * 360};
        w.movers.push_back(m);
        Sprite* sprite = Sprite::createWithTexture(w.texture.get());
        w.root->addChild(sprite);
        w.sprites.push_back(sprite);
    }
    AutoreleasePool::getInstance().drain();
    return true;
}

// One frame through the engine: move the sprites, visit the tree, draw, wait for the device.
void engineFrame(World& w) {
    Renderer* renderer = w.view->getRenderer();
    step(w.movers);
    for (int i = 0; i < kSprites; ++i) {
        w.sprites[i]->setPosition(w.movers[i].x, w.movers[i].y);
        w.sprites[i]->setRotation(w.movers[i].rotation);
    }
    renderer->beginFrame();
    w.root->visit(renderer, AffineTransform::identity(), 0);
    renderer->endFrame();
    Color4B pixel;
    renderer->readPixel(0, 0, &pixel);
    w.drawCalls = renderer->getDrawCallCount();
}

// The same frame by hand: the quads of the same sprites computed in place and handed to
// SDL_RenderGeometry in one call. Its device is built as the software backend builds its own:
// SDL's OpenGL renderer on a hidden window of the offscreen driver, else (or with
// TARMIVA_SOFTWARE_RASTER=1) SDL's software renderer on a surface; each frame goes into a
// render-target texture of the frame's size.
struct RawPath {
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    SDL_Texture* target = nullptr;
    SDL_Texture* texture = nullptr;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

    RawPath() = default;
    RawPath(const RawPath&) = delete;
    RawPath& operator=(const RawPath&) = delete;
    ~RawPath() {
        if (texture) SDL_DestroyTexture(texture);
        if (target) SDL_DestroyTexture(target);
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
        if (window) SDL_DestroyWindow(window);
    }

    static int openGlDriver() {
        for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
            SDL_RendererInfo info;
            if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::string(info.name) == "opengl")
                return i;
        }
        return -1;
    }

    bool openDevice() {
        const char* forceRaster = std::getenv("TARMIVA_SOFTWARE_RASTER");
        const int gl = forceRaster && forceRaster[0] == '1' ? -1 : openGlDriver();
        if (gl >= 0) {
            window = SDL_CreateWindow("raw", 0, 0, kFrameWidth, kFrameHeight,
                                      SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
            if (window)
                sdl = SDL_CreateRenderer(window, gl,
                                         SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
            if (sdl) return true;
        }
        surface = SDL_CreateRGBSurfaceWithFormat(0, kFrameWidth, kFrameHeight, 32,
                                                 SDL_PIXELFORMAT_RGBA32);
        if (surface) sdl = SDL_CreateSoftwareRenderer(surface);
        return sdl != nullptr;
    }

    bool start(World& w) {
        if (!openDevice()) return false;
        target = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                   kFrameWidth, kFrameHeight);
        texture = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                    kTextureSize, kTextureSize);
        if (!target || !texture || SDL_SetRenderTarget(sdl, target) != 0) return false;
        SDL_UpdateTexture(texture, nullptr, w.texture->getPixels().data(), kTextureSize * 4);
        vertices.resize(kSprites * 4);
        for (int i = 0; i < kSprites; ++i) {
            for (int k : {0, 1, 2, 2, 1, 3}) indices.push_back(i * 4 + k);
        }
        return true;
    }

    void frame(World& w) {
        step(w.movers);
        const float half = kTextureSize / 2.0f;
        const SDL_FPoint uv[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
        const float cx[4] = {-half, half, -half, half}, cy[4] = {-half, -half, half, half};
        for (int i = 0; i < kSprites; ++i) {
            const Mover& m = w.movers[i];
            float radians = -m.rotation * 3.14159265f / 180.0f;  // clockwise degrees
            float c = std::cos(radians), s = std::sin(radians);
            for (int k = 0; k < 4; ++k) {
                SDL_Vertex& v = vertices[i * 4 + k];
                v.position.x = m.x + c * cx[k] - s * cy[k];
                v.position.y = kFrameHeight - (m.y + s * cx[k] + c * cy[k]);
                v.color = SDL_Color{255, 255, 255, 255};
                v.tex_coord = uv[k];
            }
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        SDL_RenderGeometry(sdl, texture, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
        uint8_t pixel[4];
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(sdl, &one, SDL_PIXELFORMAT_RGBA32, pixel, 4);
    }
};

double gEngineSeconds = 0;
double gRawSeconds = 0;

// Engine and raw frames alternate within one loop, so a change in the machine's load during
// the run weighs on both alike.
void BM_SpritesEngineAndRaw(benchmark::State& state) {
    if (!setUp()) {
        state.SkipWithError("no software renderer");
        return;
    }
    World& w = world();
    RawPath raw;
    if (!raw.start(w)) {
        state.SkipWithError("no SDL renderer for the raw path");
        return;
    }
    engineFrame(w);  // first upload and warm-up of both paths
    raw.frame(w);
    using Clock = std::chrono::steady_clock;
    double engineSeconds = 0, rawSeconds = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        engineFrame(w);
        auto t1 = Clock::now();
        raw.frame(w);
        auto t2 = Clock::now();
        engineSeconds += std::chrono::duration<double>(t1 - t0).count();
        rawSeconds += std::chrono::duration<double>(t2 - t1).count();
        ++frames;
    }
    gEngineSeconds = engineSeconds / static_cast<double>(frames);
    gRawSeconds = rawSeconds / static_cast<double>(frames);
    state.counters["engine_ms"] = gEngineSeconds * 1e3;
    state.counters["raw_ms"] = gRawSeconds * 1e3;
    state.counters["draw_calls"] = w.drawCalls;
}

BENCHMARK(BM_SpritesEngineAndRaw)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    double ratio = gRawSeconds > 0 ? gEngineSeconds / gRawSeconds : 0.0;
    std::printf("device: %s, %d sprites, engine %.2f ms, raw %.2f ms per frame\n",
                world().device.c_str(), kSprites, gEngineSeconds * 1e3, gRawSeconds * 1e3);
    std::printf("sprites: engine/raw time ratio %.2f, draw calls %u\n", ratio, world().drawCalls);
    world() = World();
    return 0;
}
