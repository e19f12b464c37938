// Event delivery: listener registry, the order of delivery, and the touch, key and custom
// event paths.
//
// [SECTION] Registry   - add / remove / pause / resume listeners
// [SECTION] Order      - which listeners take part in a dispatch, and in what order
// [SECTION] Touches    - one-by-one claims and swallowing, then all-at-once
// [SECTION] Keys and custom events
//
// Safety against changes made by the callbacks: every dispatch works on a snapshot of the
// listeners it calls, holding a strong reference to each, so a callback may add or remove any
// listener (even the one being called). A removed listener is unregistered at once and the
// snapshot walk skips it; an added one is not in the snapshot and joins the next dispatch.
//
// A dispatch borrows its working lists (the snapshot, the touches) from spare lists kept here
// and gives them back emptied, their storage kept: touches come several times a frame, and a
// steady game dispatches them without touching the heap. A callback that dispatches again
// borrows other lists, so a nested dispatch never disturbs the one around it.
#include "engine/events/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/base/Macros.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/events/Event.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

struct EventDispatcher::Impl {
    /// Emptied vectors with storage, lent to one dispatch at a time.
    template <class T>
    class SpareVectors {
    public:
        std::vector<T> take() {
            if (spare_.empty()) return {};
            std::vector<T> v = std::move(spare_.back());
            spare_.pop_back();
            return v;
        }
        /// Empties `v` (its elements go now: the last reference to a listener is released at
        /// the end of its dispatch, as it would be without the reuse) and keeps its storage.
        void giveBack(std::vector<T>&& v) {
            v.clear();
            spare_.push_back(std::move(v));
        }

    private:
        std::vector<std::vector<T>> spare_;
    };

    /// One borrowed vector, given back when the borrower's scope ends.
    template <class T>
    class Borrowed {
    public:
        explicit Borrowed(SpareVectors<T>& from) : from_(from), v_(from.take()) {}
        ~Borrowed() { from_.giveBack(std::move(v_)); }
        Borrowed(const Borrowed&) = delete;
        Borrowed& operator=(const Borrowed&) = delete;
        std::vector<T>& operator*() { return v_; }
        std::vector<T>* operator->() { return &v_; }

    private:
        SpareVectors<T>& from_;
        std::vector<T> v_;
    };

    struct Entry {
        RefPtr<EventListener> listener;
        uint64_t order = 0;  // registration sequence
    };
    std::vector<Entry> entries;
    uint64_t nextOrder = 1;
    /// Touch ids claimed by a swallowing one-by-one listener: hidden from every later listener
    /// until the touch ends.
    std::unordered_set<int> swallowedTouches;

    /// Position of every node of the running scene in drawing order (higher = drawn later, on
    /// top). Built per dispatch when scene-graph listeners take part (and only read for them);
    /// pairs sorted by node so a look-up is a binary search, and the vector keeps its storage
    /// from one dispatch to the next (a hash map allocated a node per scene node on every
    /// touch).
    std::vector<std::pair<const Node*, int>> drawOrder;
    /// The draw position of `node`, or null when it is not in the running scene.
    const int* findDrawOrder(const Node* node) const {
        auto it = std::lower_bound(
            drawOrder.begin(), drawOrder.end(), node,
            [](const std::pair<const Node*, int>& e, const Node* n) { return e.first < n; });
        return it != drawOrder.end() && it->first == node ? &it->second : nullptr;
    }

    /// A listener taking part in a dispatch, while the snapshot is sorted.
    struct SnapshotItem {
        EventListener* listener;
        bool sceneGraph;
        int rank;  // draw order for scene-graph listeners, fixed priority otherwise
        uint64_t order;
    };
    /// Scratch of snapshot(), which calls no callback and so is never nested.
    std::vector<SnapshotItem> snapshotItems;

    SpareVectors<RefPtr<EventListener>> listenerLists;
    SpareVectors<RefPtr<Touch>> touchRefLists;
    SpareVectors<Touch*> touchLists;

    void buildDrawOrder();
    void visitDrawOrder(const Node* node, int* counter);
    /// Fills `out` (emptied first) with the listeners of `type` (and `customName` for custom
    /// events) in the order of delivery.
    void snapshot(EventListener::Type type, const std::string* customName,
                  std::vector<RefPtr<EventListener>>& out);
    bool isActive(EventListener* listener) const;
    /// The body of dispatchTouches: `event` holds the touches, `touches` the same touches
    /// kept alive; `listeners` and `unswallowed` are its (empty) working lists.
    void deliverTouches(EventTouch& event, const std::vector<RefPtr<Touch>>& touches,
                        std::vector<RefPtr<EventListener>>& listeners,
                        std::vector<Touch*>& unswallowed);
};

