// Actions: exact end states and durations, sequences and repeats, tags, and the classic fault
// of a call-back that removes the node its sequence runs on.
#include <gtest/gtest.h>

#include <cmath>

#include "Probe.h"
#include "engine/actions/Actions.h"
#include "engine/core/Scheduler.h"

using namespace engine;
using probe::EngineTest;
using probe::Log;
using probe::ProbeNode;

namespace {

// One row of the end-state table. The action is made by a function, so it is created when its case
// runs and not while the table is being built.
struct EndStateCase {
    const char* name;
    std::function<void(Node*)> setup;
    std::function<Action*()> make;
    // Must equal the action's duration times 60, for example 0.3 s as 18, because the test checks
    // the frame before the end as well as the end itself.
    int frames;  // at 60 frames per second: the duration in frames
    std::function<void(Node*)> expectEnd;
};

// Compares without a tolerance on purpose. Adding a scaled difference to the start may miss a
// value such as 100.1f by a rounding step, so an action passes only if it ends on the target
// itself.
void expectExactPosition(Node* n, float x, float y) {
    EXPECT_EQ(n->getPositionX(), x);
    EXPECT_EQ(n->getPositionY(), y);
}

std::vector<EndStateCase> endStateCases() {
    // For cases that start from a fresh node's defaults: position 0,0, scale 1, full opacity,
    // visible.
    auto none = [](Node*) {};
    return {
        {"MoveTo", [](Node* n) { n->setPosition(10.3f, 20.7f); },
         [] { return MoveTo::create(1.0f, Vec2(100.1f, -50.9f)); }, 60,
         [](Node* n) { expectExactPosition(n, 100.1f, -50.9f); }},
        {"MoveBy", [](Node* n) { n->setPosition(10, 20); },
         [] { return MoveBy::create(0.5f, Vec2(30, -40)); }, 30,
         [](Node* n) { expectExactPosition(n, 40, -20); }},
        {"ScaleTo", none, [] { return ScaleTo::create(1.0f, 2.7f); }, 60,
         [](Node* n) {
             // A single factor has to reach both axes.
             EXPECT_EQ(n->getScaleX(), 2.7f);
             EXPECT_EQ(n->getScaleY(), 2.7f);
         }},
        {"ScaleBy", [](Node* n) { n->setScale(1.5f); },
         [] { return ScaleBy::create(0.25f, 2.0f, 3.0f); }, 15,
         [](Node* n) {
             // The factors multiply the scale set beforehand: 1.5 * 2 = 3 across and 1.5 * 3 = 4.5
             // up.
             EXPECT_EQ(n->getScaleX(), 3.0f);
             EXPECT_EQ(n->getScaleY(), 4.5f);
         }},
        {"RotateTo the short way", [](Node* n) { n->setRotation(350); },
         [] { return RotateTo::create(1.0f, 10.0f); }, 60,
         [](Node* n) { EXPECT_EQ(n->getRotation(), 10.0f); }},
        {"RotateBy", [](Node* n) { n->setRotation(30); },
         [] { return RotateBy::create(2.0f, 15.0f); }, 120,
         [](Node* n) { EXPECT_EQ(n->getRotation(), 45.0f); }},
        {"FadeTo", none, [] { return FadeTo::create(1.0f, 128); }, 60,
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 128); }},
        {"FadeIn", [](Node* n) { n->setOpacity(0); }, [] { return FadeIn::create(0.5f); }, 30,
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
        {"FadeOut", none, [] { return FadeOut::create(0.3f); }, 18,
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
        {"TintTo", none, [] { return TintTo::create(0.3f, 205, 170, 50); }, 18,
         [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(205, 170, 50)); }},
        {"DelayTime", [](Node* n) { n->setPosition(1, 2); }, [] { return DelayTime::create(1.0f); },
         60, [](Node* n) { expectExactPosition(n, 1, 2); }},
        {"Blink restores visibility", none, [] { return Blink::create(3.0f, 5); }, 180,
         [](Node* n) { EXPECT_TRUE(n->isVisible()); }},
        {"EaseIn", none,
         [] { return EaseIn::create(MoveTo::create(1.0f, Vec2(7.7f, 3.3f)), 2.5f); }, 60,
         [](Node* n) { expectExactPosition(n, 7.7f, 3.3f); }},
        {"EaseOut", none, [] { return EaseOut::create(ScaleTo::create(1.0f, 0.3f), 3.0f); }, 60,
         [](Node* n) { EXPECT_EQ(n->getScale(), 0.3f); }},
        {"EaseBackIn", none, [] { return EaseBackIn::create(MoveTo::create(1.0f, Vec2(960, 0))); },
         60, [](Node* n) { expectExactPosition(n, 960, 0); }},
        {"EaseBackOut", [](Node* n) { n->setPosition(-300, 5); },
         [] { return EaseBackOut::create(MoveTo::create(1.0f, Vec2(0, 5))); }, 60,
         [](Node* n) { expectExactPosition(n, 0, 5); }},
        {"Sequence", none,
         [] {
             // The parts run one after another, so their times add up: 0.5 + 0.25 + 0.25 s is 60
             // frames. The second move starts where the first ended, which gives 10,10.
             return Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), DelayTime::create(0.25f),
                                     MoveBy::create(0.25f, Vec2(0, 10)));
         },
         60, [](Node* n) { expectExactPosition(n, 10, 10); }},
        {"Spawn", none,
         [] {
             // Parts that run together last as long as the longest one, here 1 s. The fade ends
             // after 0.5 s and the scaling after 0.75 s, and both must hold their end values until
             // the move is done.
             return Spawn::create(MoveTo::create(1.0f, Vec2(5, 6)), FadeTo::create(0.5f, 0),
                                  ScaleTo::create(0.75f, 2));
         },
         60,
         [](Node* n) {
             expectExactPosition(n, 5, 6);
             EXPECT_EQ(n->getOpacity(), 0);
             EXPECT_EQ(n->getScale(), 2.0f);
         }},
        {"Repeat", none, [] { return Repeat::create(MoveBy::create(0.25f, Vec2(3, -1)), 4); }, 60,
         [](Node* n) { expectExactPosition(n, 12, -4); }},
        {"Repeat of a sequence", none,
         [] {
             // One round takes 0.5 s and turns by 90 - 45 = 45 degrees, so three rounds take 90
             // frames and end at 135. Each round must start from the angle the last one left.
             return Repeat::create(
                 Sequence::create(RotateBy::create(0.25f, 90), RotateBy::create(0.25f, -45)), 3);
         },
         90, [](Node* n) { EXPECT_EQ(n->getRotation(), 135.0f); }},
    };
}

}  // namespace

