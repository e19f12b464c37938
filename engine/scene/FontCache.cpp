// SDL_ttf fonts by file, size and outline.
#include "engine/scene/FontCache.h"

#include <SDL_ttf.h>

#include <cmath>
#include <memory>

#include "engine/base/Macros.h"

namespace engine {

namespace {

std::unique_ptr<FontCache>& instanceSlot() {
    static std::unique_ptr<FontCache> instance;
    return instance;
}

/// Fonts are opened at a point size in quarter points with 18 dpi (a quarter of 72), so one
/// point of the request is one pixel and fractional sizes such as 22.4 keep their size.
constexpr int kQuarterDpi = 18;

}  // namespace

FontCache* FontCache::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) slot.reset(new FontCache());
    return slot.get();
}

void FontCache::destroyInstance() {
    instanceSlot().reset();
}

FontCache::FontCache() {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        logError("cannot start SDL_ttf: %s", TTF_GetError());
        return;
    }
    ttfStarted_ = true;
}

FontCache::~FontCache() {
    for (auto& [key, entry] : fonts_) TTF_CloseFont(entry.font);
    fonts_.clear();
    if (ttfStarted_) TTF_Quit();
}

FontCache::Font* FontCache::getFont(const std::string& fullPath, float sizePoints, int outline) {
    if (!ttfStarted_ || fullPath.empty()) return nullptr;
    const int quarters = std::max(1, static_cast<int>(std::lround(sizePoints * 4.0f)));
    outline = std::max(0, outline);
    const Key key{fullPath, quarters, outline};
    ++clock_;
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        it->second.lastUse = clock_;
        return it->second.font;
    }
    TTF_Font* font = TTF_OpenFontDPI(fullPath.c_str(), quarters, kQuarterDpi, kQuarterDpi);
    if (!font) {
        logError("%s: cannot open the font: %s", fullPath.c_str(), TTF_GetError());
        return nullptr;
    }
    if (outline > 0) TTF_SetFontOutline(font, outline);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (fonts_.size() >= kCapacity) {
        auto oldest = fonts_.begin();
        for (auto it = fonts_.begin(); it != fonts_.end(); ++it) {
            if (it->second.lastUse < oldest->second.lastUse) oldest = it;
        }
        TTF_CloseFont(oldest->second.font);
        fonts_.erase(oldest);
    }
    fonts_[key] = Entry{font, clock_};
    return font;
}

}  // namespace engine
