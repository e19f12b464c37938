// Node: z-order, transforms, cascading colour and opacity, lifecycle, and changes to the tree
// made from inside visits, updates and callbacks.
#include <gtest/gtest.h>

#include <cmath>

#include "Probe.h"
#include "engine/core/Scheduler.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"

using namespace engine;
using probe::EngineTest;
using probe::Log;
using probe::ProbeNode;

namespace {

// Turns the nodes into names so that a failed order check prints readable lists instead of
// pointers.
std::vector<std::string> names(const std::vector<Node*>& nodes) {
    std::vector<std::string> out;
    for (Node* n : nodes) out.push_back(n->getName());
    return out;
}

// Compares each component with an absolute tolerance, because rotated and scaled points pass
// through float arithmetic and rarely come out exact.
void expectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

}  // namespace

class NodeTest : public EngineTest {};

TEST_F(NodeTest, ChildrenSortByZOrderThenOrderOfAdditionAndReorderGoesOnTop) {
    Node* parent = ProbeNode::create("p", &log);
    const std::pair<const char*, int> kids[] = {{"a", 0}, {"b", -1}, {"c", 0},
                                                {"d", 1}, {"e", -1}, {"f", 0}};
    // Sorting by z and then by order of addition gives b, e at -1, then a, c, f at 0, then d at 1.
    for (auto [name, z] : kids) parent->addChild(ProbeNode::create(name, &log), z);
    EXPECT_EQ(names(parent->getChildren()),
              (std::vector<std::string>{"b", "e", "a", "c", "f", "d"}));

    // The z stays 0, yet the call still moves a behind c and f, its equals. The next line gives e
    // the z it already has; e is last of its group, so b, e stands either way.
    parent->reorderChild(parent->getChildByName("a"), 0);
    parent->getChildByName("e")->setLocalZOrder(-1);
    EXPECT_EQ(names(parent->getChildren()),
              (std::vector<std::string>{"b", "e", "c", "f", "a", "d"}));

    // Drawing order: children below zero, the node itself, then the rest.
    parent->visit(nullptr, AffineTransform::identity(), 0);
    // The tree was never added to a running scene, so the draws are not preceded by any enter
    // lines. Nodes at z 0 count as the rest and come after p.
    EXPECT_EQ(log, (Log{"b.draw", "e.draw", "p.draw", "c.draw", "f.draw", "a.draw", "d.draw"}));

    // Many equal z-orders keep their order of addition.
    Node* many = Node::create();
    // The z-orders cycle through 0, 1, 2 and the tag records the order of addition, so sorting has
    // to gather three interleaved groups without shuffling any of them.
    for (int i = 0; i < 200; ++i) {
        Node* n = Node::create();
        n->setTag(i);
        many->addChild(n, i % 3);
    }
    // -1 lies below the z-orders used, so the first child skips the tag check. Tags are compared
    // within one z only, as they fall between groups: z 0 ends with tag 198 and z 1 starts with
    // tag 1.
    int lastZ = -1, lastTag = -1;
    for (Node* n : many->getChildren()) {
        if (n->getLocalZOrder() == lastZ) {
            EXPECT_GT(n->getTag(), lastTag);
        }
        EXPECT_GE(n->getLocalZOrder(), lastZ);
        lastZ = n->getLocalZOrder();
        lastTag = n->getTag();
    }
}