class ActionsTest : public EngineTest {};

// Runs each row on its own node in three stages: all frames but one, where the action must still
// be running, then the last frame, where it must be gone, then the end state. Both an early and a
// late finish are caught.
TEST_F(ActionsTest, EveryActionLandsExactlyOnItsEndStateAfterExactlyItsDuration) {
    for (const EndStateCase& c : endStateCases()) {
        SCOPED_TRACE(c.name);
        Node* node = Node::create();
        scene->addChild(node);
        // The setup comes before runAction, because relative actions count from the node's state
        // at the start: MoveBy 30,-40 from 10,20 ends at 40,-20.
        c.setup(node);
        node->runAction(c.make());
        run(c.frames - 1);
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u) << "finished a frame early";
        run(1);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << "still running after its duration";
        c.expectEnd(node);
        // Takes the node away so that the next case runs alone in the scene. The pointer must not
        // be used after this.
        scene->removeChild(node);
    }
}

TEST_F(ActionsTest, InterpolatesLinearlyAndEasesBendTheTime) {
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(MoveBy::create(1.0f, Vec2(100, 0)));
    auto* eased = Node::create();
    scene->addChild(eased);
    eased->runAction(EaseIn::create(MoveBy::create(1.0f, Vec2(100, 0)), 2.0f));
    auto* back = Node::create();
    scene->addChild(back);
    back->runAction(EaseBackIn::create(MoveBy::create(1.0f, Vec2(100, 0))));
    // Thirty frames are half of each action's second, where the curves differ most clearly from
    // the straight line.
    run(30);
    EXPECT_NEAR(node->getPositionX(), 50.0f, 1e-3f);
    // An ease-in with rate 2 squares the elapsed part: 0.5 * 0.5 = 0.25, so 25 of the 100 units.
    EXPECT_NEAR(eased->getPositionX(), 25.0f, 1e-3f);
    EXPECT_LT(back->getPositionX(), 0.0f);  // a back-in first swings the other way
}

