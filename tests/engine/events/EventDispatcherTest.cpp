// The dispatcher's order of delivery, swallowing, changes from inside callbacks, keys and
// custom events, with listeners that record what they were told.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// Sends touch, key and custom events through the dispatcher and compares a shared text log with
// the exact order expected. SetUp runs a scene first and then takes the dispatcher from the
// director. The probe helpers build listeners that write a short entry into `log` for each call,
// and `touch` and `tap` feed them. Callbacks hold a pointer to the fixture or references to a
// test's locals, so dispatching has to happen while those are alive. Tests with several phases
// clear the log between them, because entries pile up otherwise.
class DispatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        dispatcher = Director::getInstance()->getEventDispatcher();
    }
    // Drops the director and its dispatcher after each test. Later tests depend on a clean start:
    // one of them expects a listener count of exactly 1.
    void TearDown() override { Director::destroyInstance(); }

    /// A one-by-one listener that records "<name>:<phase><id>" and claims when `claim`.
    EventListenerTouchOneByOne* probe(const std::string& name, bool claim, bool swallow) {
        // The listener comes back as a raw pointer that the autorelease pool keeps until it is
        // drained. A test that drains the pool must have registered the listener first if it still
        // needs it.
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        // `name` and `claim` are copied because the callback outlives this call. The returned
        // value decides whether the listener gets the later phases: a probe with `claim` false
        // logs ":b" and then nothing more for that touch.
        l->onTouchBegan = [this, name, claim](Touch* t, Event*) {
            log.push_back(name + ":b" + std::to_string(t->getID()));
            return claim;
        };
        l->onTouchMoved = [this, name](Touch* t, Event*) {
            log.push_back(name + ":m" + std::to_string(t->getID()));
        };
        l->onTouchEnded = [this, name](Touch* t, Event*) {
            log.push_back(name + ":e" + std::to_string(t->getID()));
        };
        // No test here sends a cancelled touch, so a ":c" entry would mean an unexpected cancel
        // and would fail the log comparison.
        l->onTouchCancelled = [this, name](Touch* t, Event*) {
            log.push_back(name + ":c" + std::to_string(t->getID()));
        };
        return l;
    }

    /// An all-at-once listener that records "<name>:<phase><ids>".
    EventListenerTouchAllAtOnce* allProbe(const std::string& name) {
        auto* l = EventListenerTouchAllAtOnce::create();
        // Makes one callback per phase. Keeping only the `phase` pointer is enough, since the
        // callers pass string literals, which live as long as the program.
        auto rec = [this, name](const char* phase) {
            return [this, name, phase](const std::vector<Touch*>& touches, Event*) {
                std::string ids;
                // The ids are joined without a separator, so touches 1 and 2 give "B12".
                // Single-digit ids keep such entries unambiguous.
                for (Touch* t : touches) ids += std::to_string(t->getID());
                log.push_back(name + ":" + phase + ids);
            };
        };
        // Capital phase letters keep these entries apart from the lower-case ones of the
        // one-by-one probes.
        l->onTouchesBegan = rec("B");
        l->onTouchesMoved = rec("M");
        l->onTouchesEnded = rec("E");
        return l;
    }

    Node* addNode(Node* parent, int z) {
        Node* n = Node::create();
        parent->addChild(n, z);
        return n;
    }

    // The whole list goes out as one dispatch, which is what lets an all-at-once listener receive
    // several touches in a single call.
    void touch(EventTouch::EventCode code, std::vector<Touch*> touches) {
        dispatcher->dispatchTouches(code, touches);
    }

    /// Began, moved, ended of one touch.
    void tap(int id) {
        // The same Touch object goes through all three phases, so the id stays the same and a
        // claim made at Began can be followed to Ended. The location changes before Moved, giving
        // a delta of (2, 2).
        Touch* t = Touch::create(id, Vec2(10, 10));
        touch(EventTouch::EventCode::Began, {t});
        t->setLocation(Vec2(12, 12));
        touch(EventTouch::EventCode::Moved, {t});
        touch(EventTouch::EventCode::Ended, {t});
    }

    Scene* scene = nullptr;
    EventDispatcher* dispatcher = nullptr;
    // GoogleTest builds a new fixture object for each test, so the log starts empty without being
    // cleared in SetUp.
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(DispatcherTest, SceneGraphListenersTopmostFirstThenFixedByPriorityAndRegistration) {
    // Drawing order: below (child of a, z -1), a (z 0), b (z 1, on top), c (z 1, added after b).
    Node* a = addNode(scene, 0);
    Node* b = addNode(scene, 1);
    Node* below = addNode(a, -1);
    Node* c = addNode(scene, 1);
    // Kinds and priorities are registered in mixed order on purpose: "f5" goes in first but must
    // be heard sixth, so registration order alone cannot produce the expected log.
    dispatcher->addEventListenerWithFixedPriority(probe("f5", false, false), 5);
    dispatcher->addEventListenerWithSceneGraphPriority(probe("a", false, false), a);
    dispatcher->addEventListenerWithFixedPriority(probe("f-3", false, false), -3);
    dispatcher->addEventListenerWithSceneGraphPriority(probe("below", false, false), below);
    dispatcher->addEventListenerWithFixedPriority(probe("f5bis", false, false), 5);
    dispatcher->addEventListenerWithSceneGraphPriority(probe("b", false, false), b);
    dispatcher->addEventListenerWithSceneGraphPriority(probe("c", false, false), c);

    // No probe claims or swallows, so one Began reaches all seven listeners and shows the complete
    // order.
    touch(EventTouch::EventCode::Began, {Touch::create(1, Vec2())});
    // "c" precedes "b" because it was added later at the same z of 1. "below" follows its parent
    // "a" because a negative z draws it underneath. Fixed priorities come next, -3 before 5, and
    // the two at 5 keep their registration order.
    EXPECT_EQ(log, (Log{"c:b1", "b:b1", "a:b1", "below:b1", "f-3:b1", "f5:b1", "f5bis:b1"}));

    // Reordering the tree changes the order at the next touch.
    log.clear();
    // Raising `a` above its siblings takes its child along: "below" now comes before "c" and "b"
    // although its own z is still -1, as z is compared among siblings. The fixed listeners do not
    // move.
    a->setLocalZOrder(5);
    touch(EventTouch::EventCode::Began, {Touch::create(2, Vec2())});
    EXPECT_EQ(log, (Log{"a:b2", "below:b2", "c:b2", "b:b2", "f-3:b2", "f5:b2", "f5bis:b2"}));
}