TEST_F(NodeTest, TransformsFollowAnchorScaleAndClockwiseRotation) {
    // One row sets a node's whole transform, maps the point local through it and names the
    // expected point in the parent's space. The anchor is a fraction of the size, not a distance.
    struct Case {
        const char* name;
        Vec2 position, anchor;
        Size size;
        float scaleX, scaleY, rotation;
        bool ignoreAnchor;
        Vec2 local, expectedInParent;
    };
    // Expected points follow position + rotation(scale * (local - anchor * size)). For the scale
    // row that is x = 200 + 2 * (100 - 50) = 300 and y = 100 + 3 * (50 - 25) = 175. Ignoring the
    // anchor adds anchor * size back, so position places the unturned corner: in the 180 degree
    // row (0, 0) becomes 10 + 10 = 20 on each axis.
    const Case cases[] = {
        {"anchor at the centre",
         {200, 100},
         {0.5f, 0.5f},
         {100, 50},
         1,
         1,
         0,
         false,
         {0, 0},
         {150, 75}},
        {"anchor ignored: position is the corner",
         {200, 100},
         {0.5f, 0.5f},
         {100, 50},
         1,
         1,
         0,
         true,
         {0, 0},
         {200, 100}},
        {"scale about the anchor",
         {200, 100},
         {0.5f, 0.5f},
         {100, 50},
         2,
         3,
         0,
         false,
         {100, 50},
         {300, 175}},
        {"90 degrees clockwise turns +x to -y",
         {0, 0},
         {0, 0},
         {10, 10},
         1,
         1,
         90,
         false,
         {1, 0},
         {0, -1}},
        {"90 degrees clockwise turns +y to +x",
         {0, 0},
         {0, 0},
         {10, 10},
         1,
         1,
         90,
         false,
         {0, 1},
         {1, 0}},
        {"rotation about the anchor",
         {50, 50},
         {0.5f, 0.5f},
         {20, 20},
         1,
         1,
         180,
         false,
         {20, 20},
         {40, 40}},
        {"ignored anchor still turns about the anchor",
         {0, 0},
         {0.5f, 0.5f},
         {20, 20},
         1,
         1,
         180,
         true,
         {0, 0},
         {20, 20}},
        {"flip by negative scale", {10, 0}, {0, 0}, {5, 5}, -1, 1, 0, false, {4, 2}, {6, 2}},
    };
    for (const Case& c : cases) {
        // Failures are reported from inside expectNear, so the trace is what tells which row went
        // wrong.
        SCOPED_TRACE(c.name);
        Node* n = Node::create();
        n->setContentSize(c.size);
        n->setAnchorPoint(c.anchor);
        n->setPosition(c.position);
        n->setScale(c.scaleX, c.scaleY);
        n->setRotation(c.rotation);
        n->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        expectNear(n->getNodeToParentTransform().apply(c.local), c.expectedInParent);
    }
}

TEST_F(NodeTest, WorldConversionsRoundTripThroughNestedTransformsAndFollowChanges) {
    Node* outer = Node::create();
    Node* inner = Node::create();
    scene->addChild(outer);
    outer->addChild(inner);
    // The two nodes mix rotations of opposite sign, uneven scale, an off-centre anchor and a
    // negative position, so that a wrong order of multiplication or a missed offset shows. No
    // scale is zero, because converting to node space needs an invertible transform.
    outer->setPosition(300, 200);
    outer->setRotation(30);
    outer->setScale(1.5f);
    inner->setContentSize(Size(40, 20));
    inner->setAnchorPoint(Vec2(0.25f, 0.75f));
    inner->setPosition(-20, 35);
    inner->setRotation(-75);
    inner->setScale(0.5f, 2.0f);
    const Vec2 points[] = {{0, 0}, {123.5f, -8}, {-400, 612}, {960, 640}};
    for (Vec2 p : points) {
        // The plain conversions start from a world point and come back to it. The AR pair below
        // goes the other way, from a local point counted from the anchor, which here sits at (40 *
        // 0.25, 20 * 0.75) = (10, 15) from the corner.
        expectNear(inner->convertToWorldSpace(inner->convertToNodeSpace(p)), p);
        expectNear(inner->convertToNodeSpaceAR(inner->convertToWorldSpaceAR(p)), p);
    }
    // The anchor in world space is the parent's transform of the position.
    expectNear(inner->convertToWorldSpaceAR(Vec2(0, 0)), outer->convertToWorldSpace(Vec2(-20, 35)));
    // A change of the parent moves the child's world position (cached transforms refresh).
    Vec2 before = inner->convertToWorldSpace(Vec2(0, 0));
    // The position has already been read once, so a transform kept from that read would now be
    // stale. The move is in the scene's space, so the child shifts by exactly (10, 0) whatever the
    // rotation and scale of outer.
    outer->setPosition(310, 200);
    expectNear(inner->convertToWorldSpace(Vec2(0, 0)), before + Vec2(10, 0));

    Node* box = Node::create();
    box->setContentSize(Size(10, 20));
    box->setAnchorPoint(Vec2(0.5f, 0.5f));
    box->setPosition(100, 100);
    box->setRotation(90);
    // A quarter turn swaps the sides, so the 10 by 20 box covers 20 by 10 around (100, 100). Its
    // lower left corner is (100 - 10, 100 - 5) = (90, 95).
    Rect bb = box->getBoundingBox();
    EXPECT_NEAR(bb.origin.x, 90, 1e-3f);
    EXPECT_NEAR(bb.origin.y, 95, 1e-3f);
    EXPECT_NEAR(bb.size.width, 20, 1e-3f);
    EXPECT_NEAR(bb.size.height, 10, 1e-3f);
}

