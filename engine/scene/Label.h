// A text node: UTF-8 text in a TrueType font, with text colour, outline, shadow, alignment,
// fixed dimensions and shrink-to-fit, drawn as one textured quad.
//
// Layout (line breaks, the content size, the shrunk font size) is computed at once whenever
// the text or a style setting changes, so getContentSize() is right straight after a setter.
// The pixels are rendered lazily, at the next draw (or getTexture()), and only when the text
// or the style changed since the last rendering. The text colour, outline and shadow are baked
// into the texture; the node's displayed colour and opacity tint the quad on top of that.
//
// Units: font size, outline width, shadow offset and blur are design points; the shadow
// offset has y up. The texture holds as many pixels per point as the screen shows (at least
// one), so text stays sharp on a large window; the layout does not depend on it. The content size
// is the text box in points before any node scaling: the fixed dimensions when set, otherwise the
// widest line by the line count × the line height, both including the outline on each side. The
// shadow is drawn outside that box and does not count towards it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture2D;
class TrueTypeFont;

enum class TextHAlignment : uint8_t { Left, Center, Right };
enum class TextVAlignment : uint8_t { Top, Center, Bottom };
/// What happens to text that does not fit the fixed dimensions.
enum class LabelOverflow : uint8_t {
    None,    // lines wrap at the width; what does not fit is cut off
    Shrink,  // the font shrinks (in whole points, down to 1) until the text fits
};

/// Every setting of a label, with its defaults in one place.
struct LabelStyle {
    /// Font file name, found through FileUtils::fullPathForFilename.
    std::string fontFile;
    /// Points.
    float fontSize = 12.0f;
    Color4B textColor{255, 255, 255, 255};
    /// Outline around the glyphs, drawn under the fill; width in points, 0 = none.
    Color4B outlineColor{0, 0, 0, 255};
    int outlineWidth = 0;
    /// Drop shadow of the glyphs (outline included).
    bool shadowEnabled = false;
    Color4B shadowColor{0, 0, 0, 128};
    /// Points, y up.
    Vec2 shadowOffset{2.0f, -2.0f};
    /// Blur radius, points; 0 = a hard shadow.
    int shadowBlur = 0;
    TextHAlignment hAlign = TextHAlignment::Left;
    TextVAlignment vAlign = TextVAlignment::Top;
    /// Fixed box, points. Width 0: no wrapping, the box follows the text. Height 0: the
    /// height follows the wrapped text.
    Size dimensions{0.0f, 0.0f};
    LabelOverflow overflow = LabelOverflow::None;
    /// Extra points between lines (may be negative).
    float lineSpacing = 0.0f;
};

class Label : public Node {
public:
    /// A label with the given text, font and box; null (one line on stderr) when the font file
    /// is missing or cannot be read as a font.
    [[nodiscard]] static Label* createWithTTF(const std::string& text, const std::string& fontFile,
                                              float fontSize, const Size& dimensions = Size::zero(),
                                              TextHAlignment hAlign = TextHAlignment::Left,
                                              TextVAlignment vAlign = TextVAlignment::Top);
    /// A label with every setting from `style`; null when its font is missing.
    [[nodiscard]] static Label* createWithStyle(const std::string& text, const LabelStyle& style);
    /// A label without a font: it draws nothing until setFont succeeds.
    [[nodiscard]] static Label* create();

    bool init() override;
    ~Label() override;

    // [SECTION] Text and font
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    /// Loads `fontFile` at `fontSize` points. False (one line on stderr, label unchanged) when
    /// the file is missing or not a font.
    bool setFont(const std::string& fontFile, float fontSize);
    const std::string& getFontFile() const { return style_.fontFile; }
    /// The requested font size, points.
    float getFontSize() const { return style_.fontSize; }
    /// The size the text is laid out at: the requested size, or less when shrunk to fit.
    float getRenderedFontSize() const { return renderedFontSize_; }
    /// Height of one line at the rendered size, points.
    float getLineHeight() const { return lineHeight_; }
    /// Lines after wrapping.
    size_t getLineCount() const { return lines_.size(); }

    // [SECTION] Style
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return style_.textColor; }
    /// Outline of `width` points (≤ 0 removes it).
    void enableOutline(const Color4B& color, int width);
    void disableOutline() { enableOutline(style_.outlineColor, 0); }
    int getOutlineWidth() const { return style_.outlineWidth; }
    void enableShadow(const Color4B& color = Color4B(0, 0, 0, 128),
                      const Vec2& offset = Vec2(2.0f, -2.0f), int blur = 0);
    bool isShadowEnabled() const { return style_.shadowEnabled; }
    void setHorizontalAlignment(TextHAlignment hAlign);
    void setVerticalAlignment(TextVAlignment vAlign);
    void setAlignment(TextHAlignment hAlign) { setHorizontalAlignment(hAlign); }
    void setAlignment(TextHAlignment hAlign, TextVAlignment vAlign);
    TextHAlignment getHorizontalAlignment() const { return style_.hAlign; }
    /// Fixed box in points; (0, 0) lets the box follow the text.
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return style_.dimensions; }
    void setOverflow(LabelOverflow overflow);
    /// Applies every setting at once (the font is loaded when it changed); false when the new
    /// font is missing (the rest is applied).
    bool setStyle(const LabelStyle& style);
    const LabelStyle& getStyle() const { return style_; }
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    // [SECTION] Rendering
    /// The rendered text (rendering first when something changed); null without a font or
    /// with empty text.
    Texture2D* getTexture();
    /// Where the texture's quad lies in node space, points (the content box grown by the
    /// shadow's reach).
    Rect getTextureRect();
    /// How many times the pixels were rendered (a cost figure; tests check the dirty flag).
    uint32_t getRenderCount() const { return renderCount_; }
    /// Submits the text quad with the displayed colour and opacity.
    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;
    /// The content size follows the text; an explicit size is ignored.
    void setContentSize(const Size& size) override;

protected:
    Label();

private:
    template <typename T, typename... A>
    friend T* createAutoreleased(A&&...);
    struct Line {
        std::string text;
        int width = 0;  // pixels at the rendered size, outline included
    };
    /// Most pixels per point a label renders at (texture memory stays bounded).
    static constexpr float kMaxRenderScale = 4.0f;
    /// setFont without the layout, for callers that lay out once they are done.
    bool loadFont(const std::string& fontFile, float fontSize);
    void updateLayout();
    void renderTexture();
    float currentRenderScale();
    /// Breaks the text into lines no wider than `maxWidth` pixels (0: no limit) in `font`;
    /// false when a word had to be broken between characters.
    bool wrapLines(const TrueTypeFont& font, int outline, float maxWidth,
                   std::vector<Line>* out) const;

    LabelStyle style_;
    std::string text_;
    std::string fontPath_;  // full path of style_.fontFile
    bool hasFont_ = false;
    float textHeight_ = 0.0f;  // height of the laid-out lines, points
    float renderedFontSize_ = 0.0f;
    float lineHeight_ = 0.0f;
    std::vector<Line> lines_;
    bool textureDirty_ = true;
    RefPtr<Texture2D> texture_;
    Rect textureRect_;
    uint32_t renderCount_ = 0;
    float renderScale_ = 1.0f;  // texture pixels per point of the last rendering
    BlendFunc blend_ = BlendFunc::alphaNonPremultiplied();
};

}  // namespace engine
