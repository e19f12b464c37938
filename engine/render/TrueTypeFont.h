// One TrueType font file opened at one size and outline, over SDL_ttf: it measures lines of
// UTF-8 text and draws them into RGBA pixels.
//
// The FontCache opens and owns the fonts and starts and stops the font library; labels borrow
// fonts from it for one layout or one rendering. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

class TrueTypeFont {
public:
    /// Starts the font library unless it runs already; false, with one line on stderr, when it
    /// cannot start.
    [[nodiscard]] static bool startLibrary();
    /// Stops the font library (after the last font is closed).
    static void stopLibrary();

    /// The font at `fullPath` at `quarterPoints` quarter points, one point a pixel, hinted
    /// lightly, its glyphs stroked with an outline of `outline` pixels (0: none); null with one
    /// line on stderr naming the file when it cannot be opened as a font.
    [[nodiscard]] static std::unique_ptr<TrueTypeFont> open(const std::string& fullPath,
                                                            int quarterPoints, int outline);
    ~TrueTypeFont();
    TrueTypeFont(const TrueTypeFont&) = delete;
    TrueTypeFont& operator=(const TrueTypeFont&) = delete;

    /// Pixels from one baseline to the next.
    int lineSkip() const;
    /// Pixels from the top of the tallest glyph to the bottom of the lowest.
    int height() const;
    /// Width of `text` in pixels (0 for empty text or on error).
    int textWidth(const std::string& text) const;
    /// Whether the font has a glyph for `codePoint` that leaves ink and moves the pen on.
    bool drawsGlyph(char32_t codePoint) const;
    /// Draws `text` in `color` with its top-left corner at (x, y) of `pixels` (RGBA, `width` ×
    /// `height`, rows top-down), blended over what is there (straight-alpha "over"), clipped to
    /// the buffer.
    void drawText(const std::string& text, const Color4B& color, std::vector<uint8_t>& pixels,
                  int width, int height, int x, int y) const;

private:
    struct Face;  // the library's font; only the source file sees inside it
    explicit TrueTypeFont(Face* face) : face_(face) {}
    Face* face_;  // owned
};

}  // namespace engine
