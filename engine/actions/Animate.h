// Plays an Animation on a sprite: duration = frames × delay × loops. The first frame shows as
// soon as the action starts; frame k of n shows from the fraction k / n of each loop; the last step
// shows the last frame, then (when the animation says so) the sprite's original frame comes back.
// On a node that is not a sprite it does nothing for its duration.
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/actions/Animation.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Sprite;

class Animate : public ActionInterval {
public:
    /// Null for a null animation.
    [[nodiscard]] static Animate* create(Animation* animation);
    bool initWithAnimation(Animation* animation);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;
    [[nodiscard]] Animate* clone() const override;
    /// The frames in reverse order.
    [[nodiscard]] Animate* reverse() const override;

protected:
    Animate() = default;

    RefPtr<Animation> animation_;
    RefPtr<SpriteFrame> originalFrame_;
    Sprite* sprite_ = nullptr;  // not owned: the target, kept alive by the action manager
    int shownFrame_ = -1;
};

}  // namespace engine
