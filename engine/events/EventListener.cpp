// Factories of the listener kinds.
#include "engine/events/EventListener.h"

namespace engine {

// Goes through createAutoreleased, a friend of the class, because the constructor is private. The
// new listener has swallowing off and no callbacks set.
EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return createAutoreleased<EventListenerTouchOneByOne>();
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
    return createAutoreleased<EventListenerTouchAllAtOnce>();
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    return createAutoreleased<EventListenerKeyboard>();
}

// The constructor takes only the name, so the callback is moved in afterwards, once the pointer is
// known not to be null; a failed creation returns null.
EventListenerCustom* EventListenerCustom::create(const std::string& eventName,
                                                 std::function<void(EventCustom*)> callback) {
    EventListenerCustom* listener = createAutoreleased<EventListenerCustom>(eventName);
    if (listener) listener->onEvent = std::move(callback);
    return listener;
}

}  // namespace engine
