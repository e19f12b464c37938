/*
 * Builds and copies the frame lists that Animate plays. New animations are autoreleased, so a
 * caller must retain one to keep it.
 */
#include "engine/actions/Animation.h"

#include "engine/core/Director.h"
#include "engine/render/TextureCache.h"

namespace engine {

Animation* Animation::create() {
    auto* animation = new Animation();
    animation->autorelease();
    return animation;
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                             float delayPerUnit, unsigned int loops) {
    Animation* animation = create();
    for (SpriteFrame* frame : frames) animation->addSpriteFrame(frame);
    animation->delayPerUnit_ = delayPerUnit;
    animation->loops_ = loops;
    return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    // Null frames are dropped, so players can use each entry unchecked.
    if (frame) frames_.emplace_back(frame);
}

Animation* Animation::clone() const {
    Animation* copy = create();
    // The copy gets its own list but shares the frames, so adding to one leaves the other
    // unchanged.
    copy->frames_ = frames_;
    copy->delayPerUnit_ = delayPerUnit_;
    copy->loops_ = loops_;
    copy->restoreOriginalFrame_ = restoreOriginalFrame_;
    return copy;
}

}  // namespace engine
