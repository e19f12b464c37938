/*
 * Runs the life of a full-screen layer: it enters with a fade and scale, takes input, and leaves
 * with a fade. appearIn() switches input off, animates, and reaches layerDidAppear(), which
 * switches it on; removeAppLayer() switches it off again, animates, and reaches
 * layerDidDisappear(), which detaches the layer. With an animation time of zero the same steps run
 * inside the call. Input is switched through the registered active nodes, while event listeners
 * stay registered until the destructor.
 */
#include "frame/AppLayer.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/EaseIn.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Director.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/TableView.h"
#include "frame/Screens.h"

namespace orv {

namespace {

engine::EventDispatcher* dispatcher() {
    return engine::Director::getInstance()->getEventDispatcher();
}

}  // namespace

AppLayer* AppLayer::create() {
    return engine::createAutoreleased<AppLayer>();
}

AppLayer::AppLayer() {
    // The transitions fade this node only; cascading carries the opacity to its children.
    setCascadeOpacityEnabled(true);
    engine::EventListenerKeyboard* keys = engine::EventListenerKeyboard::create();
    // This listener works from construction on, and setEventsActive() does not pause it. A key
    // handler that must stay quiet during a transition has to check eventsActive() itself.
    keys->onKeyReleased = [this](int keyCode, engine::Event* event) {
        onKeyReleased(keyCode, event);
    };
    addEvent(keys, LISTENER_PRIORITY);
}

AppLayer::~AppLayer() {
    // The listeners' callbacks point at this layer: none may outlive it in the dispatcher.
    engine::EventDispatcher* events = dispatcher();
    for (const auto& listener : listeners) events->removeEventListener(listener.get());
    listeners.clear();
    activeNodes.clear();
}

// [SECTION] Lifecycle hooks

void AppLayer::layerWillAppear() {
    deactivateEvents();
}

void AppLayer::layerDidAppear() {
    addEvent(
        engine::EventListenerCustom::create(
            SCREEN_SIZE_CHANGED, [this](engine::EventCustom* event) { screenSizeChanged(event); }),
        LISTENER_PRIORITY);
    activateEvents();
}

void AppLayer::layerWillDisappear() {}

// Detaching can drop the last reference to the layer, so code that runs after this needs a
// reference of its own.
void AppLayer::layerDidDisappear() {
    removeFromParent();
}

bool AppLayer::eventsActive() const {
    return eventsEnabled;
}

void AppLayer::activateEvents() {
    setEventsActive(true);
}

void AppLayer::deactivateEvents() {
    setEventsActive(false);
}

void AppLayer::animateOut() {
    // A layer may be told to leave while still entering. Stopping the fade sequence also cancels
    // its closing animateInDone() call, which would otherwise switch input back on in a departing
    // layer.
    if (animationTimeIn > 0.0f) {
        stopActionByTag(animationInFadeTag);
        stopActionByTag(animationInScaleTag);
    }
    if (animationTimeOut > 0.0f) {
        if (scaleOnAnimateOut)
            runAction(engine::ScaleTo::create(animationTimeOut, animationOutScale));
        // Only the fade sequence reports the end; the optional scale runs beside it for the same
        // time.
        runAction(engine::Sequence::create(
            {engine::EaseIn::create(engine::FadeOut::create(animationTimeOut), 1.0f),
             engine::CallFunc::create([this] { animateOutDone(); })}));
    } else {
        animateOutDone();
    }
}

void AppLayer::animateOutDone() {
    layerDidDisappear();
}

void AppLayer::animateIn() {
    if (animationTimeIn > 0.0f) {
        setScale(ANIMATE_IN_START_SCALE);
        setOpacity(0);
        // Has to come before the two runAction() calls, since it stops whatever runs on this
        // layer. The tags set below let animateOut() stop just these two.
        stopAllActions();
        engine::Action* scale = engine::ScaleTo::create(animationTimeIn, 1.0f);
        scale->setTag(animationInScaleTag);
        engine::Action* fade =
            engine::Sequence::create({engine::FadeIn::create(animationTimeIn),
                                      engine::CallFunc::create([this] { animateInDone(); })});
        fade->setTag(animationInFadeTag);
        runAction(scale);
        runAction(fade);
    } else {
        animateInDone();
    }
}

void AppLayer::animateInDone() {
    layerDidAppear();
}

void AppLayer::confirmationCallback(bool) {}

void AppLayer::screenSizeChanged(engine::EventCustom*) {
    resetLayout();
}

void AppLayer::resetLayout() {}

void AppLayer::onKeyReleased(int, engine::Event*) {}

// [SECTION] Input

void AppLayer::addEvent(engine::EventListener* listener, int priority) {
    listeners.emplace_back(listener);
    dispatcher()->addEventListenerWithFixedPriority(listener, priority);
}

// Only records the node; its input state changes at the next activateEvents() or
// deactivateEvents().
void AppLayer::addActiveNode(engine::Node* node) {
    activeNodes.emplace_back(node);
}

void AppLayer::setEventsActive(bool active) {
    eventsEnabled = active;
    for (const auto& ref : activeNodes) {
        engine::Node* node = ref.get();
        // The table view is a scroll view too, so it is asked first.
        if (auto* table = dynamic_cast<engine::TableView*>(node)) {
            if (active)
                table->resume();
            else
                table->pause();
        } else if (auto* scroll = dynamic_cast<engine::ScrollView*>(node)) {
            scroll->setTouchEnabled(active);
            scroll->setSwallowTouches(false);
        } else if (auto* menu = dynamic_cast<engine::Menu*>(node)) {
            menu->setEnabled(active);
        } else if (auto* layer = dynamic_cast<AppLayer*>(node)) {
            // A nested layer updates its own flag and passes the state on to its own active nodes.
            layer->setEventsActive(active);
        }
    }
}

// [SECTION] Navigation

void AppLayer::appearIn(engine::Node* parent, int zOrder) {
    parent->addChild(this, zOrder);
    // Input goes off before animateIn(), which with no in-animation switches it on before
    // returning; the reverse order would leave the layer dead to input.
    layerWillAppear();
    animateIn();
}

void AppLayer::replaceAppLayer(AppLayer* next) {
    // With no out-animation the layer leaves the scene (and may be freed) inside the call.
    engine::RefPtr<AppLayer> keepAlive(this);
    // The parent is fetched before the removal, which may clear it. A layer without a parent is
    // still removed, but `next` is not shown.
    engine::RefPtr<engine::Node> scene(getParent());
    removeAppLayer();
    // Does not wait for the fade-out, so both layers can be in the scene for a while, the old one
    // with its input off.
    if (scene && next) next->appearIn(scene.get(), 0);
}

void AppLayer::replaceOrStay(AppLayer* next, const char* from, const char* what) {
    if (next) {
        replaceAppLayer(next);
        return;
    }
    Screens::reportMissing(from, what);
    // Switches input on again in case the caller had turned it off before trying to leave, so the
    // player can go on using this screen.
    activateEvents();
}

void AppLayer::removeAppLayer() {
    engine::RefPtr<AppLayer> keepAlive(this);
    deactivateEvents();
    layerWillDisappear();
    animateOut();
}

}  // namespace orv
