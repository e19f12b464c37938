// Text labels in TrueType fonts.
//
// [SECTION] Creation
// [SECTION] Setters    - each marks the pixels dirty; those that move glyphs lay out again
// [SECTION] Layout     - line breaking, shrink-to-fit, the content size
// [SECTION] Rendering  - outline under fill, the shadow, the texture and its quad
#include "engine/scene/Label.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/base/Macros.h"
#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "engine/io/FileUtils.h"
#include "engine/render/BlendOver.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/FontCache.h"

namespace engine {

namespace {

// 1,048,576 bytes, which is 262,144 RGBA pixels or a box of 512 x 512.
constexpr size_t kKeptGlyphBytes = 1u << 20;

/// Byte length of the UTF-8 sequence starting with `lead`.
size_t utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    // The high bits of the lead byte give the length: 0xC3 >> 5 is 0x6, so two bytes; 0xE2 >> 4 is
    // 0xE, so three.
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;  // a stray continuation byte: step over it alone
}

/// One box-blur pass of radius `r` over an alpha plane, along x (`horizontal`) or y.
void boxBlur(std::vector<float>& plane, int w, int h, int r, bool horizontal) {
    // Results go to a second buffer because the running sum still has to subtract original values
    // that lie behind the current position.
    std::vector<float> out(plane.size(), 0.0f);
    const int n = horizontal ? w : h;
    const int lines = horizontal ? h : w;
    const float norm = 1.0f / static_cast<float>(2 * r + 1);
    for (int line = 0; line < lines; ++line) {
        auto at = [&](int i) -> float& {
            return horizontal ? plane[static_cast<size_t>(line) * w + i]
                              : plane[static_cast<size_t>(i) * w + line];
        };
        auto outAt = [&](int i) -> float& {
            return horizontal ? out[static_cast<size_t>(line) * w + i]
                              : out[static_cast<size_t>(i) * w + line];
        };
        float sum = 0.0f;
        // Samples outside the plane count as zero while the divisor stays 2r + 1, so alpha fades
        // towards the edges.
        for (int i = -r; i <= r; ++i) sum += (i >= 0 && i < n) ? at(i) : 0.0f;
        for (int i = 0; i < n; ++i) {
            outAt(i) = sum * norm;
            const int add = i + r + 1, drop = i - r;
            if (add < n) sum += at(add);
            if (drop >= 0) sum -= at(drop);
        }
    }
    plane.swap(out);
}

}  // namespace

// [SECTION] Creation

Label::Label() = default;

Label::~Label() = default;

bool Label::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

Label* Label::create() {
    // A label made this way has no font yet: it has zero size and draws nothing until setFont or
    // setStyle loads one.
    return createAutoreleased<Label>();
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    LabelStyle style;
    style.fontFile = fontFile;
    style.fontSize = fontSize;
    style.dimensions = dimensions;
    style.hAlign = hAlign;
    style.vAlign = vAlign;
    return createWithStyle(text, style);
}

Label* Label::createWithStyle(const std::string& text, const LabelStyle& style) {
    Label* label = create();
    if (!label) return nullptr;
    // The text is stored directly, not through setString, so that setStyle does the one layout
    // with text and style both in place.
    label->text_ = text;
    if (!label->setStyle(style)) return nullptr;  // the pool releases it
    return label;
}

// [SECTION] Setters

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    updateLayout();
}

bool Label::setFont(const std::string& fontFile, float fontSize) {
    // On failure the label keeps its former font, size and layout.
    if (!loadFont(fontFile, fontSize)) return false;
    updateLayout();
    return true;
}

// Checks and records a font without laying out; setFont and setStyle do that afterwards. The
// fields are written only once the file has been found and opened, so a failure leaves the old
// font intact.
bool Label::loadFont(const std::string& fontFile, float fontSize) {
    std::string path = FileUtils::getInstance()->fullPathForFilename(fontFile);
    if (path.empty()) {
        logError("%s: font file not found", fontFile.c_str());
        return false;
    }
    // The pointer is used only as a test. Layout and rendering ask the cache again, since a font
    // may be evicted in between.
    if (!FontCache::getInstance()->getFont(path, fontSize, 0))
        return false;  // reported by the cache
    style_.fontFile = fontFile;
    style_.fontSize = fontSize;
    fontPath_ = std::move(path);
    hasFont_ = true;
    return true;
}

