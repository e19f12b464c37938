// One finger (or the mouse as finger 0): its id and its locations in design points.
#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace engine {

class Touch : public Ref {
public:
    [[nodiscard]] static Touch* create(int id, Vec2 location);

    int getID() const { return id_; }
    /// Current, previous and first location, design points (origin bottom-left).
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }
    /// Moves the touch: the current location becomes the previous one.
    void setLocation(Vec2 location) {
        previous_ = location_;
        location_ = location;
    }

private:
    Touch(int id, Vec2 location)
        : id_(id), location_(location), previous_(location), start_(location) {}
    bool init() { return true; }
    template <typename T, typename... A>
    friend T* createAutoreleased(A&&...);
    int id_;
    Vec2 location_, previous_, start_;
};

}  // namespace engine
