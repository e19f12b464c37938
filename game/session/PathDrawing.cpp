/*
 * Draws the flight paths still ahead of their aircraft as textured ribbons, in two passes over the
 * same path list. The first pass shows a dashed look and the second a continuous one; each path's
 * fade value splits its opacity between them. A frame's draw only queues a command, and the real
 * work runs when the renderer calls back into onDraw. Each path is built in the shared buffers and
 * drawn before the next one overwrites them, so building and drawing must stay paired.
 */
#include "session/PathDrawing.h"

#include "data/AppData.h"
#include "engine/core/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/widgets/LineStrip.h"
#include "world/GameContext.h"
#include "world/GameObject.h"
#include "world/PathControl.h"

// The node is handed to the autorelease pool only after setup succeeds, so a failed one can be
// deleted directly. A caller that wants to keep the result must retain it or add it to a parent.
PathDrawing* PathDrawing::create() {
    auto* node = new PathDrawing();
    if (node->setup()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool PathDrawing::setup() {
    if (!initWithLineWidth(kDefaultLineWidth)) return false;
    setPosition(engine::Vec2(0.0f, 0.0f));
    setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    setIgnoreAnchorPointForPosition(true);

    capacity = CAPACITY;
    // Sized once and reused by every path. A ribbon has a left and a right vertex for each centre,
    // hence twice the capacity in the other arrays.
    centres = std::make_unique<engine::Vec2[]>(capacity);
    vertices = std::make_unique<engine::Vec2[]>(2 * capacity);
    colours = std::make_unique<engine::Color4B[]>(2 * capacity);
    texCoords = std::make_unique<engine::Vec2[]>(2 * capacity);
    strip.reserve(2 * capacity);

    if (AppData::getInstance()->isAppHd()) {
        dashWidth = 16.0f;
        // Texture repeats per unit of path length: here the dash pattern repeats every 60 units,
        // in the other branch every 30.
        dashTextureScale = 1.0f / 60.0f;
        lineWidth = 4.0f;
        lineTextureScale = 2.0f;
    } else {
        dashWidth = 8.0f;
        dashTextureScale = 1.0f / 30.0f;
        lineWidth = 2.0f;
        lineTextureScale = 1.0f;
    }
    dashAlpha = 1.0f;
    lineAlpha = 1.0f;

    // A missing texture (one line on stderr from the cache) draws the strips untextured.
    engine::TextureCache* cache = engine::Director::getInstance()->getTextureCache();
    dashTexture = cache->addImage(DASH_TEXTURE);
    lineTexture = cache->addImage(LINE_TEXTURE);

    command.setFunction([this](engine::Renderer* r, const engine::AffineTransform& t, uint32_t f) {
        onDraw(r, t, f);
    });
    return true;
}

void PathDrawing::draw(engine::Renderer* r, const engine::AffineTransform& transform,
                       uint32_t flags) {
    command.init(0.0f, transform, flags);
    command.submit(r);
}

void PathDrawing::onDraw(engine::Renderer* r, const engine::AffineTransform& transform, uint32_t) {
    renderer = r;
    drawRecordCount = 0;
    strip.setTransform(transform);
    blend = engine::BlendFunc::additive();

    if (dashTexture) {
        // The v coordinate grows with path length and soon passes 1, so the dashes need a
        // repeating wrap.
        dashTexture->setTexParameters(engine::TextureFilter::Linear, engine::TextureFilter::Linear,
                                      engine::TextureWrap::Repeat, engine::TextureWrap::Repeat);
    }
    boundTexture = dashTexture.get();
    drawPaths(dashWidth, dashTextureScale, dashAlpha);

    boundTexture = lineTexture.get();
    drawContinuousPaths(lineWidth, lineTextureScale, lineAlpha);
    renderer = nullptr;
}

void PathDrawing::drawPaths(float width, float textureScale, float alphaFactor) {
    drawLook(false, width, textureScale, alphaFactor);
}

void PathDrawing::drawContinuousPaths(float width, float textureScale, float alphaFactor) {
    drawLook(true, width, textureScale, alphaFactor);
}

void PathDrawing::drawLook(bool continuous, float width, float textureScale, float alphaFactor) {
    GameContext* game = GameContext::current();
    if (!game) return;
    const auto& paths = PathControl::Path::list;
    for (auto it = paths.rbegin(); it != paths.rend(); ++it) {
        const PathControl::Path& path = **it;
        if (!path.draw() || path.pointCount <= 0) continue;
        const GameObject* object = game->findObjectWithId(path.objectId);
        if (!object || object->player == ENEMY) continue;
        // Samples after the current segment's start: 10 points with segmentIndex 3 leave 6,
        // indices 4 to 9. At zero there is nothing left to draw.
        const int ahead = path.pointCount - path.segmentIndex - 1;
        if (ahead <= 0) continue;
        formatPath(path, *object, ahead, continuous, width, textureScale, alphaFactor);
    }
}

void PathDrawing::formatPath(const PathControl::Path& path, const GameObject& object, int segments,
                             bool continuous, float width, float textureScale, float alphaFactor) {
    const bool friendly = object.player == FRIENDLY;
    const engine::Color3B color = friendly ? FRIENDLY_COLOR : engine::Color3B::white();
    // The two looks are complementary: a fade of 0.25 gives the dashed pass alpha 191 and the
    // continuous pass 63.
    const float look = continuous ? path.fade : 1.0f - path.fade;
    int alpha = static_cast<int>(look * 255.0f);
    if (alpha <= MIN_VISIBLE_ALPHA) return;
    alpha = static_cast<int>(static_cast<float>(alpha) * alphaFactor);
    alpha = engine::clampf(alpha, 0, 255);

    // One centre point for the aircraft plus one per sample ahead, within the buffers.
    const int s = path.segmentIndex;
    int n = segments;
    // One slot is kept for the aircraft's own position, which becomes centre 0.
    if (n > static_cast<int>(capacity) - 1) n = static_cast<int>(capacity) - 1;
    if (s + n >= path.pointCount) n = path.pointCount - 1 - s;
    if (n <= 0) return;

    const engine::Vec2 position = object.getPosition();
    const PathControl::PathPoint& next = path.points[static_cast<size_t>(s + 1)];
    const float d = position.distance(engine::Vec2(next.x, next.y));
    float v0 = path.points[static_cast<size_t>(s)].cumulativeLength * textureScale;
    // Counts back from the next sample, whose v comes from entry s, so the pattern stays fixed to
    // the path while the aircraft moves along it. With a cumulative length of 120, a distance of
    // 15 and a scale of 1/30, the sample gets 4 and the aircraft 3.5.
    if (d > 0.0f) v0 -= d * textureScale;
    centres[0] = position;
    texCoords[0] = engine::Vec2(0.0f, v0);
    texCoords[1] = engine::Vec2(1.0f, v0);
    for (int k = 1; k <= n; ++k) {
        const PathControl::PathPoint& sample = path.points[static_cast<size_t>(s + k)];
        const float v = path.points[static_cast<size_t>(s + k - 1)].cumulativeLength * textureScale;
        centres[k] = engine::Vec2(sample.x, sample.y);
        texCoords[2 * k] = engine::Vec2(0.0f, v);
        texCoords[2 * k + 1] = engine::Vec2(1.0f, v);
    }
    const unsigned int count = static_cast<unsigned int>(n + 1);
    const engine::Color4B vertexColour(color, static_cast<uint8_t>(alpha));
    for (unsigned int i = 0; i < 2 * count; ++i) colours[i] = vertexColour;
    engine::LineStrip::widen(centres.get(), count, width, vertices.get());

    currentObject = object.objectId;
    currentContinuous = continuous;
    if (friendly) {
        blend = engine::BlendFunc::alphaNonPremultiplied();
        drawPath(count);
        // The blend is a member that onDraw sets once for both passes, so it must go back to
        // additive or the following paths would inherit this one.
        blend = engine::BlendFunc::additive();
    } else {
        drawPath(count);
    }
}

// Notes what is drawn before checking for a renderer, so records are kept even without one. Past
// kMaxDrawRecords paths are still drawn, just not recorded.
void PathDrawing::drawPath(unsigned int centreCount) {
    if (drawRecordCount < kMaxDrawRecords) {
        DrawRecord& record = drawRecords[drawRecordCount++];
        record.objectId = currentObject;
        record.continuous = currentContinuous;
        record.alpha = colours[0].a;
        record.color = engine::Color3B(colours[0].r, colours[0].g, colours[0].b);
        record.blend = blend;
        record.centreCount = centreCount;
    }
    if (!renderer) return;
    strip.setTexture(boundTexture);
    strip.setBlendFunc(blend);
    strip.draw(renderer, vertices.get(), colours.get(), texCoords.get(), 2 * centreCount);
}