void Label::setTextColor(const Color4B& color) {
    if (color == style_.textColor) return;
    style_.textColor = color;
    textureDirty_ = true;
}

void Label::enableOutline(const Color4B& color, int width) {
    width = std::max(0, width);
    if (color == style_.outlineColor && width == style_.outlineWidth) return;
    // Line widths and text height include the outline on both sides, so a new width needs a layout
    // while a new colour needs only new pixels.
    const bool relayout = width != style_.outlineWidth;
    style_.outlineColor = color;
    style_.outlineWidth = width;
    if (relayout) updateLayout();
    textureDirty_ = true;
}

void Label::enableShadow(const Color4B& color, const Vec2& offset, int blur) {
    style_.shadowEnabled = true;
    style_.shadowColor = color;
    style_.shadowOffset = offset;
    style_.shadowBlur = std::max(0, blur);
    updateLayout();  // the texture rect grows by the shadow's reach
}

void Label::setHorizontalAlignment(TextHAlignment hAlign) {
    if (hAlign == style_.hAlign) return;
    style_.hAlign = hAlign;
    // Alignment changes neither line breaks nor sizes; renderTexture applies it when it places the
    // lines.
    textureDirty_ = true;
}

void Label::setVerticalAlignment(TextVAlignment vAlign) {
    if (vAlign == style_.vAlign) return;
    style_.vAlign = vAlign;
    textureDirty_ = true;
}

void Label::setAlignment(TextHAlignment hAlign, TextVAlignment vAlign) {
    setHorizontalAlignment(hAlign);
    setVerticalAlignment(vAlign);
}

void Label::setDimensions(float width, float height) {
    // Zero leaves an axis free to follow the text, and negative values are treated as zero.
    const Size dims(std::max(0.0f, width), std::max(0.0f, height));
    if (dims == style_.dimensions) return;
    style_.dimensions = dims;
    updateLayout();
}

void Label::setOverflow(LabelOverflow overflow) {
    if (overflow == style_.overflow) return;
    style_.overflow = overflow;
    updateLayout();
}

bool Label::setStyle(const LabelStyle& style) {
    bool fontOk = true;
    // With the same file loadFont is skipped, and the new size arrives with the style copy below.
    if (!hasFont_ || style.fontFile != style_.fontFile) {
        fontOk = loadFont(style.fontFile, style.fontSize);  // laid out below, with the style
    }
    // Taken before style_ is overwritten. After a failed load it holds the name of the font still
    // in use, so style_.fontFile keeps matching fontPath_ while the rest of the new style applies.
    const std::string fontFile = hasFont_ ? style_.fontFile : style.fontFile;
    style_ = style;
    style_.fontFile = fontFile;
    style_.outlineWidth = std::max(0, style_.outlineWidth);
    style_.shadowBlur = std::max(0, style_.shadowBlur);
    style_.dimensions =
        Size(std::max(0.0f, style_.dimensions.width), std::max(0.0f, style_.dimensions.height));
    updateLayout();
    return fontOk;
}

// Callers cannot resize a label this way. updateLayout therefore has to call Node::setContentSize
// by its qualified name, or its own result would be dropped here.
void Label::setContentSize(const Size& size) {
    (void)size;  // the text decides
}

// [SECTION] Layout