namespace {

/// Forgets the touches a one-by-one listener had claimed (it no longer takes part).
void forgetClaims(EventListener* listener) {
    if (listener->getType() == EventListener::Type::TouchOneByOne) {
        static_cast<EventListenerTouchOneByOne*>(listener)->claimedTouches().clear();
    }
}

bool isSelfOrDescendant(const Node* node, const Node* root) {
    for (const Node* n = node; n; n = n->getParent()) {
        if (n == root) return true;
    }
    return false;
}

}  // namespace

EventDispatcher::EventDispatcher() : impl_(std::make_unique<Impl>()) {}

EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
}

// [SECTION] Registry

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener,
                                                        int fixedPriority) {
    if (!listener) return;
    if (listener->isRegistered()) {
        logError("event listener registered twice; the second registration is ignored");
        return;
    }
    listener->setAssociatedNode(nullptr);
    listener->setFixedPriority(fixedPriority);
    listener->setRegistered(true);
    impl_->entries.push_back({RefPtr<EventListener>(listener), impl_->nextOrder++});
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener) return;
    ENGINE_ASSERT(node != nullptr, "a scene-graph listener needs a node");
    if (!node) return;
    if (listener->isRegistered()) {
        logError("event listener registered twice; the second registration is ignored");
        return;
    }
    listener->setAssociatedNode(node);
    listener->setFixedPriority(0);
    listener->setRegistered(true);
    impl_->entries.push_back({RefPtr<EventListener>(listener), impl_->nextOrder++});
}

EventListener* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                       std::function<void(EventCustom*)> callback) {
    EventListenerCustom* listener = EventListenerCustom::create(eventName, std::move(callback));
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener) return;
    auto& entries = impl_->entries;
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (it->listener.get() == listener) {
            listener->setRegistered(false);
            forgetClaims(listener);
            // Release only after the erase: the last release may delete the listener, and its
            // callbacks may own nodes whose destruction removes more listeners from `entries`.
            RefPtr<EventListener> keep = std::move(it->listener);
            entries.erase(it);
            return;
        }
    }
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    if (!node) return;
    std::vector<RefPtr<EventListener>> victims;
    for (auto& e : impl_->entries) {
        Node* n = e.listener->getAssociatedNode();
        if (n == node || (recursive && n && isSelfOrDescendant(n, node)))
            victims.push_back(e.listener);
    }
    for (auto& l : victims) removeEventListener(l.get());
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    std::vector<RefPtr<EventListener>> victims;
    for (auto& e : impl_->entries) {
        if (e.listener->getType() == EventListener::Type::Custom &&
            static_cast<EventListenerCustom*>(e.listener.get())->getEventName() == eventName) {
            victims.push_back(e.listener);
        }
    }
    for (auto& l : victims) removeEventListener(l.get());
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<Impl::Entry> entries;
    entries.swap(impl_->entries);
    for (auto& e : entries) {
        e.listener->setRegistered(false);
        forgetClaims(e.listener.get());
    }
    impl_->swallowedTouches.clear();
}

void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive) {
    if (!node) return;
    for (auto& e : impl_->entries) {
        Node* n = e.listener->getAssociatedNode();
        if (n == node || (recursive && n && isSelfOrDescendant(n, node)))
            e.listener->setPaused(true);
    }
}

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive) {
    if (!node) return;
    for (auto& e : impl_->entries) {
        Node* n = e.listener->getAssociatedNode();
        if (n == node || (recursive && n && isSelfOrDescendant(n, node)))
            e.listener->setPaused(false);
    }
}

size_t EventDispatcher::getListenerCount() const {
    return impl_->entries.size();
}

// [SECTION] Order

void EventDispatcher::Impl::visitDrawOrder(const Node* node, int* counter) {
    // The same order as Node::visit: children below zero, the node itself, the other children.
    const std::vector<Node*>& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        visitDrawOrder(children[i], counter);
    drawOrder.emplace_back(node, (*counter)++);
    for (; i < children.size(); ++i) visitDrawOrder(children[i], counter);
}

void EventDispatcher::Impl::buildDrawOrder() {
    drawOrder.clear();
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return;
    int counter = 0;
    visitDrawOrder(scene, &counter);
    std::sort(drawOrder.begin(), drawOrder.end());
}