TEST_F(ActionsTest, SequenceRunsEveryInstantStepOnceAndInOrderEvenWhenOneFramePassesThemAll) {
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(Sequence::create(
        CallFunc::create([&] { log.push_back("a"); }), DelayTime::create(0.1f),
        CallFunc::create([&] { log.push_back("b"); }), MoveBy::create(0.05f, Vec2(1, 0)),
        CallFunc::create([&] { log.push_back("c"); })));
    // One step of 0.25 s passes the whole sequence, which lasts 0.1 + 0.05 = 0.15 s. The
    // call-backs due at 0, 0.1 and 0.15 s must all run within this step.
    director->step(0.25f);
    EXPECT_EQ(log, (Log{"a", "b", "c"}));
    // The move was never sampled on its way, yet it must still be brought to its full distance.
    EXPECT_EQ(node->getPositionX(), 1.0f);
    // Further frames must not run a finished sequence again, so the log stays at three entries.
    run(5);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(ActionsTest, CallbackThatRemovesItsNodeStopsTheRestSafely) {
    // Kept in the test rather than in the node, because it is read after the node is gone.
    bool destroyed = false;
    auto* plane = ProbeNode::create("plane", &log);
    plane->destroyed_ = &destroyed;
    scene->addChild(plane);
    Node* sibling = Node::create();
    scene->addChild(sibling);
    // A second action on the same node, and one on another node, in the same frame.
    plane->runAction(Sequence::create(
        DelayTime::create(0.5f), CallFunc::create([plane] { plane->removeFromParent(); }),
        MoveBy::create(1.0f, Vec2(100, 0)), CallFunc::create([&] { log.push_back("too late"); })));
    // Lasts 2 s, so it is still running when the other sequence removes the node at 0.5 s, and
    // must be dropped along with it.
    plane->runAction(RotateBy::create(2.0f, 90));
    sibling->runAction(MoveBy::create(1.0f, Vec2(0, 60)));
    // The delay ends on frame 30 and the call-back runs in that same frame. The node must be
    // released by the end of it, without waiting for another frame.
    run(30);
    EXPECT_TRUE(destroyed) << "the removed node was not released";
    EXPECT_EQ(std::count(log.begin(), log.end(), "too late"), 0);
    // Brings the total to 90 frames. The sibling needed 60, so the removal in the middle of its
    // run must not have stopped or skipped its action.
    run(60);
    EXPECT_EQ(sibling->getPositionY(), 60.0f);
}

TEST_F(ActionsTest, CallbackThatRemovesAnotherNodeWithActions) {
    bool destroyed = false;

    auto* victim = ProbeNode::create("victim", &log);
    victim->destroyed_ = &destroyed;
    Node* killer = Node::create();
    scene->addChild(killer);
    scene->addChild(victim);
    // Never ends by itself, so only the removal can stop it. It is also started before the
    // killer's sequence.
    victim->runAction(RepeatForever::create(RotateBy::create(1.0f, 360)));
    killer->runAction(Sequence::create(DelayTime::create(0.2f),
                                       CallFunc::create([victim] { victim->removeFromParent(); })));
    // The call-back is due after 0.2 s, which is 12 frames, so 20 frames leave room for the
    // removal and for the end of the killer's own sequence.
    run(20);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(killer->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, RepeatForeverCarriesTheOvershootIntoTheNextRun) {
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(RepeatForever::create(MoveBy::create(1.0f, Vec2(10, 0))));
    for (int i = 0; i < 4; ++i) director->step(0.2f);
    director->step(0.25f);  // 1.05 s in all
    // The last step goes 0.05 s past the end of the first run. That rest moves the second run by
    // 0.05 * 10 = 0.5, hence 10.5; dropping it would give 10.0.
    EXPECT_NEAR(node->getPositionX(), 10.5f, 1e-3f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionsTest, TagsFindAndStopActions) {
    Node* node = Node::create();
    scene->addChild(node);
    Action* scale = node->runAction(ScaleTo::create(1.0f, 5.0f));
    // Set after the action was started, whereas the others get their tags before. The lookup has
    // to find both kinds.
    scale->setTag(1);
    Action* fade = FadeTo::create(1.0f, 0);
    fade->setTag(2);
    node->runAction(fade);
    Action* fade2 = FadeTo::create(1.0f, 0);
    fade2->setTag(2);
    node->runAction(fade2);
    Action* move = MoveBy::create(1.0f, Vec2(10, 0));
    move->setTag(2);
    node->runAction(move);
    EXPECT_EQ(node->getActionByTag(1), scale);
    // Three running actions carry tag 2, and the lookup returns the one that was started first.
    EXPECT_EQ(node->getActionByTag(2), fade);
    EXPECT_EQ(node->getActionByTag(3), nullptr);

    node->stopActionByTag(1);
    EXPECT_EQ(node->getActionByTag(1), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 3u);
    node->stopActionByTag(2);  // only the first of that tag
    EXPECT_EQ(node->getActionByTag(2), fade2);
    node->stopAllActionsByTag(2);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // No frame has run since the actions were started, so scale and position must still have their
    // defaults. The 60 frames show that none of the stopped actions works on.
    run(60);
    EXPECT_EQ(node->getScale(), 1.0f);
    EXPECT_EQ(node->getPositionX(), 0.0f);
}

TEST_F(ActionsTest, StoppingABlinkMidwayShowsTheNodeAgain) {
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(Blink::create(1.0f, 2));
    run(10);  // 1/6 s: in the hidden half of the first blink
    EXPECT_FALSE(node->isVisible());
    // A stopped blink never reaches its end, so stopping itself must restore visibility, or the
    // node would stay hidden.
    node->stopAllActions();
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionsTest, PausingTheDirectorOrTheNodeStopsActionsAndLeavingTheSceneDoesToo) {
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    // The move covers 60 units in 60 frames, so the position equals the number of frames that
    // counted.
    run(30);
    director->pause();
    run(30);
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3f);
    director->resume();
    // The director is running again at this point, so only the node's own pause can hold the move
    // back.
    node->pause();
    run(10);
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3f);
    node->resume();
    // The scene's reference goes with the removal, and this one keeps the node alive until it is
    // added again.
    RefPtr<Node> keep(node);
    scene->removeChild(node, false);  // off the scene, actions kept but paused
    run(10);
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3f);
    scene->addChild(node);
    // Adding the node back sets the action going without a call to resume(). Exactly 30 frames
    // were left, so any held frame that had counted would not show here, but a lost one would.
    run(30);
    EXPECT_EQ(node->getPositionX(), 60.0f);
}

