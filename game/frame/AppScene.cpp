/*
 * Holds the live scene behind a static pointer, with the margins and sprite sheet counts that
 * screens share. createAppScene() and destroyAppScene() manage one reference to the scene, and the
 * destructor clears the pointer if it still names the dying object. Layers pass through here only
 * to be started or dismissed; their own hooks and animations do the rest. Margins are cached, so
 * resetLayout() must run after the visible size changes, as layOutForMenus() does.
 */
#include "frame/AppScene.h"

#include <algorithm>

#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "engine/render/SpriteFrameCache.h"
#include "frame/AppLayer.h"

namespace orv {

AppScene* AppScene::m_pInstance = nullptr;

void AppScene::Margin::update() {
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    width = visible.width;
    height = visible.height;
    rightEdge = width - right;
    topEdge = height - top;
    center = engine::Vec2(width * 0.5f, height * 0.5f);
}

AppScene* AppScene::createAppScene() {
    AppScene* scene = new AppScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->setup();
    // The old scene is dropped only after the new one initialised, so a failed init() leaves the
    // current singleton in place.
    destroyAppScene();
    m_pInstance = scene;  // keeps the reference `new` gave
    return scene;
}

AppScene* AppScene::getInstance() {
    return m_pInstance;
}

void AppScene::destroyAppScene() {
    if (AppScene* scene = m_pInstance) {
        // Cleared before the release, so getInstance() already returns null if the release runs
        // the destructor.
        m_pInstance = nullptr;
        scene->release();
    }
}

AppScene::~AppScene() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

void AppScene::setup() {
    resetLayout();
}

void AppScene::resetLayout() {
    margin.update();
}

void AppScene::layOutForMenus() {
    if (engine::View* view = engine::Director::getInstance()->getView()) {
        // The comparison is strict, so a square frame takes the upright branch, which swaps the
        // two sides of designRatio.
        if (isLandscapeFrame(view->getFrameSize()))
            view->setDesignResolutionSize(designRatio.width, designRatio.height,
                                          engine::ResolutionPolicy::FixedHeight);
        else
            view->setDesignResolutionSize(designRatio.height, designRatio.width,
                                          engine::ResolutionPolicy::FixedWidth);
    }
    // Has to follow the resolution change, because the edges and centre are computed from the
    // visible size; without a view it still refreshes them.
    resetLayout();
}

void AppScene::setMargin(float left, float right, float top, float bottom) {
    margin.left = left;
    margin.right = right;
    margin.top = top;
    margin.bottom = bottom;
    margin.update();
}

void AppScene::addLayer(AppLayer* layer) {
    if (!layer) return;
    addLayer(layer, 0);
}

void AppScene::addLayer(AppLayer* layer, int zOrder) {
    if (!layer) return;  // a failed create() must not bring the game down
    layer->appearIn(this, zOrder);
}

void AppScene::removeAppLayer(AppLayer* layer) {
    if (!layer) return;
    // With no out-animation the layer leaves the scene (and may be freed) inside the call.
    engine::RefPtr<AppLayer> keepAlive(layer);
    // Both hooks are virtual, so a screen can override how it leaves.
    layer->layerWillDisappear();
    layer->animateOut();
}

AppLayer* AppScene::getLayerWithName(const std::string& name) const {
    // The first child with the name settles the search: if it is not an AppLayer the cast gives
    // null, and later children of that name are not tried.
    for (engine::Node* child : getChildren())
        if (child->getName() == name) return dynamic_cast<AppLayer*>(child);
    return nullptr;
}

void AppScene::removeAppLayerWithName(const std::string& name) {
    if (AppLayer* layer = getLayerWithName(name)) removeAppLayer(layer);
}

int AppScene::findSpriteSheet(const std::string& fileName) const {
    for (int i = static_cast<int>(spriteSheets.size()) - 1; i >= 0; --i)
        if (spriteSheets[static_cast<size_t>(i)].fileName == fileName) return i;
    return -1;
}

void AppScene::loadSprites(const std::string& fileName) {
    int index = findSpriteSheet(fileName);
    if (index >= 0) {
        // Each name has one entry, so a repeated load only raises its count and leaves the frame
        // cache alone.
        ++spriteSheets[static_cast<size_t>(index)].references;
        return;
    }
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(fileName);
    spriteSheets.push_back(SpriteSheet{fileName, 1});
}

void AppScene::unloadSprites(const std::string& fileName) {
    int index = findSpriteSheet(fileName);
    if (index < 0) return;
    SpriteSheet& sheet = spriteSheets[static_cast<size_t>(index)];
    // After two loads the first unload goes from 2 to 1 and stops here; the second reaches 0 and
    // drops the entry and its frames.
    if (--sheet.references > 0) return;
    spriteSheets.erase(spriteSheets.begin() + index);
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(fileName);
}

int32_t AppScene::getSpriteReferences(const std::string& fileName) const {
    int index = findSpriteSheet(fileName);
    return index < 0 ? 0 : spriteSheets[static_cast<size_t>(index)].references;
}

float AppScene::getHdRatio() const {
    // With a tablet size of 2048 x 1536 and a phone size of 960 x 640 the ratios are about 2.13
    // and 2.4, so the result is 2.4. The phone size must have non-zero sides.
    return std::max(tabletDesignResolution.width / mobileDesignResolution.width,
                    tabletDesignResolution.height / mobileDesignResolution.height);
}

}  // namespace orv
