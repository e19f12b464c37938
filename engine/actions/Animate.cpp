/*
 * Turns the elapsed fraction of an interval action into a frame index and puts that frame on the
 * target sprite. Starting saves the sprite's current frame and shows the first one; updates touch
 * the sprite only when the index changes; stopping can put the saved frame back.
 */
#include "engine/actions/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Sprite.h"

namespace engine {

Animate* Animate::create(Animation* animation) {
    auto* animate = new Animate();
    if (!animate->initWithAnimation(animation)) {
        delete animate;
        return nullptr;
    }
    animate->autorelease();
    return animate;
}

bool Animate::initWithAnimation(Animation* animation) {
    if (!animation) return false;
    animation_ = animation;
    // A loop count of 0 plays once, here and in update().
    const unsigned int loops = std::max(animation->getLoops(), 1u);
    ActionInterval::initWithDuration(animation->getDuration() * static_cast<float>(loops));
    return true;
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    originalFrame_ = sprite_ ? sprite_->getSpriteFrame() : nullptr;
    // No real index is -1, so the update below sets a frame even when the action is started again.
    shownFrame_ = -1;
    // Show the first frame at once, so a sprite started empty is never drawn empty.
    update(0.0f);
}

void Animate::stop() {
    if (sprite_ && animation_->getRestoreOriginalFrame() && originalFrame_)
        sprite_->setSpriteFrame(originalFrame_.get());
    sprite_ = nullptr;
    originalFrame_.reset();
    ActionInterval::stop();
}

void Animate::update(float time) {
    const auto& frames = animation_->getFrames();
    if (!sprite_ || frames.empty()) return;
    const int count = static_cast<int>(frames.size());
    // The last frame is preset for time 1, where the fmod below would wrap round to the first.
    int index = count - 1;
    if (time < 1.0f) {
        const float loops = static_cast<float>(std::max(animation_->getLoops(), 1u));
        // With 4 frames and 2 loops, time 0.625 gives 1.25 loops, 0.25 within the loop, so frame
        // 1.
        const float within = std::fmod(std::max(time, 0.0f) * loops, 1.0f);
        // A hair of slack so a frame time that sums to a boundary shows the new frame.
        index = std::min(static_cast<int>(within * static_cast<float>(count) + 1e-4f), count - 1);
    }
    if (index == shownFrame_) return;
    shownFrame_ = index;
    sprite_->setSpriteFrame(frames[static_cast<size_t>(index)].get());
}

Animate* Animate::clone() const {
    return Animate::create(animation_->clone());
}

Animate* Animate::reverse() const {
    std::vector<SpriteFrame*> frames;
    const auto& own = animation_->getFrames();
    for (auto it = own.rbegin(); it != own.rend(); ++it) frames.push_back(it->get());
    Animation* backwards = Animation::createWithSpriteFrames(frames, animation_->getDelayPerUnit(),
                                                             animation_->getLoops());
    // createWithSpriteFrames does not take this flag, so it is carried over separately.
    backwards->setRestoreOriginalFrame(animation_->getRestoreOriginalFrame());
    return Animate::create(backwards);
}

}  // namespace engine
