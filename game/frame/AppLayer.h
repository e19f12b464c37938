// The base of every screen. A layer appears by being added to the application scene: it
// animates in (zooming from 5x and fading in), then turns its input on. It disappears by
// turning its input off, animating out (shrinking and fading) and removing itself from the
// scene. The layer keeps its event listeners and its interactive child nodes (menus, scroll
// and table views, embedded layers) so that all of its input switches off and on in one call.
#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

namespace engine {
class Event;
class EventCustom;
class EventListener;
class Node;
}  // namespace engine

namespace orv {

class AppLayer : public engine::Layer {
public:
    /// Name of the custom event raised after the screen size and design resolution changed.
    static constexpr const char* SCREEN_SIZE_CHANGED = "SCREEN_SIZE_CHANGED";
    /// Fixed priority of the layer's keyboard and screen-size listeners.
    static constexpr int LISTENER_PRIORITY = 100;
    /// Scale the in-animation starts from.
    static constexpr float ANIMATE_IN_START_SCALE = 5.0f;

    /// A plain layer with nothing on it (autoreleased).
    [[nodiscard]] static AppLayer* create();
    ~AppLayer() override;

    // [SECTION] Lifecycle hooks, in the order the layer passes through them
    /// Called by AppScene::addLayer right after the layer was added: turns the input off.
    virtual void layerWillAppear();
    /// Called when the in-animation ended: listens for screen-size changes, turns input on.
    virtual void layerDidAppear();
    /// Called before the out-animation starts. Base: nothing.
    virtual void layerWillDisappear();
    /// Called when the out-animation ended: removes the layer from its parent.
    virtual void layerDidDisappear();
    virtual bool eventsActive() const;
    virtual void activateEvents();
    virtual void deactivateEvents();
    /// Shrinks (when scaleOnAnimateOut) and fades out over animationTimeOut seconds, cutting a
    /// running in-animation short; then animateOutDone().
    virtual void animateOut();
    virtual void animateOutDone();
    /// Zooms in from 5x while fading in over animationTimeIn seconds; then animateInDone().
    virtual void animateIn();
    virtual void animateInDone();
    /// The answer of a yes/no confirmation. Base: nothing.
    virtual void confirmationCallback(bool confirmed);
    /// Answers "SCREEN_SIZE_CHANGED": resetLayout().
    virtual void screenSizeChanged(engine::EventCustom* event);
    /// Lays the layer's elements out against the scene's margins. Base: nothing.
    virtual void resetLayout();
    /// Key-released handler (the back key is engine::EventKeyboard::KEY_BACK). Base: nothing.
    void onKeyReleased(int keyCode, engine::Event* event) override;

    // [SECTION] Input
    /// Keeps `listener` (retained) and registers it with the event dispatcher at `priority`.
    void addEvent(engine::EventListener* listener, int priority);
    /// Adds an interactive child whose input follows the layer's (retained).
    void addActiveNode(engine::Node* node);
    /// Turns the layer's input on or off: table views resume / pause, scroll views enable /
    /// disable touches (never swallowing), menus enable / disable, nested AppLayers follow.
    void setEventsActive(bool active);

    // [SECTION] Navigation
    /// Adds this layer to `parent` at `zOrder`, then runs layerWillAppear() and animateIn()
    /// (what AppScene::addLayer does with a layer).
    void appearIn(engine::Node* parent, int zOrder);
    /// This layer's removeAppLayer(), then `next` appears in the parent this layer had (the
    /// scene) at z-order 0. Nothing appears while this layer has no parent.
    void replaceAppLayer(AppLayer* next);
    /// Input off, layerWillDisappear(), animateOut().
    void removeAppLayer();
    /// replaceAppLayer(next); when `next` is null (the `what` could not be built) the layer
    /// stays with its input back on, and one line on stderr says so for the page `from`.
    void replaceOrStay(AppLayer* next, const char* from, const char* what);

    // [SECTION] Animation settings (seconds; 0 or less means none)
    void setAnimationTime(float t) { setAnimationTime(t, t); }
    void setAnimationTime(float in, float out) {
        animationTimeIn = in;
        animationTimeOut = out;
    }
    void setAnimationTimeIn(float t) { animationTimeIn = t; }
    void setAnimationTimeOut(float t) { animationTimeOut = t; }
    void setAnimationOutScaleValue(float s) { animationOutScale = s; }
    float getAnimationTimeIn() const { return animationTimeIn; }
    float getAnimationTimeOut() const { return animationTimeOut; }

    const std::vector<engine::RefPtr<engine::EventListener>>& getListeners() const {
        return listeners;
    }
    const std::vector<engine::RefPtr<engine::Node>>& getActiveNodes() const { return activeNodes; }

protected:
    AppLayer();
    template <typename T, typename... A>
    friend T* engine::createAutoreleased(A&&...);

    int animationInScaleTag = 1;
    int animationInFadeTag = 2;
    bool scaleOnAnimateOut = true;
    float animationOutScale = 0.0f;
    std::vector<engine::RefPtr<engine::Node>> activeNodes;
    bool eventsEnabled = false;
    std::vector<engine::RefPtr<engine::EventListener>> listeners;
    float animationTimeIn = 0.5f;
    float animationTimeOut = 0.25f;
};

}  // namespace orv
