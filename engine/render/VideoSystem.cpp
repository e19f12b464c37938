// SDL's video subsystem and window calls for the View.
#include "engine/render/VideoSystem.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/base/Macros.h"
#include "engine/config.h"
#include "engine/render/DriverAllocations.h"

namespace engine::video {

namespace {
SDL_Window* sdlWindow(NativeWindow* window) {
    return reinterpret_cast<SDL_Window*>(window);
}
}  // namespace

bool start(bool headless) {
    // The hint must be set before SDL_InitSubSystem, which picks the driver. A driver named in the
    // environment is respected even for a headless start.
    if (headless && !std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // SDL counts subsystem starts, so each successful start needs its own stop.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (!headless) logError("cannot start the video subsystem: %s", SDL_GetError());
        return false;
    }
    return true;
}

void stop() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

NativeWindow* openWindow(const std::string& title, int width, int height, bool fullscreen) {
    const Uint32 flags = SDL_WINDOW_RESIZABLE | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    SDL_Window* window = nullptr;
    {
        // The guard covers window creation alone; its scope ends before the error check and the
        // size limit.
        const DriverAllocations driver;
        window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  width, height, flags);
    }
    if (!window) {
        logError("cannot open a %d x %d window: %s", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, config::kMinWindowWidth, config::kMinWindowHeight);
    return reinterpret_cast<NativeWindow*>(window);
}

void closeWindow(NativeWindow* window) {
    if (window) SDL_DestroyWindow(sdlWindow(window));
}

bool setFullscreen(NativeWindow* window, bool fullscreen) {
    // A null window gives false without a log line, unlike a refusal by SDL.
    if (!window) return false;
    if (SDL_SetWindowFullscreen(sdlWindow(window),
                                fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        return true;
    logError("cannot %s full screen: %s", fullscreen ? "go to" : "leave", SDL_GetError());
    return false;
}

bool isFullscreen(NativeWindow* window) {
    // SDL_WINDOW_FULLSCREEN_DESKTOP includes the SDL_WINDOW_FULLSCREEN bit, so this one test
    // recognises the desktop mode used by openWindow and setFullscreen.
    return window && (SDL_GetWindowFlags(sdlWindow(window)) & SDL_WINDOW_FULLSCREEN) != 0;
}

void getWindowSize(NativeWindow* window, int& width, int& height) {
    // Both sizes are zeroed first, so a null window reports 0 x 0 rather than leaving the caller's
    // variables untouched.
    width = height = 0;
    if (window) SDL_GetWindowSize(sdlWindow(window), &width, &height);
}

void setWindowTitle(NativeWindow* window, const std::string& title) {
    if (window) SDL_SetWindowTitle(sdlWindow(window), title.c_str());
}

void minimizeWindow(NativeWindow* window) {
    if (window) SDL_MinimizeWindow(sdlWindow(window));
}

}  // namespace engine::video
