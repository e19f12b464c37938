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
#include "engine/events/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>
#include <unordered_set>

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
    /// top). Built per dispatch when scene-graph listeners take part; pairs sorted by node so a
    /// look-up is a binary search, and the vector keeps its storage from one dispatch to the
    /// next (a hash map allocated a node per scene node on every touch).
    std::vector<std::pair<const Node*, int>> drawOrder;
    /// The draw position of `node`, or null when it is not in the running scene.
    const int* findDrawOrder(const Node* node) const {
        auto it = std::lower_bound(drawOrder.begin(), drawOrder.end(), node,
                                   [](const std::pair<const Node*, int>& e, const Node* n) { return e.first < n; });
        return it != drawOrder.end() && it->first == node ? &it->second : nullptr;
    }

    void buildDrawOrder();
    void visitDrawOrder(const Node* node, int* counter);
    std::vector<RefPtr<EventListener>> snapshot(EventListener::Type type,
                                                const std::string* customName);
    bool isActive(EventListener* listener) const;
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

std::vector<RefPtr<EventListener>> EventDispatcher::Impl::snapshot(EventListener::Type type,
                                                                   const std::string* customName) {
    struct Item {
        EventListener* listener;
        bool sceneGraph;
        int rank;  // draw order for scene-graph listeners, fixed priority otherwise
        uint64_t order;
    };
    std::vector<Item> items;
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
        for (Item& item : items) {
            if (!item.sceneGraph) continue;
            const int* rank = findDrawOrder(item.listener->getAssociatedNode());
            item.rank = rank ? *rank : -1;
        }
    } else {
        drawOrder.clear();
    }
    // Scene-graph listeners first, the node drawn on top first; then fixed priorities, lower
    // first; ties in order of registration.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.sceneGraph != b.sceneGraph) return a.sceneGraph;
        if (a.rank != b.rank) return a.sceneGraph ? a.rank > b.rank : a.rank < b.rank;
        return a.order < b.order;
    });
    std::vector<RefPtr<EventListener>> out;
    out.reserve(items.size());
    for (const Item& item : items) out.emplace_back(item.listener);
    return out;
}

// [SECTION] Touches

void EventDispatcher::dispatchTouches(EventTouch::EventCode code,
                                      const std::vector<Touch*>& touches) {
    if (!enabled_ || touches.empty()) return;
    // Keep the touches alive whatever the callbacks do.
    std::vector<RefPtr<Touch>> keep(touches.begin(), touches.end());
    EventTouch event;
    event.setEventCode(code);
    event.setTouches(touches);
    const bool ending =
        code == EventTouch::EventCode::Ended || code == EventTouch::EventCode::Cancelled;

    // One-by-one listeners, touch by touch.
    std::vector<RefPtr<EventListener>> oneByOne =
        impl_->snapshot(EventListener::Type::TouchOneByOne, nullptr);
    std::vector<Touch*> unswallowed;
    for (Touch* touch : touches) {
        const int id = touch->getID();
        bool swallowed = false;
        if (code == EventTouch::EventCode::Began) {
            // A new touch with an id still marked swallowed (its end was lost): start afresh.
            impl_->swallowedTouches.erase(id);
            for (auto& ref : oneByOne) {
                if (event.isStopped()) break;
                auto* l = static_cast<EventListenerTouchOneByOne*>(ref.get());
                if (!impl_->isActive(l)) continue;
                event.setCurrentTarget(l->getAssociatedNode());
                l->claimedTouches().erase(id);
                if (l->onTouchBegan && l->onTouchBegan(touch, &event)) {
                    if (!l->isRegistered()) continue;  // removed itself while claiming
                    l->claimedTouches().insert(id);
                    if (l->isSwallowTouches()) {
                        impl_->swallowedTouches.insert(id);
                        swallowed = true;
                        break;
                    }
                }
            }
        } else {
            swallowed = impl_->swallowedTouches.count(id) != 0;
            for (auto& ref : oneByOne) {
                if (event.isStopped()) break;
                auto* l = static_cast<EventListenerTouchOneByOne*>(ref.get());
                if (!l->claimedTouches().count(id)) continue;
                if (ending) l->claimedTouches().erase(id);
                if (!impl_->isActive(l)) continue;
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
            if (ending) impl_->swallowedTouches.erase(id);
        }
        if (!swallowed) unswallowed.push_back(touch);
    }
    oneByOne.clear();
    if (event.isStopped() || unswallowed.empty()) return;

    // All-at-once listeners with the touches nobody swallowed.
    std::vector<RefPtr<EventListener>> allAtOnce =
        impl_->snapshot(EventListener::Type::TouchAllAtOnce, nullptr);
    event.setTouches(unswallowed);
    for (auto& ref : allAtOnce) {
        if (event.isStopped()) break;
        auto* l = static_cast<EventListenerTouchAllAtOnce*>(ref.get());
        if (!impl_->isActive(l)) continue;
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
            std::vector<RefPtr<EventListener>> listeners =
                impl_->snapshot(EventListener::Type::Keyboard, nullptr);
            for (auto& ref : listeners) {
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
            std::vector<RefPtr<EventListener>> listeners =
                impl_->snapshot(EventListener::Type::Custom, &custom->getEventName());
            for (auto& ref : listeners) {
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