TEST_F(DispatcherTest, SwallowedTouchIsHiddenFromLaterListenersForItsWholeLife) {
    Node* top = addNode(scene, 1);
    dispatcher->addEventListenerWithSceneGraphPriority(probe("watch", true, false),
                                                       top);  // claims, lets through
    dispatcher->addEventListenerWithFixedPriority(probe("refuse", false, true),
                                                  1);  // swallows only claims
    // Kept in a variable because the second half of the test disables this listener while leaving
    // it registered.
    auto* menu = probe("menu", true, true);            // claims and swallows
    dispatcher->addEventListenerWithFixedPriority(menu, 2);
    dispatcher->addEventListenerWithFixedPriority(probe("late", true, false), 3);
    dispatcher->addEventListenerWithFixedPriority(allProbe("all"), 4);

    tap(7);
    // "refuse" has swallowing switched on but did not claim, so the touch went past it and it gets
    // no moved or ended entry. "menu" claimed and swallowed, so "late" and "all" stay silent
    // through all three phases.
    EXPECT_EQ(log, (Log{"watch:b7", "refuse:b7", "menu:b7", "watch:m7", "menu:m7", "watch:e7",
                        "menu:e7"}));

    // Without the claiming swallower the touch goes on down to the later listeners and the
    // all-at-once one.
    log.clear();
    dispatcher->removeEventListenersForTarget(top);
    // With "watch" removed and "menu" disabled, no remaining listener both claims and swallows.
    menu->setEnabled(false);
    // Id 7 is used again on purpose: the claims and the swallowing from the first tap must have
    // ended with its Ended phase, or this one would be hidden too.
    tap(7);
    EXPECT_EQ(log,
              (Log{"refuse:b7", "late:b7", "all:B7", "late:m7", "all:M7", "late:e7", "all:E7"}));
}

