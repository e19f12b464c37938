/*
 * Decodes an image through SDL_image, converts it to RGBA and copies the rows into the caller's
 * buffer, freeing both SDL surfaces on the way out.
 */
#include "engine/render/ImageFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/base/Macros.h"

namespace engine {

bool readImageFile(const std::string& fullPath, ImagePixels& out) {
    SDL_Surface* loaded = IMG_Load(fullPath.c_str());
    if (!loaded) {
        logError("cannot load image '%s': %s", fullPath.c_str(), IMG_GetError());
        return false;
    }
    // RGBA32 names the layout whose bytes lie in memory as R, G, B, A on either byte order.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        logError("cannot convert image '%s' to RGBA: %s", fullPath.c_str(), SDL_GetError());
        return false;
    }
    if (rgba->w <= 0 || rgba->h <= 0) {
        SDL_FreeSurface(rgba);
        logError("image '%s' is empty", fullPath.c_str());
        return false;
    }
    // Every failing return is above this line, which keeps `out` unchanged on failure.
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        // Copied row by row because the source advances by pitch, which may include padding, while
        // the output rows are packed.
        std::memcpy(&out.rgba[static_cast<size_t>(y) * rgba->w * 4],
                    src + static_cast<size_t>(y) * rgba->pitch, static_cast<size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace engine
