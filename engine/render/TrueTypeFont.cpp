// TrueType fonts over SDL_ttf.
#include "engine/render/TrueTypeFont.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>

#include "engine/base/Macros.h"
#include "engine/render/BlendOver.h"

namespace engine {

namespace {

/// Fonts are opened in quarter points at 18 dpi (a quarter of 72), so one point of the request
/// is one pixel and fractional sizes such as 22.4 keep their size.
constexpr int kQuarterDpi = 18;

/// Composites an SDL surface (any format) onto an RGBA buffer at (x, y), clipped.
void blitSurface(SDL_Surface* surface, std::vector<uint8_t>& buffer, int bufW, int bufH, int x,
                 int y) {
    // RGBA32 means the bytes R, G, B, A in memory order on either endianness, so the loop below
    // can read p[0] to p[3] without masks.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return;
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    for (int sy = 0; sy < rgba->h; ++sy) {
        const int dy = y + sy;
        if (dy < 0 || dy >= bufH) continue;
        // Rows are stepped by the pitch because SDL may pad them beyond w * 4 bytes.
        const uint8_t* row = src + sy * rgba->pitch;
        for (int sx = 0; sx < rgba->w; ++sx) {
            const int dx = x + sx;
            if (dx < 0 || dx >= bufW) continue;
            const uint8_t* p = row + sx * 4;
            blendOver(&buffer[(static_cast<size_t>(dy) * bufW + dx) * 4], p[0], p[1], p[2], p[3]);
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
}

}  // namespace

struct TrueTypeFont::Face {
    TTF_Font* font;
};

bool TrueTypeFont::startLibrary() {
    // TTF_Init counts its calls; starting only from zero keeps a repeated start from needing a
    // second TTF_Quit.
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        logError("cannot start SDL_ttf: %s", TTF_GetError());
        return false;
    }
    return true;
}

void TrueTypeFont::stopLibrary() {
    TTF_Quit();
}

std::unique_ptr<TrueTypeFont> TrueTypeFont::open(const std::string& fullPath, int quarterPoints,
                                                 int outline) {
    // Size in pixels is quarterPoints * 18 / 72: a request for 22.4 points arrives rounded to 90
    // quarters and opens at 22.5 pixels.
    TTF_Font* font = TTF_OpenFontDPI(fullPath.c_str(), quarterPoints, kQuarterDpi, kQuarterDpi);
    if (!font) {
        logError("%s: cannot open the font: %s", fullPath.c_str(), TTF_GetError());
        return nullptr;
    }
    if (outline > 0) TTF_SetFontOutline(font, outline);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    return std::unique_ptr<TrueTypeFont>(new TrueTypeFont(new Face{font}));
}

TrueTypeFont::~TrueTypeFont() {
    // The handle lives inside face_, so the font is closed before the struct goes. This has to
    // happen while the library still runs.
    TTF_CloseFont(face_->font);
    delete face_;
}

int TrueTypeFont::lineSkip() const {
    return TTF_FontLineSkip(face_->font);
}

int TrueTypeFont::height() const {
    return TTF_FontHeight(face_->font);
}

int TrueTypeFont::textWidth(const std::string& text) const {
    if (text.empty()) return 0;
    int w = 0, h = 0;
    // A measuring error is not logged and looks the same to the caller as empty text.
    if (TTF_SizeUTF8(face_->font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

bool TrueTypeFont::drawsGlyph(char32_t codePoint) const {
    if (!TTF_GlyphIsProvided32(face_->font, codePoint)) return false;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(face_->font, codePoint, &minX, &maxX, &minY, &maxY, &advance) != 0)
        return false;
    // A space has an advance but an empty box, and a combining mark may have ink but no advance;
    // both give false.
    return minX < maxX && advance > 0;
}

void TrueTypeFont::drawText(const std::string& text, const Color4B& color,
                            std::vector<uint8_t>& pixels, int width, int height, int x,
                            int y) const {
    const SDL_Color sdlColor{color.r, color.g, color.b, color.a};
    // When SDL_ttf returns no surface, the pixels stay as they were and nothing is logged.
    if (SDL_Surface* surface = TTF_RenderUTF8_Blended(face_->font, text.c_str(), sdlColor)) {
        blitSurface(surface, pixels, width, height, x, y);
        SDL_FreeSurface(surface);
    }
}

}  // namespace engine