TEST_F(DispatcherTest, AllAtOnceGetsOnlyTheTouchesNobodySwallowed) {
    // The `claim` argument has no effect here, since the began callback is replaced just below;
    // swallowing stays on.
    auto* menu = probe("menu", false, true);
    // Claims (and swallows) touch 1 only.
    menu->onTouchBegan = [this](Touch* t, Event*) {
        log.push_back("menu:b" + std::to_string(t->getID()));
        return t->getID() == 1;
    };
    dispatcher->addEventListenerWithFixedPriority(menu, 1);
    dispatcher->addEventListenerWithFixedPriority(allProbe("game"), 2);

    Touch* t1 = Touch::create(1, Vec2());
    Touch* t2 = Touch::create(2, Vec2());
    // Both touches travel in one dispatch, so the swallowing has to be decided per touch and not
    // for the list as a whole.
    touch(EventTouch::EventCode::Began, {t1, t2});
    touch(EventTouch::EventCode::Moved, {t1, t2});
    touch(EventTouch::EventCode::Ended, {t1, t2});
    // "menu" is asked about touch 1 and then touch 2 before "game" is called once with what is
    // left. It refused touch 2, so it gets no "m2" or "e2", and "game" never sees touch 1.
    EXPECT_EQ(log,
              (Log{"menu:b1", "menu:b2", "game:B2", "menu:m1", "game:M2", "menu:e1", "game:E2"}));

    // Every touch swallowed: the all-at-once listener is not called at all.
    log.clear();
    touch(EventTouch::EventCode::Began, {Touch::create(1, Vec2())});
    EXPECT_EQ(log, (Log{"menu:b1"}));
}

TEST_F(DispatcherTest, ChangesFromInsideCallbacks) {
    auto* second = probe("second", true, false);
    auto* added = probe("added", true, false);
    auto* first = probe("first", true, false);
    bool addedOnce = false;
    // Captures locals by reference, which holds because every dispatch that can reach this
    // callback happens before the test returns.
    first->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("first:b");
        dispatcher->removeEventListener(second);  // takes effect at once
        if (!addedOnce)
            dispatcher->addEventListenerWithFixedPriority(added, 0);  // joins next dispatch
        addedOnce = true;
        // The callback still has to run to its end after this, so the dispatcher must keep the
        // listener alive until the call returns.
        dispatcher->removeEventListener(first);  // removing the running listener itself
        return true;
    };
    dispatcher->addEventListenerWithFixedPriority(first, 1);
    dispatcher->addEventListenerWithFixedPriority(second, 2);

    touch(EventTouch::EventCode::Began, {Touch::create(1, Vec2())});
    // "second" was still waiting for its turn at priority 2 and is skipped. "added" has priority
    // 0, ahead of the running listener, yet is not called within the dispatch that added it.
    EXPECT_EQ(log, (Log{"first:b"}));
    EXPECT_FALSE(first->isRegistered());
    EXPECT_FALSE(second->isRegistered());

    log.clear();
    touch(EventTouch::EventCode::Began, {Touch::create(2, Vec2())});
    EXPECT_EQ(log, (Log{"added:b2"}));

    // A listener removed while it holds a claim hears nothing more of that touch.
    log.clear();
    Touch* t = Touch::create(3, Vec2());
    touch(EventTouch::EventCode::Began, {t});
    dispatcher->removeEventListener(added);
    // The claim from Began would normally bring "added:e3"; removing the listener has to drop the
    // claim as well.
    touch(EventTouch::EventCode::Ended, {t});
    EXPECT_EQ(log, (Log{"added:b3"}));

    // Removing a scene-graph listener's node from inside its own callback.
    log.clear();
    Node* node = addNode(scene, 0);
    auto* self = probe("self", true, false);
    self->onTouchBegan = [&, node](Touch*, Event*) {
        log.push_back("self:b");
        dispatcher->removeEventListenersForTarget(node);
        node->removeFromParent();
        return true;
    };
    dispatcher->addEventListenerWithSceneGraphPriority(self, node);
    touch(EventTouch::EventCode::Began, {Touch::create(4, Vec2())});
    // A second touch shows that the removed listener stays gone; the single log entry comes from
    // touch 4.
    touch(EventTouch::EventCode::Began, {Touch::create(5, Vec2())});
    EXPECT_EQ(log, (Log{"self:b"}));

    // Removing a listener whose callback owns the last reference to a node that has listeners
    // of its own: the node's destruction removes them while the first removal runs.
    const size_t before = dispatcher->getListenerCount();
    RefPtr<Node> owned(Node::create());
    // The callback copies the RefPtr, so the listener itself holds a reference to the node.
    auto* owner = EventListenerCustom::create("x", [owned](EventCustom*) {});
    dispatcher->addEventListenerWithFixedPriority(owner, 1);
    dispatcher->addEventListenerWithSceneGraphPriority(probe("owned", false, false), owned.get());
    dispatcher->addEventListenerWithSceneGraphPriority(probe("owned2", false, false), owned.get());
    owned.reset();
    // The three are the owner and the two listeners attached to the node. Giving up the local
    // reference must not remove any of them yet.
    EXPECT_EQ(dispatcher->getListenerCount(), before + 3);
    AutoreleasePool::getInstance().drain();  // now the owner's callback holds the node alone
    // Freeing the listener frees its callback, which releases the node, whose destruction removes
    // two more listeners. The dispatcher is thus entered again before this call has returned.
    dispatcher->removeEventListener(owner);
    EXPECT_EQ(dispatcher->getListenerCount(), before);
}