// Each node keeps its own value apart from the displayed one. Displayed is own * parent's
// displayed / 255 where the parent cascades, and simply own where it does not.
TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhereEnabled) {
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    parent->setOpacity(128);
    child->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);  // no cascading yet

    parent->setCascadeOpacityEnabled(true);
    // 128 * 128 / 255 is 64.25, which is stored as 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255);  // the child does not pass it on
    child->setCascadeOpacityEnabled(true);
    // Switching the flag on refreshes the subtree at once: the grandchild's own 255 times the
    // child's displayed 64 gives 64.
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);
    parent->setOpacity(0);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 0);
    // Cascading touches the displayed value alone, so the grandchild's own opacity survives the
    // parent's fade to 0 and can return later.
    EXPECT_EQ(grandchild->getOpacity(), 255);

    Node* late = Node::create();
    parent->addChild(late);  // joins a cascading parent: takes its opacity at once
    EXPECT_EQ(late->getDisplayedOpacity(), 0);
    parent->removeChild(late);

    parent->setCascadeOpacityEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);

    parent->setCascadeColorEnabled(true);
    parent->setColor(Color3B(255, 128, 0));
    child->setColor(Color3B(128, 255, 255));
    // Channel by channel: 128 * 255 / 255 = 128, 255 * 128 / 255 = 128 and 255 * 0 / 255 = 0.
    EXPECT_EQ(child->getDisplayedColor(), Color3B(128, 128, 0));
    EXPECT_EQ(child->getColor(), Color3B(128, 255, 255));
    // Colour and opacity have separate flags. The child cascades its opacity but not its colour,
    // so the grandchild stays white.
    EXPECT_EQ(grandchild->getDisplayedColor(), Color3B::white());

    // The parent's reference goes with the removal; this one keeps the child valid for the checks
    // that follow.
    RefPtr<Node> keep(child);
    parent->removeChild(child);  // out of the parent: back to its own values
    EXPECT_EQ(child->getDisplayedColor(), Color3B(128, 255, 255));
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
}

TEST_F(NodeTest, LifecyclePausesAndResumesSchedulesAndHooksRunInOrder) {
    auto* parent = ProbeNode::create("p", &log);
    auto* child = ProbeNode::create("c", &log);
    // Every step of the director ends by releasing autoreleased objects. Without this reference
    // the parent, and the child with it, would be freed by the first run below.
    RefPtr<Node> keep(parent);  // it stays off the scene for a while
    parent->addChild(child);
    child->scheduleUpdate();
    int timer = 0;
    // The timer counts instead of logging, so the log shows updates and hooks alone.
    child->schedule([&](float) { ++timer; }, "tick");
    run(3);
    EXPECT_TRUE(log.empty()) << "a node off the scene must not be updated";

    scene->addChild(parent);
    EXPECT_EQ(
        log, (Log{"c.enter", "p.enter"}));  // the probe records after the base entered its children
    log.clear();
    run(2);
    EXPECT_EQ(log, (Log{"c.update", "c.update"}));
    EXPECT_EQ(timer, 2);

    log.clear();
    // Passing false removes without cleanup: the child's update and timer are paused with it and
    // wait for its return.
    scene->removeChild(parent, false);
    // ProbeNode records its exit before the base class passes it on to the children, so the parent
    // comes first, the reverse of entering.
    EXPECT_EQ(log, (Log{"p.exit", "c.exit"}));
    log.clear();
    run(2);
    EXPECT_TRUE(log.empty());
    scene->addChild(parent);
    log.clear();
    run(1);
    EXPECT_EQ(log, (Log{"c.update"}));
    // Two ticks before the removal and one after the return; the two frames spent off the scene
    // added nothing.
    EXPECT_EQ(timer, 3);

    // Removal with cleanup ends the schedules for good.
    scene->removeChild(parent);
    // Entering again resumes what is paused, but the cleanup has left nothing to resume.
    scene->addChild(parent);
    log.clear();
    run(2);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(child->isScheduled("tick"));
}