bool Label::wrapLines(const TrueTypeFont& font, int outline, float maxWidth,
                      std::vector<Line>* out) const {
    bool wordsWhole = true;
    // The room left for glyphs: a width of 100.6 with an outline of 2 gives 100 - 4 = 96. A limit
    // of zero or less turns wrapping off.
    const int limit = maxWidth > 0.0f ? static_cast<int>(std::floor(maxWidth)) - 2 * outline : 0;
    auto push = [&](const std::string& text) {
        out->push_back({text, font.textWidth(text) + 2 * outline});
    };

    size_t start = 0;
    // The test includes the end of the text, so empty text yields one empty line and a final
    // newline adds an empty line after it.
    while (start <= text_.size()) {
        size_t end = text_.find('\n', start);
        if (end == std::string::npos) end = text_.size();
        const std::string paragraph = text_.substr(start, end - start);
        if (limit <= 0 || font.textWidth(paragraph) <= limit) {
            push(paragraph);
        } else {
            // Greedy word wrap; a word wider than the box is broken between characters.
            std::string line;
            size_t i = 0;
            while (i < paragraph.size()) {
                size_t wordEnd = paragraph.find(' ', i);
                if (wordEnd == std::string::npos) wordEnd = paragraph.size();
                const std::string word = paragraph.substr(i, wordEnd - i);
                // Two spaces in a row produce an empty word, which puts the extra space back into
                // the line. At the start of a line an empty word adds nothing, so leading spaces
                // vanish when a paragraph is wrapped.
                const std::string candidate = line.empty() ? word : line + " " + word;
                if (font.textWidth(candidate) <= limit) {
                    line = candidate;
                } else {
                    if (!line.empty()) push(line);
                    line.clear();
                    if (font.textWidth(word) <= limit) {
                        line = word;
                    } else {
                        wordsWhole = false;
                        std::string piece;
                        // With a limit of 30 and characters 10 wide, "cdefg" pushes "cde" and
                        // keeps "fg".
                        for (size_t c = 0; c < word.size();) {
                            const size_t len = utf8Length(static_cast<unsigned char>(word[c]));
                            const std::string next = piece + word.substr(c, len);
                            // The empty test lets a single character wider than the limit take a
                            // line by itself instead of pushing an empty piece before it.
                            if (!piece.empty() && font.textWidth(next) > limit) {
                                push(piece);
                                piece = word.substr(c, len);
                            } else {
                                piece = next;
                            }
                            c += len;
                        }
                        // The remainder stays open, so the next word can still join it on the same
                        // line.
                        line = piece;
                    }
                }
                i = wordEnd + 1;
            }
            push(line);
        }
        start = end + 1;
    }
    return wordsWhole;
}

void Label::updateLayout() {
    // Set before anything else, so that the path without a font also makes getTexture drop the old
    // picture.
    textureDirty_ = true;
    lines_.clear();
    if (!hasFont_) {
        renderedFontSize_ = 0.0f;
        lineHeight_ = 0.0f;
        Node::setContentSize(Size::zero());
        textureRect_ = Rect();
        return;
    }
    const int outline = style_.outlineWidth;
    const Size dims = style_.dimensions;
    FontCache* cache = FontCache::getInstance();

    // Lays the text out at `size`; false when it does not fit the fixed box.
    float textHeight = 0.0f;
    // Besides filling the lines, each call overwrites textHeight and lineHeight_, so the last call
    // made decides both.
    auto layoutAt = [&](float size, std::vector<Line>* lines) -> bool {
        lines->clear();
        const TrueTypeFont* font = cache->getFont(fontPath_, size, 0);
        // A font that cannot be opened counts as fitting, with no lines, so it does not set off
        // the shrink search.
        if (!font) return true;
        const bool whole = wrapLines(*font, outline, dims.width, lines);
        const float step = static_cast<float>(font->lineSkip()) + style_.lineSpacing;
        // With a font height of 30, an outline of 2, a step of 32 and three lines: 34 + 2 * 32 =
        // 98.
        textHeight = static_cast<float>(font->height() + 2 * outline) +
                     step * static_cast<float>(lines->size() > 0 ? lines->size() - 1 : 0);
        lineHeight_ = step;
        int widest = 0;
        for (const Line& line : *lines) widest = std::max(widest, line.width);
        // A word split between characters counts as not fitting even when every piece is narrow
        // enough, so Shrink tries smaller sizes before it accepts a split.
        const bool fitsWidth =
            dims.width <= 0.0f || (whole && static_cast<float>(widest) <= dims.width);
        const bool fitsHeight = dims.height <= 0.0f || textHeight <= dims.height;
        return fitsWidth && fitsHeight;
    };

    float size = style_.fontSize;
    const bool shrink =
        style_.overflow == LabelOverflow::Shrink && (dims.width > 0.0f || dims.height > 0.0f);
    // The layout stands on the left of the && because it must run in every mode; it is what fills
    // lines_.
    if (!layoutAt(size, &lines_) && shrink) {
        // The largest size, in whole points below the requested one, at which the text fits.
        int lo = 1, hi = static_cast<int>(std::ceil(style_.fontSize)) - 1;  // steps down
        // If no trial fits, the largest step stays chosen and the text is laid out at the smallest
        // size tried.
        int best = hi;
        // Binary search over the points taken off, relying on smaller text fitting wherever larger
        // text does. From 24 points with 16 as the largest fit, it tries 12, 18, 15, 17 and 16.
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            std::vector<Line> trial;
            if (layoutAt(std::max(1.0f, style_.fontSize - static_cast<float>(mid)), &trial)) {
                best = mid;
                hi = mid - 1;
            } else {
                lo = mid + 1;
            }
        }
        // For a requested size of zero the upper bound starts at -1; the inner clamp keeps that
        // from adding a point.
        size = std::max(1.0f, style_.fontSize - static_cast<float>(std::max(best, 0)));
        // Laid out once more because the last trial may have been another size, and its textHeight
        // and lineHeight_ would otherwise remain.
        layoutAt(size, &lines_);
    }
    renderedFontSize_ = size;
    textHeight_ = textHeight;

    int widest = 0;
    for (const Line& line : lines_) widest = std::max(widest, line.width);
    // Empty text still has one empty line in lines_, so it is singled out here to give zero size
    // on the free axes.
    const bool empty = text_.empty();
    const float w = dims.width > 0.0f ? dims.width : (empty ? 0.0f : static_cast<float>(widest));
    const float h = dims.height > 0.0f ? dims.height : (empty ? 0.0f : textHeight);
    Node::setContentSize(Size(w, h));

    // The texture covers the box and the shadow's reach.
    float minX = 0.0f, maxX = w, minY = 0.0f, maxY = h;  // y up, node space
    // Width 100, shadow offset x of 4 and blur 6 give minX = -2 and maxX = 110. Including 0 and w
    // keeps the box itself covered when the shadow falls to one side.
    if (style_.shadowEnabled) {
        const float b = static_cast<float>(style_.shadowBlur);
        minX = std::min(0.0f, style_.shadowOffset.x - b);
        maxX = std::max(w, w + style_.shadowOffset.x + b);
        minY = std::min(0.0f, style_.shadowOffset.y - b);
        maxY = std::max(h, h + style_.shadowOffset.y + b);
    }
    // Edges round outwards to whole points, so a span from -2.5 to 103.2 becomes -3 to 104.
    textureRect_ = Rect(std::floor(minX), std::floor(minY), std::ceil(maxX) - std::floor(minX),
                        std::ceil(maxY) - std::floor(minY));
}