// The dispatcher reuses its working lists from one dispatch to the next: a dispatch started
// from inside a callback must not disturb the one around it, and the lists must keep no
// listener alive once its dispatch is over.
TEST_F(DispatcherTest, DispatchesFromInsideCallbacksNestAndKeepNothingAlive) {
    Node* lower = addNode(scene, 0);
    Node* upper = addNode(scene, 1);
    auto* top = probe("top", true, false);
    bool nestedTouch = false;
    top->onTouchBegan = [&](Touch* t, Event*) {
        log.push_back("top:b" + std::to_string(t->getID()));
        dispatcher->dispatchCustomEvent("ping");  // only a fixed-priority listener hears it
        if (!nestedTouch) {
            // Set before the nested dispatch, because that dispatch calls this same callback;
            // setting it afterwards would recurse without end.
            nestedTouch = true;
            touch(EventTouch::EventCode::Began, {Touch::create(9, Vec2())});
        }
        return true;
    };
    dispatcher->addEventListenerWithSceneGraphPriority(top, upper);
    dispatcher->addEventListenerWithSceneGraphPriority(probe("bottom", true, false), lower);
    dispatcher->addEventListenerWithFixedPriority(allProbe("all"), 1);
    dispatcher->addCustomEventListener("ping", [&](EventCustom*) { log.push_back("ping"); });

    touch(EventTouch::EventCode::Began, {Touch::create(1, Vec2()), Touch::create(2, Vec2())});
    // Touch 9 runs its full course, down to "all:B9", inside the callback for touch 1. Only then
    // does the outer dispatch go on with "bottom:b1" and touch 2. The final "all:B12" shows that
    // the outer touch list survived the nested one.
    EXPECT_EQ(log, (Log{"top:b1", "ping", "top:b9", "ping", "bottom:b9", "all:B9", "bottom:b1",
                        "top:b2", "ping", "bottom:b2", "all:B12"}));

    // A listener removed during a touch dispatch, its last reference held by that dispatch,
    // is gone when the dispatch ends; so is the callback's state.
    auto token = std::make_shared<int>(0);
    // Watches the callback's captured state without keeping it alive, so it expires exactly when
    // the last copy of the callback is destroyed.
    const std::weak_ptr<int> watch = token;
    auto* doomed = probe("doomed", true, false);
    doomed->onTouchBegan = [token](Touch*, Event*) { return true; };
    auto* remover = probe("remover", false, false);
    remover->onTouchBegan = [&](Touch*, Event*) {
        dispatcher->removeEventListener(doomed);
        return false;
    };
    // Priority -2 puts the remover ahead of `doomed` at -1, so the removal happens while `doomed`
    // is still waiting in the running dispatch.
    dispatcher->addEventListenerWithFixedPriority(remover, -2);
    dispatcher->addEventListenerWithFixedPriority(doomed, -1);
    token.reset();
    AutoreleasePool::getInstance().drain();  // the dispatcher alone holds `doomed`
    // If the state were already gone here, the check after the dispatch would prove nothing.
    ASSERT_FALSE(watch.expired());
    log.clear();
    touch(EventTouch::EventCode::Began, {Touch::create(3, Vec2())});
    EXPECT_TRUE(watch.expired());
    // `nestedTouch` is still true from the first half, so "top" starts no nested touch this time.
    // The remover and `doomed` have replacement callbacks that log nothing.
    EXPECT_EQ(log, (Log{"top:b3", "ping", "bottom:b3", "all:B3"}));
}