TEST_F(NodeTest, RemovingNodesFromInsideAVisitIsSafe) {
    auto* a = ProbeNode::create("a", &log);
    auto* b = ProbeNode::create("b", &log);
    auto* c = ProbeNode::create("c", &log);
    bool bGone = false, aGone = false;
    // The flags are locals and the destructors write through these pointers, so both nodes have to
    // die before the test body returns.
    a->destroyed_ = &aGone;
    b->destroyed_ = &bGone;
    scene->addChild(a);
    scene->addChild(b);
    scene->addChild(c);
    // Runs in the middle of the scene's walk over its children. The walk must go on to c, skip b
    // although it was present at the start, and leave the added node for a later visit.
    a->onDraw = [&] {
        scene->removeChild(b);  // a later sibling
        a->removeFromParent();  // itself
        scene->addChild(ProbeNode::create("new", &log));
    };
    // While the pool still held references, the removed nodes would outlive the visit and the
    // destroyed lines would be missing from the log.
    AutoreleasePool::getInstance().drain();  // only the tree holds them now
    log.clear();
    scene->visit(nullptr, AffineTransform::identity(), 0);
    // Removed nodes are neither drawn nor freed until the walk is over.
    EXPECT_EQ(log, (Log{"a.draw", "b.exit", "a.exit", "new.enter", "c.draw", "a.destroyed",
                        "b.destroyed"}));
    EXPECT_TRUE(aGone);
    EXPECT_TRUE(bGone);
    // The new node has the same z as c and was added later, so it stands behind it.
    EXPECT_EQ(names(scene->getChildren()), (std::vector<std::string>{"c", "new"}));
}

TEST_F(NodeTest, RemovingNodesFromInsideUpdatesIsSafe) {
    auto* a = ProbeNode::create("a", &log);
    auto* b = ProbeNode::create("b", &log);
    auto* c = ProbeNode::create("c", &log);
    // The nodes are scheduled alike, so their updates run in this order and a acts before b and c
    // get their turn.
    for (auto* n : {a, b, c}) {
        scene->addChild(n);
        n->scheduleUpdate();
    }
    // Reads a after its own removal, which works only because the node is kept alive until its
    // update returns. b is not running, so nothing delays its release.
    a->onUpdate = [&] {
        a->removeFromParent();
        scene->removeChild(b);
        log.push_back(a->getParent() ? "a.parent" : "a.alone");  // still alive in its own update
    };
    AutoreleasePool::getInstance().drain();
    log.clear();
    run(1);
    // b is freed during the removal and never updated. a is freed as soon as its callback is over,
    // before c gets its update.
    EXPECT_EQ(log, (Log{"a.update", "a.exit", "b.exit", "b.destroyed", "a.alone", "a.destroyed",
                        "c.update"}));
    log.clear();
    run(1);
    EXPECT_EQ(log, (Log{"c.update"}));
}

TEST_F(NodeTest, RemovingANodeExitsAndReleasesItsSubtree) {
    auto* parent = ProbeNode::create("p", &log);
    scene->addChild(parent);
    auto* a = ProbeNode::create("a", &log);
    auto* b = ProbeNode::create("b", &log);
    parent->addChild(a);
    parent->addChild(b);
    // Leaves the tree as sole owner, so that the removal below frees the whole subtree on the
    // spot.
    AutoreleasePool::getInstance().drain();
    log.clear();
    scene->removeChild(parent);
    // The exit travels down from the parent, and only then are nodes freed. The parent's line
    // comes first there too, because the derived destructor logs before the base destructor lets
    // the children go.
    EXPECT_EQ(log,
              (Log{"p.exit", "a.exit", "b.exit", "p.destroyed", "a.destroyed", "b.destroyed"}));
}

