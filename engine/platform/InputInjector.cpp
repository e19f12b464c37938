// Synthetic input pushed onto SDL's event queue.
#include "engine/platform/InputInjector.h"

#include <SDL.h>

#include "engine/base/Macros.h"
#include "engine/core/Director.h"
#include "engine/core/View.h"

namespace engine {

namespace {

// Takes a filled event from the stack, which is fine because SDL copies it into the queue.
// SDL_PushEvent returns 1 when queued, 0 when an event filter dropped it and a negative value on
// error, so a filtered event also counts as a failure here.
bool pushEvent(SDL_Event& e) {
    // Without the events subsystem the result is false with no log line.
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return false;
    if (SDL_PushEvent(&e) != 1) {
        logError("cannot push an input event: %s", SDL_GetError());
        return false;
    }
    return true;
}

/// Window pixel of a design point; false without a view.
bool toPixel(Vec2 designPoint, Vec2* pixel, Size* frame) {
    View* view = Director::getInstance()->getView();
    if (!view) return false;
    *pixel = view->convertDesignToPixel(designPoint);
    *frame = view->getFrameSize();
    // pushTouch divides by this size for fingers, so an empty frame has to stop here.
    return frame->width > 0 && frame->height > 0;
}

bool pushTouch(Uint32 mouseType, Uint32 fingerType, int id, Vec2 designPoint) {
    Vec2 pixel;
    Size frame;
    if (!toPixel(designPoint, &pixel, &frame)) return false;
    SDL_Event e{};
    e.common.timestamp = SDL_GetTicks();
    if (id == 0) {
        e.type = mouseType;
        // SDL_Event is a union, so only the member that belongs to the type may be filled: motion
        // for a move, button for a press or release.
        if (mouseType == SDL_MOUSEMOTION) {
            e.motion.x = static_cast<Sint32>(pixel.x);
            e.motion.y = static_cast<Sint32>(pixel.y);
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = mouseType == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = static_cast<Sint32>(pixel.x);
            e.button.y = static_cast<Sint32>(pixel.y);
        }
    } else {
        e.type = fingerType;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        // SDL finger positions are fractions of the window, unlike mouse positions: pixel 320 in a
        // frame 1280 wide becomes 0.25.
        e.tfinger.x = pixel.x / frame.width;
        e.tfinger.y = pixel.y / frame.height;
        e.tfinger.pressure = 1.0f;
    }
    return pushEvent(e);
}

bool pushKey(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    return pushEvent(e);
}

}  // namespace

bool InputInjector::touchBegan(int id, Vec2 designPoint) {
    return pushTouch(SDL_MOUSEBUTTONDOWN, SDL_FINGERDOWN, id, designPoint);
}

bool InputInjector::touchMoved(int id, Vec2 designPoint) {
    return pushTouch(SDL_MOUSEMOTION, SDL_FINGERMOTION, id, designPoint);
}

bool InputInjector::touchEnded(int id, Vec2 designPoint) {
    return pushTouch(SDL_MOUSEBUTTONUP, SDL_FINGERUP, id, designPoint);
}

bool InputInjector::backKey() {
    // The release is pushed only if the press was queued; false can therefore also mean that the
    // press went out alone.
    return pushKey(SDL_KEYDOWN, SDLK_ESCAPE) && pushKey(SDL_KEYUP, SDLK_ESCAPE);
}

bool InputInjector::quit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    return pushEvent(e);
}

}  // namespace engine