TEST_F(DispatcherTest, SkipsPausedDisabledInvisibleAndDetachedListeners) {
    Node* parent = addNode(scene, 0);
    Node* child = addNode(parent, 0);
    Node* detached = Node::create();
    // This node has no parent to hold it, so the test keeps its own reference and releases it at
    // the end.
    detached->retain();
    dispatcher->addEventListenerWithSceneGraphPriority(probe("child", false, false), child);
    dispatcher->addEventListenerWithSceneGraphPriority(probe("detached", false, false), detached);
    auto* fixed = probe("fixed", false, false);
    dispatcher->addEventListenerWithFixedPriority(fixed, 1);

    // `apply` makes one change and `undo` reverts it, so every case starts from the same state and
    // the rows do not depend on their order.
    struct Case {
        const char* what;
        std::function<void()> apply, undo;
        Log expected;
    };
    // "detached" appears in no expected log, not even with everything active, since its node never
    // joins the scene. The two pausing rows differ only in the flag: the listener sits on the
    // child, so pausing the parent alone leaves it running.
    const std::vector<Case> cases = {
        {"all active", [] {}, [] {}, {"child:b1", "fixed:b1"}},
        {"parent invisible",
         [&] { parent->setVisible(false); },
         [&] { parent->setVisible(true); },
         {"fixed:b1"}},
        {"paused recursively",
         [&] { dispatcher->pauseEventListenersForTarget(parent, true); },
         [&] { dispatcher->resumeEventListenersForTarget(parent, true); },
         {"fixed:b1"}},
        {"pausing the parent alone",
         [&] { dispatcher->pauseEventListenersForTarget(parent, false); },
         [&] { dispatcher->resumeEventListenersForTarget(parent, false); },
         {"child:b1", "fixed:b1"}},
        {"fixed disabled",
         [&] { fixed->setEnabled(false); },
         [&] { fixed->setEnabled(true); },
         {"child:b1"}},
        {"dispatcher disabled",
         [&] { dispatcher->setEnabled(false); },
         [&] { dispatcher->setEnabled(true); },
         {}},
    };
    for (const Case& c : cases) {
        log.clear();
        c.apply();
        touch(EventTouch::EventCode::Began, {Touch::create(1, Vec2())});
        c.undo();
        EXPECT_EQ(log, c.expected) << c.what;
    }

    // A node that leaves the scene takes its listeners' turn with it; removal by target
    // drops them for good.
    log.clear();
    // Keeps the parent valid after it leaves the scene, because it is still needed for the removal
    // by target below.
    parent->retain();
    parent->removeFromParentAndCleanup(false);
    touch(EventTouch::EventCode::Began, {Touch::create(1, Vec2())});
    EXPECT_EQ(log, (Log{"fixed:b1"}));
    // The recursive flag matters: the listener belongs to the child, not to `parent` itself. With
    // "detached" removed too, only "fixed" is left to count.
    dispatcher->removeEventListenersForTarget(parent, true);
    dispatcher->removeEventListenersForTarget(detached);
    EXPECT_EQ(dispatcher->getListenerCount(), 1u);
    parent->release();
    detached->release();
}

