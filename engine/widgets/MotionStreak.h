// A fading ribbon that follows the node's position: each update(dt) that finds the node at
// least the minimum segment length away from the last point adds a point there; every point
// fades out over the fade time and is dropped when its time is up. The ribbon is drawn in the
// parent's space (the points are parent-space positions), as a textured triangle strip of the
// stroke width, tinted by the node's colour, each point's alpha falling from the displayed
// opacity at birth to 0 at the end of its time.
//
// Nothing schedules it: whoever owns the streak calls update(dt) every frame (the trail of a
// damaged aircraft moves it and updates it; an orphaned trail is only updated, so it fades).
// The texture's first axis runs across the ribbon (0 on the left, 1 on the right, seen along
// the motion) and its second along it, stretched from the tail (0) to the head (1).
#pragma once

#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/widgets/StripCommand.h"

namespace engine {

class MotionStreak : public Node {
public:
    /// Most points a ribbon keeps; the oldest go first beyond it.
    static constexpr size_t kMaxPoints = 1024;

    /// `fade` seconds, `minSegment` points, `strokeWidth` points, colour, and a texture file
    /// through the director's texture cache. Null when fade or stroke is not positive or the
    /// texture cannot be loaded.
    [[nodiscard]] static MotionStreak* create(float fade, float minSegment, float strokeWidth,
                                              const Color3B& color, const std::string& textureFile);
    [[nodiscard]] static MotionStreak* create(float fade, float minSegment, float strokeWidth,
                                              const Color3B& color, Texture2D* texture);
    bool initWithFade(float fade, float minSegment, float strokeWidth, const Color3B& color,
                      const std::string& textureFile);
    bool initWithFade(float fade, float minSegment, float strokeWidth, const Color3B& color,
                      Texture2D* texture);

    /// Ages the points by `dt` seconds, drops the dead ones and adds the node's position when
    /// it is at least the minimum segment away from the newest point (or there is none).
    void update(float dt) override;
    /// Forgets every point.
    void reset();

    void setTexture(Texture2D* texture) { texture_ = texture; }
    Texture2D* getTexture() const { return texture_.get(); }
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }
    /// Points alive now.
    size_t getPointCount() const { return points_.size(); }

    /// Submits the ribbon (nothing with fewer than two points).
    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

protected:
    MotionStreak() = default;

    struct Point {
        Vec2 position;  // parent space
        float life;     // seconds left
    };

    float fade_ = 1.0f;
    float minSegment_ = 1.0f;
    float stroke_ = 1.0f;
    RefPtr<Texture2D> texture_;
    BlendFunc blend_ = BlendFunc::alphaNonPremultiplied();
    std::vector<Point> points_;  // oldest first
    // Scratch arrays reused by draw().
    std::vector<Vec2> centres_;
    std::vector<Vec2> stripPositions_;
    std::vector<Color4B> stripColors_;
    std::vector<Vec2> stripTexCoords_;
    StripCommand command_;
};

}  // namespace engine