TEST_F(NodeTest, AutoreleasedNodesLiveUntilTheFrameEndsUnlessSomeoneKeepsThem) {
    bool keptGone = false, droppedGone = false;

    auto* kept = ProbeNode::create("kept", &log);
    auto* dropped = ProbeNode::create("dropped", &log);
    kept->destroyed_ = &keptGone;
    dropped->destroyed_ = &droppedGone;
    scene->addChild(kept);
    // The pool still owns the node that was added nowhere; the end of the next step drops that
    // reference.
    EXPECT_FALSE(droppedGone);
    director->step(1.0f / 60.0f);
    EXPECT_TRUE(droppedGone);
    EXPECT_FALSE(keptGone);
    // With the pool's reference gone, exactly the parent's is left.
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    scene->removeChild(kept);  // the parent held the last reference
    EXPECT_TRUE(keptGone);
}

TEST_F(NodeTest, LayersFillTheVisibleAreaAndScaleAboutTheirCentre) {
    Layer* layer = Layer::create();
    scene->addChild(layer);
    EXPECT_EQ(layer->getContentSize(), director->getVisibleSize());
    EXPECT_EQ(layer->getPosition(), Vec2(0, 0));
    expectNear(layer->convertToWorldSpace(Vec2(0, 0)), Vec2(0, 0));
    // Position places the layer's corner while scaling works about its centre. At scale 5 the
    // corner moves to w / 2 - 5 * w / 2 = -2w, and the centre stays where it was.
    layer->setScale(5.0f);
    const Size s = layer->getContentSize();
    expectNear(layer->convertToWorldSpace(Vec2(s.width / 2, s.height / 2)),
               Vec2(s.width / 2, s.height / 2));

    // The constructor colour is split: red, green and blue become the node's colour and alpha
    // becomes its opacity.
    LayerColor* colour = LayerColor::create(Color4B(10, 20, 30, 128), 300, 200);
    EXPECT_EQ(colour->getContentSize(), Size(300, 200));
    EXPECT_EQ(colour->getColor(), Color3B(10, 20, 30));
    EXPECT_EQ(colour->getOpacity(), 128);
    colour->changeWidth(50);
    colour->changeHeight(60);
    EXPECT_EQ(colour->getContentSize(), Size(50, 60));
}

TEST_F(NodeTest, ReplacingTheSceneFromItsOwnCallbackWaitsForTheEndOfTheLogic) {
    auto* probe = ProbeNode::create("old", &log);
    scene->addChild(probe);
    // This scene is not running yet, so its child logs no enter until the swap.
    Scene* next = Scene::create();
    next->addChild(ProbeNode::create("new", &log));
    log.clear();
    probe->scheduleOnce(
        [&](float) {
            // This only records the request. The callback belongs to a node of the old scene,
            // which must stay whole until the callback has returned.
            director->replaceScene(next);
            log.push_back("asked");
        },
        0.0f, "swap");
    run(1);
    EXPECT_EQ(director->getRunningScene(), next);
    // One step does it all: the swap follows the logic, and the old scene is let go after the new
    // one has entered. From here on the fixture's scene pointer must not be used.
    EXPECT_EQ(log, (Log{"asked", "old.exit", "new.enter", "old.destroyed"}));
}

TEST_F(NodeTest, SceneGraphListenersFollowTheNodeInAndOutOfTheScene) {
    Node* node = Node::create();
    RefPtr<Node> keep(node);
    scene->addChild(node);
    int heard = 0;
    auto* listener = EventListenerKeyboard::create();
    listener->onKeyReleased = [&](int, Event*) { ++heard; };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    // Drops the pool's references, so that the listener lives by its registration and the node by
    // the scene and keep.
    AutoreleasePool::getInstance().drain();
    auto press = [&] {
        // The false marks a release rather than a press, which is what onKeyReleased listens for.
        EventKeyboard key(EventKeyboard::KEY_BACK, false);
        director->getEventDispatcher()->dispatchEvent(&key);
    };
    press();
    EXPECT_EQ(heard, 1);
    // Without cleanup the listener stays registered and is merely silent, so adding the node again
    // is enough to hear the next key.
    scene->removeChild(node, false);
    press();
    EXPECT_EQ(heard, 1) << "a node off the scene must not hear events";
    scene->addChild(node);
    press();
    EXPECT_EQ(heard, 2);
    // Pausing silences the listener even though the node remains in the scene.
    node->pause();
    press();
    EXPECT_EQ(heard, 2);
    node->resume();
    scene->removeChild(node);
    keep.reset();  // the node goes, and its listener with it
    press();
    EXPECT_EQ(heard, 2);
}