TEST_F(DispatcherTest, BackKeyAndCustomEventsByName) {
    std::vector<std::pair<int, bool>> keys;
    auto* keyboard = EventListenerKeyboard::create();
    keyboard->onKeyPressed = [&](int code, Event*) { keys.push_back({code, true}); };
    keyboard->onKeyReleased = [&](int code, Event*) { keys.push_back({code, false}); };
    dispatcher->addEventListenerWithSceneGraphPriority(keyboard, addNode(scene, 0));
    // The events can live on the stack because the callbacks have run by the time `dispatchEvent`
    // returns, as the check right after relies on.
    EventKeyboard down(EventKeyboard::KEY_BACK, true), up(EventKeyboard::KEY_BACK, false);
    dispatcher->dispatchEvent(&down);
    dispatcher->dispatchEvent(&up);
    // The literal 6 pins the value of KEY_BACK, so renumbering the constant fails here.
    EXPECT_EQ(keys, (std::vector<std::pair<int, bool>>{{6, true}, {6, false}}));

    int data = 42;
    dispatcher->addCustomEventListener("SCREEN_SIZE_CHANGED", [&](EventCustom* e) {
        // The user data is an untyped pointer, so sender and listener must agree on the type; here
        // it points to the local `data`, which outlives the dispatch.
        log.push_back("size:" + std::to_string(*static_cast<int*>(e->getUserData())));
    });
    auto* stopper = EventListenerCustom::create("closeGameEvent", [&](EventCustom* e) {
        log.push_back("close1");
        e->stopPropagation();
    });
    dispatcher->addEventListenerWithFixedPriority(stopper, 0);
    dispatcher->addCustomEventListener("closeGameEvent",
                                       [&](EventCustom*) { log.push_back("close2"); });

    dispatcher->dispatchCustomEvent("SCREEN_SIZE_CHANGED", &data);
    dispatcher->dispatchCustomEvent("closeGameEvent");
    // An event without listeners must pass quietly and leave the log as it was.
    dispatcher->dispatchCustomEvent("nobody listens");
    // "close2" is missing because the stopper ran first and ended the propagation.
    EXPECT_EQ(log, (Log{"size:42", "close1"}));

    log.clear();
    // Removes both listeners of this name, the stopper included, while the one for the other name
    // keeps working.
    dispatcher->removeCustomEventListeners("closeGameEvent");
    dispatcher->dispatchCustomEvent("closeGameEvent");
    dispatcher->dispatchCustomEvent("SCREEN_SIZE_CHANGED", &data);
    EXPECT_EQ(log, (Log{"size:42"}));
}

TEST_F(DispatcherTest, TouchLocationsAndRegistrationErrors) {
    Touch* t = Touch::create(3, Vec2(1, 2));
    t->setLocation(Vec2(4, 6));
    // A second move separates the three readings: the start stays at (1, 2), the previous location
    // is (4, 6), and the delta is (5, 9) minus (4, 6), which is (1, 3).
    t->setLocation(Vec2(5, 9));
    EXPECT_EQ(t->getStartLocation(), Vec2(1, 2));
    EXPECT_EQ(t->getPreviousLocation(), Vec2(4, 6));
    EXPECT_EQ(t->getDelta(), Vec2(1, 3));

    // Registering one listener twice keeps one registration; it is called once.
    auto* l = probe("once", false, false);
    dispatcher->addEventListenerWithFixedPriority(l, 1);
    // A different priority is used, so the repeat is recognised by the listener itself and not by
    // an identical registration.
    dispatcher->addEventListenerWithFixedPriority(l, 2);
    EXPECT_EQ(dispatcher->getListenerCount(), 1u);
    touch(EventTouch::EventCode::Began, {t});
    EXPECT_EQ(log, (Log{"once:b3"}));
}

}  // namespace
