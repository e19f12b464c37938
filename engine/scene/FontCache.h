// The open TrueType fonts, shared by every label: one font per file, size and outline.
//
// Fonts are opened on first use and kept (up to kCapacity; the least recently used goes
// first). A returned font stays valid until the next call that opens a font, so callers fetch
// the fonts they need at the start of each layout or rendering and never keep them. Engine
// internal: only Label uses it. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/render/TrueTypeFont.h"

namespace engine {

class FontCache {
public:
    using Font = TrueTypeFont;
    static constexpr size_t kCapacity = 48;

    static FontCache* getInstance();
    /// Closes every font (tests, end of the process).
    static void destroyInstance();

    /// The font at `fullPath` at `sizePoints` (quarter-point precision) with an outline of
    /// `outline` pixels; null with one line on stderr when the file cannot be opened as a font.
    Font* getFont(const std::string& fullPath, float sizePoints, int outline);
    /// Fonts currently open.
    size_t size() const { return fonts_.size(); }

    ~FontCache();

private:
    FontCache();
    using Key = std::tuple<std::string, int, int>;  // path, size in quarter points, outline
    using KeyView = std::tuple<std::string_view, int, int>;
    // Orders keys and views alike, so that a font already open is found by a key that views
    // the path instead of copying it: a label asks for its fonts each time it is laid out or
    // drawn.
    struct KeyLess {
        using is_transparent = void;
        static KeyView view(const Key& k) {
            return {std::get<0>(k), std::get<1>(k), std::get<2>(k)};
        }
        static KeyView view(const KeyView& k) { return k; }
        template <typename A, typename B>
        bool operator()(const A& a, const B& b) const {
            return view(a) < view(b);
        }
    };
    struct Entry {
        std::unique_ptr<Font> font;
        uint64_t lastUse = 0;
    };
    std::map<Key, Entry, KeyLess> fonts_;
    uint64_t clock_ = 0;
    bool libraryStarted_ = false;
};

}  // namespace engine
