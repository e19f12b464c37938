/*
 * Builds a level obstacle from its dictionary and, for a volcano, hangs a looping fire sprite on
 * it. The factory starts the object first and reads the data afterwards, so setData works on a
 * started node. setData takes looks, scale and opacity first, then passes the same dictionary on
 * for placement, collision circles and the quad-tree box.
 */
#include "world/Obstacle.h"

#include <cstdio>
#include <vector>

#include "data/AppData.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/RepeatForever.h"
#include "engine/render/SpriteFrameCache.h"

Obstacle* Obstacle::createObstacle(const engine::ValueMap& dictionary) {
    auto* obstacle = new Obstacle();
    // A failed start is undone with a plain delete, which is correct only because the object has
    // not been autoreleased yet.
    if (!obstacle->start()) {
        delete obstacle;
        return nullptr;
    }
    obstacle->autorelease();
    obstacle->setData(dictionary);
    return obstacle;
}

void Obstacle::setData(const engine::ValueMap& d) {
    kind = OBSTACLE;
    isCollidable = true;
    isDynamic = false;

    if (const engine::Value* img = engine::findValue(d, "img")) setSpriteFrame(img->asString());
    if (const engine::Value* animation = engine::findValue(d, "animation")) {
        if (animation->asString() == "VOLCANO FIRE") addVolcanoFire();
    }
    const engine::Value* explosive = engine::findValue(d, "explosive-collision");
    // A missing key means explosive, so a harmful cloud has to say false explicitly.
    explosiveCollision = explosive ? explosive->asBool() : true;

    const engine::Value* scale = engine::findValue(d, "scale");
    setScale(AppData::getInstance()->assetScale * objectScale * (scale ? scale->asFloat() : 1.0f));

    if (const engine::Value* alpha = engine::findValue(d, "alpha")) {
        const int o = alpha->asInt();
        // Cascading passes the opacity on to the children, so a fire attached above fades with its
        // volcano.
        setCascadeOpacityEnabled(true);
        // Clamped before narrowing: 300 becomes 255, where a bare cast would wrap it to 44.
        setOpacity(static_cast<uint8_t>(o < 0 ? 0 : (o > 255 ? 255 : o)));
    }

    setInitialPosition(d);
    setCollisions(d);
    setQuadTreeBoundinBox(d);
}

void Obstacle::addVolcanoFire() {
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    std::vector<engine::SpriteFrame*> frames;
    char name[32];
    for (int i = 0; i < FIRE_FRAMES; ++i) {
        // Frames missing from the cache are skipped; with all 32 present, one loop lasts 32 * 0.06
        // = 1.92 seconds.
        std::snprintf(name, sizeof name, "forest-fire-%04d", i);
        if (engine::SpriteFrame* frame = cache->getSpriteFrameByName(name)) frames.push_back(frame);
    }
    if (frames.empty()) return;
    engine::Sprite* fire = engine::Sprite::create();
    engine::Animation* animation =
        engine::Animation::createWithSpriteFrames(frames, FIRE_FRAME_TIME, 1);
    fire->setAnchorPoint(engine::Vec2(0.3f, 0.1f));
    fire->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
    fire->setCascadeOpacityEnabled(true);
    fire->setName("volcano-fire");
    addChild(fire);
}
