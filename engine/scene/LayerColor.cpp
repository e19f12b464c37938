/*
 * Fills a rectangle by keeping the fill in the node's own colour and opacity, so tints and fades
 * from a parent reach it like any other node. The create functions and the shorter init overloads
 * all end in the three-argument initWithColor, which splits the colour into RGB and alpha. At draw
 * time the content size and the displayed values become four vertices.
 */
#include "engine/scene/LayerColor.h"

#include "engine/core/Director.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
// Shared end of the create functions: a layer whose init failed is deleted here, so callers get
// null.
LayerColor* finish(LayerColor* layer, bool ok) {
    if (ok) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}
}  // namespace

LayerColor* LayerColor::create() {
    auto* layer = new LayerColor();
    return finish(layer, layer->init());
}

LayerColor* LayerColor::create(const Color4B& color) {
    auto* layer = new LayerColor();
    return finish(layer, layer->initWithColor(color));
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new LayerColor();
    return finish(layer, layer->initWithColor(color, width, height));
}

bool LayerColor::init() {
    return initWithColor(Color4B(0, 0, 0, 0));
}

bool LayerColor::initWithColor(const Color4B& color) {
    Size visible = Director::getInstance()->getVisibleSize();
    return initWithColor(color, visible.width, visible.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // The qualified call matters: a plain init() would dispatch back to LayerColor::init and
    // recurse without end.
    if (!Layer::init()) return false;
    // Must follow Layer::init, which sets the visible size.
    setContentSize(Size(width, height));
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    return true;
}

void LayerColor::changeWidth(float width) {
    setContentSize(Size(width, contentSize_.height));
}

void LayerColor::changeHeight(float height) {
    setContentSize(Size(contentSize_.width, height));
}

void LayerColor::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
    if (!renderer || displayedOpacity_ == 0) return;
    const Color4B color(displayedColor_, displayedOpacity_);
    const float w = contentSize_.width;
    const float h = contentSize_.height;
    Vertex quad[4];
    // Corners go bottom-left, bottom-right, top-left, top-right.
    quad[0] = Vertex{transform.apply(Vec2(0, 0)), color, Vec2(0, 1)};
    quad[1] = Vertex{transform.apply(Vec2(w, 0)), color, Vec2(1, 1)};
    quad[2] = Vertex{transform.apply(Vec2(0, h)), color, Vec2(0, 0)};
    quad[3] = Vertex{transform.apply(Vec2(w, h)), color, Vec2(1, 0)};
    renderer->drawQuad(nullptr, blend_, quad);
}

}  // namespace engine