// [SECTION] Rendering

Texture2D* Label::getTexture() {
    // The scale is compared on each request, so a resized window brings new pixels but no new
    // layout, which stays in points. Several setter calls between two requests cost a single
    // rendering.
    const float scale = currentRenderScale();
    if (scale != renderScale_) {
        renderScale_ = scale;
        textureDirty_ = true;
    }
    if (textureDirty_) renderTexture();
    return texture_.get();
}

Rect Label::getTextureRect() {
    // In node space and points. The origin goes negative when the shadow reaches left of or below
    // the box.
    return textureRect_;
}

float Label::currentRenderScale() {
    // Pixels per design point on the screen, so text stays sharp on a large window; whole
    // quarters only, so a window being dragged wider does not re-render every label each frame.
    View* view = Director::getInstance()->getView();
    if (!view) return 1.0f;
    // The larger axis decides, so neither is drawn with too few pixels. A scale of 1.37 becomes
    // round(5.48) / 4 = 1.25.
    const float scale = std::max(view->getScaleX(), view->getScaleY());
    return std::clamp(std::round(scale * 4.0f) / 4.0f, 1.0f, kMaxRenderScale);
}

void Label::renderTexture() {
    // Cleared before the early returns, so a label with nothing to show, or whose font fails to
    // open, is not tried again until something changes.
    textureDirty_ = false;
    const float s = renderScale_;
    const int texW = static_cast<int>(std::ceil(textureRect_.size.width * s));
    const int texH = static_cast<int>(std::ceil(textureRect_.size.height * s));
    if (!hasFont_ || text_.empty() || texW <= 0 || texH <= 0) {
        texture_.reset();
        return;
    }
    FontCache* cache = FontCache::getInstance();
    const int outline = static_cast<int>(std::lround(static_cast<float>(style_.outlineWidth) * s));
    // Fetched just before the fill font, so it carries a recent stamp in the cache and is not the
    // one evicted if the fill has to be opened. When it is null, the text is drawn without an
    // outline.
    const TrueTypeFont* stroke =
        outline > 0 ? cache->getFont(fontPath_, renderedFontSize_ * s, outline) : nullptr;
    const TrueTypeFont* fill = cache->getFont(fontPath_, renderedFontSize_ * s, 0);
    if (!fill) {
        texture_.reset();
        return;
    }

    // The glyphs (outline under fill) in the content box, pixel rows top-down.
    const Size box = getContentSize();
    const int boxW = static_cast<int>(std::ceil(box.width * s));
    const int boxH = static_cast<int>(std::ceil(box.height * s));
    // The glyphs go into one buffer kept for every label (main thread only): a label changes
    // its text in play (the score, a countdown) and would take a new one each time. A buffer
    // grown past a megabyte by a large text is not kept.
    static std::vector<uint8_t> glyphs;
    // Zeroing is required because drawText blends over what is there, and the buffer still holds
    // the previous label's glyphs.
    glyphs.assign(static_cast<size_t>(boxW) * boxH * 4, 0);
    float top = 0.0f;  // points
    // For a box 100 high and text 40 high, top is 0, 30 or 60. Text taller than its box gives a
    // negative top for Center and Bottom, and drawText clips the overflow.
    switch (style_.vAlign) {
        case TextVAlignment::Top:
            top = 0.0f;
            break;
        case TextVAlignment::Center:
            top = (box.height - textHeight_) * 0.5f;
            break;
        case TextVAlignment::Bottom:
            top = box.height - textHeight_;
            break;
    }
    for (size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        // Skipped lines keep their index, so the blank row still takes up its height.
        if (line.text.empty()) continue;
        // At scale 1 the layout already measured this font size. At other scales the line is
        // measured again, as glyph widths do not grow exactly in proportion.
        const float width = s == 1.0f
                                ? static_cast<float>(line.width)
                                : static_cast<float>(fill->textWidth(line.text) + 2 * outline);
        float left = 0.0f;  // pixels
        switch (style_.hAlign) {
            case TextHAlignment::Left:
                left = 0.0f;
                break;
            case TextHAlignment::Center:
                left = (static_cast<float>(boxW) - width) * 0.5f;
                break;
            case TextHAlignment::Right:
                left = static_cast<float>(boxW) - width;
                break;
        }
        const int x = static_cast<int>(std::lround(left));
        // Each row is scaled from its position in points and rounded once, so rounding errors do
        // not add up down the lines.
        const int y =
            static_cast<int>(std::lround((top + lineHeight_ * static_cast<float>(i)) * s));
        // The stroked glyphs extend by the outline on each side, so the fill is shifted by that
        // amount right and down to sit in the middle of the stroke.
        if (stroke) stroke->drawText(line.text, style_.outlineColor, glyphs, boxW, boxH, x, y);
        fill->drawText(line.text, style_.textColor, glyphs, boxW, boxH, x + outline, y + outline);
    }

    // Into the texture: the shadow first, the glyphs over it. The box sits at (ox, oy) of the
    // texture (rows top-down).
    std::vector<uint8_t> pixels(static_cast<size_t>(texW) * texH * 4, 0);
    // With an origin x of -2, a rect top of 23, a box height of 20 and scale 2, the box starts at
    // column 4 and row 6.
    const int ox = static_cast<int>(std::lround(-textureRect_.origin.x * s));
    const int oy = static_cast<int>(std::lround((textureRect_.getMaxY() - box.height) * s));
    if (style_.shadowEnabled) {
        // The plane has the size of the texture, not of the box, to give the blur room to spread.
        std::vector<float> alpha(static_cast<size_t>(texW) * texH, 0.0f);
        const int sx = ox + static_cast<int>(std::lround(style_.shadowOffset.x * s));
        // Subtracted because offsets point up in node space while rows run down: an offset of -3
        // at scale 2 puts the shadow 6 rows lower.
        const int sy = oy - static_cast<int>(std::lround(style_.shadowOffset.y * s));
        for (int y = 0; y < boxH; ++y) {
            const int ty = sy + y;
            if (ty < 0 || ty >= texH) continue;
            for (int x = 0; x < boxW; ++x) {
                const int tx = sx + x;
                if (tx < 0 || tx >= texW) continue;
                // Only coverage is taken, outline included; the glyph colours play no part in the
                // shadow.
                alpha[static_cast<size_t>(ty) * texW + tx] =
                    glyphs[(static_cast<size_t>(y) * boxW + x) * 4 + 3] / 255.0f;
            }
        }
        const int blur = static_cast<int>(std::lround(static_cast<float>(style_.shadowBlur) * s));
        if (blur > 0) {
            // Two box passes each way: close enough to a gaussian of that reach.
            const int r = std::max(1, blur / 2);
            // Two passes of radius r spread alpha by 2r: a blur of 6 gives r = 3 and a reach of 6,
            // the margin updateLayout allowed for.
            for (int pass = 0; pass < 2; ++pass) {
                boxBlur(alpha, texW, texH, r, true);
                boxBlur(alpha, texW, texH, r, false);
            }
        }
        const Color4B c = style_.shadowColor;
        for (size_t i = 0; i < alpha.size(); ++i) {
            // Coverage 0.5 with a shadow alpha of 128 is stored as 64. Values are written without
            // blending because the buffer is still blank.
            const float a = alpha[i] * (c.a / 255.0f);
            if (a <= 0.0f) continue;
            pixels[i * 4 + 0] = c.r;
            pixels[i * 4 + 1] = c.g;
            pixels[i * 4 + 2] = c.b;
            pixels[i * 4 + 3] = static_cast<uint8_t>(std::lround(std::min(a, 1.0f) * 255.0f));
        }
    }
    for (int y = 0; y < boxH; ++y) {
        const int ty = oy + y;
        // The bounds are tested because offset and sizes are rounded separately: a box 10 wide
        // with an origin x of -2 at scale 1.25 has ox = 3 and boxW = 13, but texW = 15.
        if (ty < 0 || ty >= texH) continue;
        for (int x = 0; x < boxW; ++x) {
            const int tx = ox + x;
            if (tx < 0 || tx >= texW) continue;
            const uint8_t* p = &glyphs[(static_cast<size_t>(y) * boxW + x) * 4];
            blendOver(&pixels[(static_cast<size_t>(ty) * texW + tx) * 4], p[0], p[1], p[2], p[3]);
        }
    }
    // Swapping with an empty vector gives the memory back, which clear() would not do. It comes
    // after the last read of the glyphs.
    if (glyphs.capacity() > kKeptGlyphBytes) std::vector<uint8_t>().swap(glyphs);

    // The texture takes the buffer as it is (no copy).
    if (texture_) {
        // The same texture object is refilled, so a pointer from an earlier getTexture stays
        // current while the label keeps its texture.
        texture_->updatePixels(std::move(pixels), texW, texH);
    } else {
        texture_ = Texture2D::createWithRGBA(std::move(pixels), texW, texH);
    }
    // Counts finished renderings only; the early returns above leave it unchanged.
    ++renderCount_;
}

