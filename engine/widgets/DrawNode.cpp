/*
 * Builds shapes into one indexed triangle list in node space and submits it as a single batch.
 * Each shape call appends vertices and then the indices that refer to them, so shapes paint in
 * call order and stay until clear(). draw() leaves that list untouched and writes transformed,
 * tinted copies to scratch_, so the same shapes can be drawn again under another transform or
 * opacity.
 */
#include "engine/widgets/DrawNode.h"

#include <algorithm>
#include <cmath>

namespace engine {

DrawNode* DrawNode::create(float lineWidth) {
    auto* node = new DrawNode();
    if (node->initWithLineWidth(lineWidth)) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool DrawNode::init() {
    return initWithLineWidth(kDefaultLineWidth);
}

bool DrawNode::initWithLineWidth(float lineWidth) {
    if (!Node::init()) return false;
    lineWidth_ = lineWidth;
    return true;
}

int DrawNode::segmentsForRadius(float radius) {
    // About one rim point per 2 points of circumference, at least 12 so small dots stay round.
    float circumference = 2.0f * kPi * std::fabs(radius);
    // Half the circumference is pi × radius: radius 10 gives ceil(31.4) = 32 segments. The floor
    // of 12 holds up to a radius of about 3.8, the cap of 128 from about 40.4.
    return std::clamp(static_cast<int>(std::ceil(circumference / 2.0f)), 12, 128);
}

// The returned index is a position in vertices_, good until clear(), which empties vertices and
// indices together so that no index outlives its vertex.
int DrawNode::addVertex(const Vec2& position, const Color4F& color) {
    vertices_.push_back(Vertex{position, Color4B(color), Vec2()});
    return static_cast<int>(vertices_.size()) - 1;
}

void DrawNode::drawDot(const Vec2& position, float radius, const Color4F& color) {
    if (radius <= 0.0f) return;
    int segments = segmentsForRadius(radius);
    int centre = addVertex(position, color);
    int firstRim = static_cast<int>(vertices_.size());
    for (int i = 0; i < segments; ++i) {
        float angle = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        addVertex(position + Vec2(std::cos(angle), std::sin(angle)) * radius, color);
    }
    for (int i = 0; i < segments; ++i) {
        indices_.push_back(centre);
        indices_.push_back(firstRim + i);
        // The modulo closes the disc: with 12 segments the last triangle joins rim point 11 to rim
        // point 0.
        indices_.push_back(firstRim + (i + 1) % segments);
    }
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color) {
    Vec2 dir = (to - from).getNormalized();
    // A zero direction has no side to widen towards, so a line between equal points adds nothing.
    if (dir == Vec2() || lineWidth_ <= 0.0f) return;
    Vec2 side = dir.getPerp() * (lineWidth_ * 0.5f);
    int a = addVertex(from + side, color);
    int b = addVertex(from - side, color);
    int c = addVertex(to + side, color);
    int d = addVertex(to - side, color);
    // The two triangles share the diagonal b-c, which works because a and d are opposite corners.
    indices_.insert(indices_.end(), {a, b, c, b, d, c});
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    int a = addVertex(origin, color);
    int b = addVertex(Vec2(destination.x, origin.y), color);
    int c = addVertex(Vec2(origin.x, destination.y), color);
    int d = addVertex(destination, color);
    indices_.insert(indices_.end(), {a, b, c, b, d, c});
}

void DrawNode::drawSolidPolygon(const Vec2& centre, const std::vector<Vec2>& rim,
                                const Color4F& color) {
    if (rim.size() < 3) return;
    const int middle = addVertex(centre, color);
    const int firstRim = static_cast<int>(vertices_.size());
    for (const Vec2& point : rim) addVertex(point, color);
    const int count = static_cast<int>(rim.size());
    for (int i = 0; i < count; ++i) {
        indices_.push_back(middle);
        indices_.push_back(firstRim + i);
        indices_.push_back(firstRim + (i + 1) % count);
    }
}

void DrawNode::clear() {
    vertices_.clear();
    indices_.clear();
}

void DrawNode::draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) {
    (void)flags;
    if (indices_.empty()) return;
    uint8_t opacity = getDisplayedOpacity();
    if (opacity == 0) return;
    const Color3B& tint = getDisplayedColor();
    // One scratch vertex per stored vertex keeps indices_ valid for the copy; resize() reuses the
    // capacity of earlier frames.
    scratch_.resize(vertices_.size());
    for (size_t i = 0; i < vertices_.size(); ++i) {
        const Vertex& v = vertices_[i];
        Vertex& out = scratch_[i];
        out.position = transform.apply(v.position);
        // Channels multiply as fractions of 255 and round down: 200 under a tint of 128 becomes
        // 100, while 255 leaves a channel unchanged.
        out.color = Color4B(static_cast<uint8_t>(v.color.r * tint.r / 255),
                            static_cast<uint8_t>(v.color.g * tint.g / 255),
                            static_cast<uint8_t>(v.color.b * tint.b / 255),
                            static_cast<uint8_t>(v.color.a * opacity / 255));
        out.texCoord = v.texCoord;
    }
    renderer->drawTriangles(nullptr, blend_, scratch_.data(), scratch_.size(), indices_.data(),
                            indices_.size());
}

}  // namespace engine
