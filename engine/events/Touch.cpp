// Touch factory.
#include "engine/events/Touch.h"

namespace engine {

Touch* Touch::create(int id, Vec2 location) {
    return createAutoreleased<Touch>(id, location);
}

}  // namespace engine