void Label::draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) {
    (void)flags;
    // Pending changes are rendered here, before textureRect_ is used for the quad, so picture and
    // rectangle belong to the same layout.
    Texture2D* texture = getTexture();
    if (!texture || !renderer) return;
    const uint8_t opacity = getDisplayedOpacity();
    if (opacity == 0) return;
    // The text, outline and shadow colours are already in the pixels; the vertices carry only the
    // node's displayed colour and opacity.
    const Color4B color(getDisplayedColor(), opacity);
    const Rect& r = textureRect_;
    Vertex quad[4];
    // Corners run bottom left, bottom right, top left, top right. The lower edge takes v = 1
    // because pixel row 0 is the top of the picture while node y points up.
    quad[0] = {transform.apply(Vec2(r.getMinX(), r.getMinY())), color, Vec2(0.0f, 1.0f)};
    quad[1] = {transform.apply(Vec2(r.getMaxX(), r.getMinY())), color, Vec2(1.0f, 1.0f)};
    quad[2] = {transform.apply(Vec2(r.getMinX(), r.getMaxY())), color, Vec2(0.0f, 0.0f)};
    quad[3] = {transform.apply(Vec2(r.getMaxX(), r.getMaxY())), color, Vec2(1.0f, 0.0f)};
    renderer->drawQuad(texture, blend_, quad);
}

}  // namespace engine
