// Draws the flight paths as textured triangle strips: a wide dashed band while a finger draws
// a path and a thin continuous line after it lifts, cross-faded by the path's fade. Each strip
// runs from the aircraft's position to the path's end, and its texture coordinate along the
// path is the distance travelled, so the dashes stay fixed to the path as the aircraft uses
// it up. All bands are drawn before all lines; enemy paths are never drawn.
//
// Drawing allocates nothing: every strip is built in four fixed arrays sized for the longest
// path, allocated once when the node is set up.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/Math.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"
#include "engine/widgets/CustomCommand.h"
#include "engine/widgets/DrawNode.h"
#include "engine/widgets/StripCommand.h"

namespace PathControl {
class Path;
}
class GameObject;

class PathDrawing : public engine::DrawNode {
public:
    static constexpr const char* DASH_TEXTURE = "textures-trails/path-dash.png";
    static constexpr const char* LINE_TEXTURE = "textures-trails/path-line.png";
    /// Most centre points of one strip: a path's samples ahead of the aircraft plus its position.
    static constexpr unsigned int CAPACITY = 300;
    /// Strip colour of a friendly aircraft's path (others are white).
    static constexpr engine::Color3B FRIENDLY_COLOR{187, 95, 102};
    /// A look whose opacity (0-255, before the alpha factor) is this or less is not drawn.
    static constexpr int MIN_VISIBLE_ALPHA = 9;

    [[nodiscard]] static PathDrawing* create();
    /// Places the node at the origin, allocates the buffers, takes the edition's widths and
    /// texture scales and loads the two textures. False when the node cannot be initialised.
    bool setup();

    /// Queues onDraw at the node's place in the frame.
    void draw(engine::Renderer* renderer, const engine::AffineTransform& transform,
              uint32_t flags) override;
    /// Draws every band (additive, repeat-wrapped dash texture), then every line.
    void onDraw(engine::Renderer* renderer, const engine::AffineTransform& transform,
                uint32_t flags);
    /// The dashed bands of all drawable paths, newest path first.
    void drawPaths(float width, float textureScale, float alphaFactor);
    /// The continuous lines of all drawable paths, newest path first.
    void drawContinuousPaths(float width, float textureScale, float alphaFactor);
    /// Builds the strip of `path` for `object` over its next `segments` samples and draws it:
    /// the band (continuous false, opacity 1 - fade) or the line (opacity fade). `width` in
    /// design points, `textureScale` texture repeats per design point of path length.
    void formatPath(const PathControl::Path& path, const GameObject& object, int segments,
                    bool continuous, float width, float textureScale, float alphaFactor);
    /// Draws the strip of `centreCount` centre points held in the buffers.
    void drawPath(unsigned int centreCount);

    // Edition values and buffers, for tests and diagnostics.
    float getDashWidth() const { return dashWidth; }
    float getDashTextureScale() const { return dashTextureScale; }
    float getLineWidth() const { return lineWidth; }
    float getLineTextureScale() const { return lineTextureScale; }
    engine::Texture2D* getDashTexture() const { return dashTexture.get(); }
    engine::Texture2D* getLineTexture() const { return lineTexture.get(); }
    const engine::Vec2* getCentres() const { return centres.get(); }
    const engine::Vec2* getVertices() const { return vertices.get(); }
    const engine::Color4B* getColours() const { return colours.get(); }
    const engine::Vec2* getTexCoords() const { return texCoords.get(); }

    /// What one strip drawn in the frame was; kept for the last kMaxDrawRecords strips.
    struct DrawRecord {
        std::int64_t objectId = 0;
        bool continuous = false;
        uint8_t alpha = 0;
        engine::Color3B color;
        engine::BlendFunc blend;
        unsigned int centreCount = 0;
    };
    static constexpr int kMaxDrawRecords = 16;
    /// The strips of the last onDraw, in drawing order (at most kMaxDrawRecords).
    int getDrawRecordCount() const { return drawRecordCount; }
    const DrawRecord& getDrawRecord(int i) const { return drawRecords[i]; }

protected:
    PathDrawing() = default;
    template <typename T, typename... A>
    friend T* engine::createAutoreleased(A&&...);
    void drawLook(bool continuous, float width, float textureScale, float alphaFactor);

    engine::CustomCommand command;
    engine::RefPtr<engine::Texture2D> dashTexture;
    engine::RefPtr<engine::Texture2D> lineTexture;
    float dashWidth = 8.0f;
    float dashTextureScale = 1.0f / 30.0f;
    float lineWidth = 2.0f;
    float lineTextureScale = 1.0f;
    float lineAlpha = 1.0f;
    float dashAlpha = 1.0f;
    unsigned int capacity = CAPACITY;
    std::unique_ptr<engine::Vec2[]> centres;     // capacity points
    std::unique_ptr<engine::Vec2[]> vertices;    // 2 x capacity
    std::unique_ptr<engine::Color4B[]> colours;  // 2 x capacity
    std::unique_ptr<engine::Vec2[]> texCoords;   // 2 x capacity

    engine::StripCommand strip;
    engine::Renderer* renderer = nullptr;  // set for the length of onDraw only
    engine::Texture2D* boundTexture = nullptr;
    engine::BlendFunc blend = engine::BlendFunc::additive();
    // The current strip's identity for the draw records.
    std::int64_t currentObject = 0;
    bool currentContinuous = false;
    DrawRecord drawRecords[kMaxDrawRecords];
    int drawRecordCount = 0;
};
