/*
 * Turns the recent path of the node into a triangle strip. update() maintains points_: it ages and
 * trims the list, then may append the current position. draw() leaves that list untouched, builds
 * two vertices per point in the scratch arrays and submits them through command_. Both create()
 * forms end in the texture form of initWithFade(). fade_ is the starting life of a point and also
 * the divisor for its alpha, so it has to stay positive.
 */
#include "engine/widgets/MotionStreak.h"

#include <algorithm>

#include "engine/base/Macros.h"
#include "engine/core/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/widgets/LineStrip.h"

namespace engine {

namespace {
// The head is drawn as an extra point when the node stands further than this from the newest
// point, points.
constexpr float kHeadEpsilon = 0.01f;
}  // namespace

MotionStreak* MotionStreak::create(float fade, float minSegment, float strokeWidth,
                                   const Color3B& color, const std::string& textureFile) {
    auto* streak = new MotionStreak();
    if (streak->initWithFade(fade, minSegment, strokeWidth, color, textureFile)) {
        streak->autorelease();
        return streak;
    }
    delete streak;
    return nullptr;
}

MotionStreak* MotionStreak::create(float fade, float minSegment, float strokeWidth,
                                   const Color3B& color, Texture2D* texture) {
    auto* streak = new MotionStreak();
    if (streak->initWithFade(fade, minSegment, strokeWidth, color, texture)) {
        streak->autorelease();
        return streak;
    }
    delete streak;
    return nullptr;
}

bool MotionStreak::initWithFade(float fade, float minSegment, float strokeWidth,
                                const Color3B& color, const std::string& textureFile) {
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(textureFile);
    if (!texture) {
        logError("%s: motion streak texture cannot be loaded", textureFile.c_str());
        return false;
    }
    return initWithFade(fade, minSegment, strokeWidth, color, texture);
}

bool MotionStreak::initWithFade(float fade, float minSegment, float strokeWidth,
                                const Color3B& color, Texture2D* texture) {
    if (!Node::init()) return false;
    // The negated comparisons also refuse NaN, which a plain `<= 0` test would let through.
    if (!(fade > 0.0f) || !(strokeWidth > 0.0f)) return false;
    fade_ = fade;
    // With a minimum of 0 every update adds a point, even at a standstill, because a distance of 0
    // passes the >= test in update().
    minSegment_ = std::max(0.0f, minSegment);
    stroke_ = strokeWidth;
    texture_ = texture;
    setColor(color);
    // The points live in the parent's space, so the node itself must not shift them.
    setAnchorPoint(Vec2(0.0f, 0.0f));
    setIgnoreAnchorPointForPosition(true);
    return true;
}

void MotionStreak::reset() {
    points_.clear();
}

void MotionStreak::update(float dt) {
    // Age every point; the oldest come first, so the dead ones form a prefix.
    for (Point& p : points_) p.life -= dt;
    // If every point has died this is end(), the list empties, and the test below then starts a
    // new ribbon at the current position.
    auto firstAlive =
        std::find_if(points_.begin(), points_.end(), [](const Point& p) { return p.life > 0.0f; });
    points_.erase(points_.begin(), firstAlive);

    Vec2 position = getPosition();
    if (points_.empty() || (position - points_.back().position).length() >= minSegment_) {
        points_.push_back(Point{position, fade_});
        // One point at most is added per update, so removing one is enough to hold the limit.
        if (points_.size() > kMaxPoints) points_.erase(points_.begin());
    }
}

void MotionStreak::draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) {
    (void)flags;
    if (points_.empty()) return;
    uint8_t opacity = getDisplayedOpacity();
    if (opacity == 0) return;

    centres_.clear();
    for (const Point& p : points_) centres_.push_back(p.position);
    Vec2 head = getPosition();
    // The node may have moved less than minSegment_ since the last stored point. The extra centre
    // joins the ribbon to the node for this draw and is not stored.
    bool withHead = (head - points_.back().position).length() > kHeadEpsilon;
    if (withHead) centres_.push_back(head);
    size_t n = centres_.size();
    // Also keeps the division by n - 1 below away from zero.
    if (n < 2) return;

    stripPositions_.resize(2 * n);
    stripColors_.resize(2 * n);
    stripTexCoords_.resize(2 * n);
    LineStrip::widen(centres_.data(), n, stroke_, stripPositions_.data());
    const Color3B& tint = getDisplayedColor();
    for (size_t i = 0; i < n; ++i) {
        // An index past points_ is the extra head, which counts as newborn. With fade_ 2, life 0.5
        // and opacity 200, the fraction is 0.25 and the alpha 50.
        float life = i < points_.size() ? points_[i].life : fade_;
        float fraction = clampf(life / fade_, 0.0f, 1.0f);
        auto alpha = static_cast<uint8_t>(static_cast<float>(opacity) * fraction);
        Color4B color(tint, alpha);
        stripColors_[2 * i] = color;
        stripColors_[2 * i + 1] = color;
        float along = static_cast<float>(i) / static_cast<float>(n - 1);
        stripTexCoords_[2 * i] = Vec2(0.0f, along);
        stripTexCoords_[2 * i + 1] = Vec2(1.0f, along);
    }
    // `transform` is the node's own; the points are in the parent's space.
    command_.setTransform(transform * getNodeToParentTransform().inverse());
    command_.setTexture(texture_.get());
    command_.setBlendFunc(blend_);
    command_.draw(renderer, stripPositions_.data(), stripColors_.data(), stripTexCoords_.data(),
                  2 * n);
}

}  // namespace engine
