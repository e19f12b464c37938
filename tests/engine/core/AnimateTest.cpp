// Frame animations: which frame shows when, loops, the original frame coming back, and
// repeating for ever.
#include <gtest/gtest.h>

#include <vector>

#include "Probe.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/RepeatForever.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

using namespace engine;

class AnimateTest : public probe::EngineTest {
protected:
    void SetUp() override {
        // Must run first, since the sprite is added to the base fixture's scene further down.
        EngineTest::SetUp();
        // Eight by two pixels with four bytes each, 64 bytes in all.
        std::vector<uint8_t> pixels(8 * 2 * 4, 255);
        texture = Texture2D::createWithRGBA(pixels.data(), 8, 2);
        ASSERT_TRUE(texture);
        // Cuts four frames of 2 by 2 side by side, at x = 0, 2, 4 and 6, which fills the width of
        // 8.
        for (int i = 0; i < 4; ++i)
            frames.emplace_back(
                SpriteFrame::createWithTexture(texture.get(), Rect(i * 2.0f, 0, 2, 2)));
        // Not one of the three animated frames, so showing it again cannot be mistaken for the
        // animation stopping on its last frame.
        sprite = Sprite::createWithSpriteFrame(frames[3].get());  // the original frame
        scene->addChild(sprite);
    }
    // Each frame shows for 0.1 s, so one loop lasts 0.3 s.
    Animation* threeFrames(unsigned int loops, bool restore) {
        Animation* animation = Animation::createWithSpriteFrames(
            {frames[0].get(), frames[1].get(), frames[2].get()}, 0.1f, loops);
        animation->setRestoreOriginalFrame(restore);
        return animation;
    }
    /// Steps by `dt` and returns the index of the frame shown (-1: none of ours).
    int stepAndShow(float dt) {
        director->step(dt);
        // Compares the frame objects themselves, as all four show the same white pixels.
        for (size_t i = 0; i < frames.size(); ++i)
            if (sprite->getSpriteFrame() == frames[i].get()) return static_cast<int>(i);
        return -1;
    }

    // The test keeps its own references to the texture and the frames. The sprite is a plain
    // pointer, kept alive by the scene.
    RefPtr<Texture2D> texture;
    std::vector<RefPtr<SpriteFrame>> frames;
    Sprite* sprite = nullptr;
};

TEST_F(AnimateTest, FramesFollowTheClockThroughLoopsAndTheOriginalComesBack) {
    Animate* animate = Animate::create(threeFrames(2, true));
    // 3 frames * 0.1 s * 2 loops = 0.6 s.
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.6f);
    sprite->runAction(animate);
    EXPECT_EQ(sprite->getSpriteFrame(), frames[0].get());  // before the first step
    std::vector<int> shown;
    // The half step puts every sample in the middle of a frame, at 0.05, 0.15 and so on to 0.55 s,
    // where rounding of the added times cannot change the frame shown.
    shown.push_back(stepAndShow(0.05f));
    for (int i = 0; i < 5; ++i) shown.push_back(stepAndShow(0.1f));
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 0, 1, 2}));
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(stepAndShow(0.05f), 3);  // done: the original frame again
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, WithoutRestoreItEndsOnTheLastFrameAndForeverKeepsLooping) {
    sprite->runAction(Animate::create(threeFrames(1, false)));
    stepAndShow(0.1f);
    stepAndShow(0.1f);
    // This step reaches the end at 0.3 s and the next goes past it; both must show the last frame.
    EXPECT_EQ(stepAndShow(0.1f), 2);
    EXPECT_EQ(stepAndShow(0.1f), 2);

    sprite->runAction(RepeatForever::create(Animate::create(threeFrames(1, false))));
    std::vector<int> shown;
    shown.push_back(stepAndShow(0.05f));
    for (int i = 0; i < 6; ++i) shown.push_back(stepAndShow(0.1f));
    // Sampled mid-frame: runs follow each other with no gap.
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 0, 1, 2, 0}));
}

TEST_F(AnimateTest, OnANodeThatIsNoSpriteItOnlyTakesItsTime) {
    Node* plain = Node::create();
    scene->addChild(plain);
    plain->runAction(Animate::create(threeFrames(1, true)));
    // The animation's 0.3 s must pass even though there is no frame to show: it is still running
    // at 0.2 s and done at 0.31 s.
    director->step(0.2f);
    EXPECT_EQ(plain->getNumberOfRunningActions(), 1u);
    director->step(0.11f);
    EXPECT_EQ(plain->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(Animate::create(nullptr), nullptr);
}
