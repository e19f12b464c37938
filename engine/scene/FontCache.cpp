// Open fonts by file, size and outline.
#include "engine/scene/FontCache.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

std::unique_ptr<FontCache>& instanceSlot() {
    static std::unique_ptr<FontCache> instance;
    return instance;
}

}  // namespace

FontCache* FontCache::getInstance() {
    auto& slot = instanceSlot();
    // After destroyInstance the next call builds a new cache, which starts the library again.
    if (!slot) slot.reset(new FontCache());
    return slot.get();
}

void FontCache::destroyInstance() {
    instanceSlot().reset();
}

FontCache::FontCache() : libraryStarted_(TrueTypeFont::startLibrary()) {}

FontCache::~FontCache() {
    // Members are destroyed only after this body ends, so the fonts are cleared by hand to close
    // them before the library stops.
    fonts_.clear();
    if (libraryStarted_) TrueTypeFont::stopLibrary();
}

FontCache::Font* FontCache::getFont(const std::string& fullPath, float sizePoints, int outline) {
    if (!libraryStarted_ || fullPath.empty()) return nullptr;
    // Sizes 22.4 and 22.5 both round to 90 quarters and share one font; the minimum is one
    // quarter.
    const int quarters = std::max(1, static_cast<int>(std::lround(sizePoints * 4.0f)));
    outline = std::max(0, outline);
    ++clock_;
    if (auto it = fonts_.find(KeyView(fullPath, quarters, outline)); it != fonts_.end()) {
        it->second.lastUse = clock_;
        return it->second.font.get();
    }
    std::unique_ptr<Font> font = TrueTypeFont::open(fullPath, quarters, outline);
    if (!font) return nullptr;  // reported by the font
    // Eviction waits until the new font has opened, so a bad file costs no cached font. The
    // smallest lastUse marks the entry to drop.
    if (fonts_.size() >= kCapacity) {
        auto oldest = fonts_.begin();
        for (auto it = fonts_.begin(); it != fonts_.end(); ++it) {
            if (it->second.lastUse < oldest->second.lastUse) oldest = it;
        }
        fonts_.erase(oldest);
    }
    Font* opened = font.get();
    fonts_[Key{fullPath, quarters, outline}] = Entry{std::move(font), clock_};
    return opened;
}

}  // namespace engine