bool EventDispatcher::Impl::isActive(EventListener* listener) const {
    if (!listener->isRegistered() || !listener->isEnabled() || listener->isPaused()) return false;
    Node* node = listener->getAssociatedNode();
    if (!node) return true;
    // The node must be in the running scene (it may have been destroyed since it registered,
    // so look it up before touching it), running, and visible along with its ancestors.
    if (!findDrawOrder(node)) return false;
    if (!node->isRunning()) return false;
    for (const Node* n = node; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

void EventDispatcher::Impl::snapshot(EventListener::Type type, const std::string* customName,
                                     std::vector<RefPtr<EventListener>>& out) {
    out.clear();
    std::vector<SnapshotItem>& items = snapshotItems;
    items.clear();
    bool anySceneGraph = false;
    for (const Entry& e : entries) {
        EventListener* l = e.listener.get();
        if (l->getType() != type) continue;
        if (customName && static_cast<EventListenerCustom*>(l)->getEventName() != *customName)
            continue;
        bool sceneGraph = l->getAssociatedNode() != nullptr;
        anySceneGraph = anySceneGraph || sceneGraph;
        items.push_back({l, sceneGraph, sceneGraph ? 0 : l->getFixedPriority(), e.order});
    }
    if (anySceneGraph) {
        buildDrawOrder();
        for (SnapshotItem& item : items) {
            if (!item.sceneGraph) continue;
            const int* rank = findDrawOrder(item.listener->getAssociatedNode());
            item.rank = rank ? *rank : -1;
        }
    }
    // Without scene-graph listeners the draw order is left as it is: a dispatch started from
    // inside a callback must not take it from the dispatch around it, whose scene-graph
    // listeners are looked up in it until that one ends.
    // Scene-graph listeners first, the node drawn on top first; then fixed priorities, lower
    // first; ties in order of registration. Registration numbers are unique, so this is a total
    // order and a plain sort (no temporary buffer, unlike a stable one) gives the one result.
    std::sort(items.begin(), items.end(), [](const SnapshotItem& a, const SnapshotItem& b) {
        if (a.sceneGraph != b.sceneGraph) return a.sceneGraph;
        if (a.rank != b.rank) return a.sceneGraph ? a.rank > b.rank : a.rank < b.rank;
        return a.order < b.order;
    });
    for (const SnapshotItem& item : items) out.emplace_back(item.listener);
    items.clear();
}

// [SECTION] Touches

void EventDispatcher::dispatchTouches(EventTouch::EventCode code,
                                      const std::vector<Touch*>& touches) {
    if (!enabled_ || touches.empty()) return;
    // Keep the touches alive whatever the callbacks do (given back last, after the listeners).
    Impl::Borrowed<RefPtr<Touch>> keep(impl_->touchRefLists);
    keep->assign(touches.begin(), touches.end());
    Impl::Borrowed<Touch*> unswallowed(impl_->touchLists);
    Impl::Borrowed<RefPtr<EventListener>> listeners(impl_->listenerLists);
    // The event's own list of touches lives in a borrowed vector too, handed back after.
    Impl::Borrowed<Touch*> eventTouches(impl_->touchLists);
    eventTouches->assign(touches.begin(), touches.end());
    EventTouch event;
    event.setEventCode(code);
    event.setTouches(std::move(*eventTouches));
    impl_->deliverTouches(event, *keep, *listeners, *unswallowed);
    *eventTouches = event.releaseTouches();
}

void EventDispatcher::Impl::deliverTouches(EventTouch& event,
                                           const std::vector<RefPtr<Touch>>& touches,
                                           std::vector<RefPtr<EventListener>>& listeners,
                                           std::vector<Touch*>& unswallowed) {
    const EventTouch::EventCode code = event.getEventCode();
    const bool ending =
        code == EventTouch::EventCode::Ended || code == EventTouch::EventCode::Cancelled;

    // One-by-one listeners, touch by touch.
    std::vector<RefPtr<EventListener>>& oneByOne = listeners;
    snapshot(EventListener::Type::TouchOneByOne, nullptr, oneByOne);
    for (const RefPtr<Touch>& kept : touches) {
        Touch* touch = kept.get();
        const int id = touch->getID();
        bool swallowed = false;
        if (code == EventTouch::EventCode::Began) {
            // A new touch with an id still marked swallowed (its end was lost): start afresh.
            swallowedTouches.erase(id);
            for (auto& ref : oneByOne) {
                if (event.isStopped()) break;
                auto* l = static_cast<EventListenerTouchOneByOne*>(ref.get());
                if (!isActive(l)) continue;
                event.setCurrentTarget(l->getAssociatedNode());
                l->claimedTouches().erase(id);
                if (l->onTouchBegan && l->onTouchBegan(touch, &event)) {
                    if (!l->isRegistered()) continue;  // removed itself while claiming
                    l->claimedTouches().insert(id);
                    if (l->isSwallowTouches()) {
                        swallowedTouches.insert(id);
                        swallowed = true;
                        break;
                    }
                }
            }
        } else {
            swallowed = swallowedTouches.count(id) != 0;
            for (auto& ref : oneByOne) {
                if (event.isStopped()) break;
                auto* l = static_cast<EventListenerTouchOneByOne*>(ref.get());
                if (!l->claimedTouches().count(id)) continue;
                if (ending) l->claimedTouches().erase(id);
                if (!isActive(l)) continue;
                event.setCurrentTarget(l->getAssociatedNode());
                switch (code) {
                    case EventTouch::EventCode::Moved:
                        if (l->onTouchMoved) l->onTouchMoved(touch, &event);
                        break;
                    case EventTouch::EventCode::Ended:
                        if (l->onTouchEnded) l->onTouchEnded(touch, &event);
                        break;
                    case EventTouch::EventCode::Cancelled:
                        if (l->onTouchCancelled) l->onTouchCancelled(touch, &event);
                        break;
                    case EventTouch::EventCode::Began:
                        break;
                }
            }
            if (ending) swallowedTouches.erase(id);
        }
        if (!swallowed) unswallowed.push_back(touch);
    }
    oneByOne.clear();
    if (event.isStopped() || unswallowed.empty()) return;

    // All-at-once listeners with the touches nobody swallowed.
    std::vector<RefPtr<EventListener>>& allAtOnce = listeners;
    snapshot(EventListener::Type::TouchAllAtOnce, nullptr, allAtOnce);
    event.setTouches(unswallowed);
    for (auto& ref : allAtOnce) {
        if (event.isStopped()) break;
        auto* l = static_cast<EventListenerTouchAllAtOnce*>(ref.get());
        if (!isActive(l)) continue;
        event.setCurrentTarget(l->getAssociatedNode());
        const std::function<void(const std::vector<Touch*>&, Event*)>* handler = nullptr;
        switch (code) {
            case EventTouch::EventCode::Began:
                handler = &l->onTouchesBegan;
                break;
            case EventTouch::EventCode::Moved:
                handler = &l->onTouchesMoved;
                break;
            case EventTouch::EventCode::Ended:
                handler = &l->onTouchesEnded;
                break;
            case EventTouch::EventCode::Cancelled:
                handler = &l->onTouchesCancelled;
                break;
        }
        if (handler && *handler) (*handler)(unswallowed, &event);
    }
}

// [SECTION] Keys and custom events

void EventDispatcher::dispatchEvent(Event* event) {
    if (!enabled_ || !event) return;
    switch (event->getType()) {
        case Event::Type::Touch: {
            auto* touchEvent = static_cast<EventTouch*>(event);
            dispatchTouches(touchEvent->getEventCode(), touchEvent->getTouches());
            return;
        }
        case Event::Type::Keyboard: {
            auto* key = static_cast<EventKeyboard*>(event);
            Impl::Borrowed<RefPtr<EventListener>> listeners(impl_->listenerLists);
            impl_->snapshot(EventListener::Type::Keyboard, nullptr, *listeners);
            for (auto& ref : *listeners) {
                if (event->isStopped()) break;
                auto* l = static_cast<EventListenerKeyboard*>(ref.get());
                if (!impl_->isActive(l)) continue;
                event->setCurrentTarget(l->getAssociatedNode());
                if (key->isPressed()) {
                    if (l->onKeyPressed) l->onKeyPressed(key->getKeyCode(), event);
                } else if (l->onKeyReleased) {
                    l->onKeyReleased(key->getKeyCode(), event);
                }
            }
            return;
        }
        case Event::Type::Custom: {
            auto* custom = static_cast<EventCustom*>(event);
            Impl::Borrowed<RefPtr<EventListener>> listeners(impl_->listenerLists);
            impl_->snapshot(EventListener::Type::Custom, &custom->getEventName(), *listeners);
            for (auto& ref : *listeners) {
                if (event->isStopped()) break;
                auto* l = static_cast<EventListenerCustom*>(ref.get());
                if (!impl_->isActive(l)) continue;
                event->setCurrentTarget(l->getAssociatedNode());
                if (l->onEvent) l->onEvent(custom);
            }
            return;
        }
    }
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    EventCustom event(eventName);
    event.setUserData(userData);
    dispatchEvent(&event);
}

}  // namespace engine