TEST_F(ActionsTest, ClonesRunIndependentlyAndReversesUndo) {
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    // Held by the test because reverse() is called on the sequence after its run on `a` is over,
    // when nothing else need keep it alive.
    RefPtr<Sequence> seq(
        Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), ScaleBy::create(0.5f, 2.0f)));
    a->runAction(seq.get());
    b->runAction(seq->clone());
    run(60);
    EXPECT_EQ(a->getPositionX(), 10.0f);
    EXPECT_EQ(b->getPositionX(), 10.0f);
    EXPECT_EQ(b->getScale(), 2.0f);
    // The reverse must undo both parts: 10 - 10 = 0 for the position and 2 * 0.5 = 1 for the
    // scale.
    a->runAction(seq->reverse());
    run(60);
    EXPECT_EQ(a->getPositionX(), 0.0f);
    EXPECT_EQ(a->getScale(), 1.0f);
}

TEST_F(ActionsTest, RemoveSelfAndNestedActionsAddedFromCallbacks) {
    bool destroyed = false;
    auto* node = ProbeNode::create("n", &log);
    node->destroyed_ = &destroyed;
    scene->addChild(node);
    node->runAction(Sequence::create(
        CallFunc::create([node] { node->runAction(MoveBy::create(0.1f, Vec2(1, 0))); }),
        DelayTime::create(0.5f), RemoveSelf::create()));
    // The first call-back runs as the sequence starts, so its 0.1 s move is long over by now.
    // Frame 29 is one short of the 0.5 s delay, and frame 30 both ends the delay and removes the
    // node.
    run(29);
    EXPECT_EQ(node->getPositionX(), 1.0f);
    EXPECT_FALSE(destroyed);
    run(1);
    EXPECT_TRUE(destroyed);
}

TEST_F(ActionsTest, FreeingAFinishedActionMayStopOtherNodesActions) {
    // The last reference to what a call-back captured goes with the finished sequence; its
    // destructor stops another node's actions while the manager cleans up.
    Node* other = Node::create();
    scene->addChild(other);
    other->runAction(MoveBy::create(1.0f, Vec2(10, 0)));
    // Does its work in the destructor, so the moment it is freed decides when the other node's
    // actions stop. It holds a plain pointer, which is valid here because the scene keeps that
    // node.
    struct Stopper {
        explicit Stopper(Node* n) : node(n) {}
        ~Stopper() { node->stopAllActions(); }
        Node* node;
    };
    auto stopper = std::make_shared<Stopper>(other);
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([stopper] {})));
    // Leaves the copy captured by the call-back as the last reference, so the Stopper now lives
    // exactly as long as the sequence's call-back.
    stopper.reset();
    run(5);
    EXPECT_EQ(other->getNumberOfRunningActions(), 1u);
    // The delay of 0.1 s is six frames. The sixth finishes the sequence and frees it, and with it
    // the Stopper, so both nodes must have no action left after the same frame.
    run(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
    run(60);
    // The move had run for about six of its 60 frames. Had it gone on, the extra 60 frames would
    // have carried it to 10.
    EXPECT_LT(other->getPositionX(), 10.0f);
}

// A paused node holds back everything started on it while paused, even when it had no action
// or timer yet at the moment it was paused (scroll views and game layers pause first and start
// their animations later).
TEST_F(ActionsTest, ActionsAndTimersStartedOnAPausedNodeWaitForResume) {
    Node* node = Node::create();
    scene->addChild(node);
    node->pause();
    node->runAction(MoveBy::create(0.5f, Vec2(30, 0)));
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, "tick");
    // Twice the length of the move, so it would have finished if the pause had not held it.
    run(60);
    EXPECT_EQ(node->getPositionX(), 0.0f);
    EXPECT_EQ(ticks, 0);
    node->resume();
    run(60);
    EXPECT_EQ(node->getPositionX(), 30.0f);
    // Only that the timer ran is checked, not how often.
    EXPECT_GT(ticks, 0);
}
