// A frame animation: sprite frames shown one after the other, each for the same delay, a
// number of loops, and whether the sprite gets its first frame back when the animation ends.
// Run it on a sprite with Animate.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

class Animation : public Ref {
public:
    /// No frames yet; delay 0, one loop.
    [[nodiscard]] static Animation* create();
    /// `frames` (null entries skipped; the frames are retained), `delayPerUnit` seconds per
    /// frame, played `loops` times by one Animate.
    [[nodiscard]] static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                                           float delayPerUnit = 0.0f,
                                                           unsigned int loops = 1);

    void addSpriteFrame(SpriteFrame* frame);
    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }

    float getDelayPerUnit() const { return delayPerUnit_; }
    unsigned int getLoops() const { return loops_; }
    /// Whether the sprite shows its frame from before the animation again when it ends.
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    /// Seconds of one loop: frames × delay.
    float getDuration() const { return static_cast<float>(frames_.size()) * delayPerUnit_; }

    [[nodiscard]] Animation* clone() const;

private:
    Animation() = default;

    std::vector<RefPtr<SpriteFrame>> frames_;
    float delayPerUnit_ = 0.0f;
    unsigned int loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

}  // namespace engine
