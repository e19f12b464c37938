// A small playing field for the path-drawing tests: a layer that is the running game's context
// and holds real world objects, plus straight and winding paths built through the real path
// smoothing from finger points.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "world/GameContext.h"
#include "world/GameObject.h"
#include "world/PathControl.h"

namespace pathtest {

class TestField : public engine::Layer, public GameContext {
public:
    static TestField* create() { return engine::createAutoreleased<TestField>(); }

    /// A flying object of `player` at `position`, added to the field.
    GameObject* addObject(engine::Vec2 position, Player player = USER) {
        GameObject* object = GameObject::createGameObject();
        object->player = player;
        object->status = FLYING;
        object->setPosition(position);
        objects.push_back(engine::RefPtr<GameObject>(object));
        addChild(object, 10);
        return object;
    }
    GameObject* findObjectWithId(std::int64_t objectId) override {
        for (const auto& object : objects) {
            if (object->objectId == objectId) return object.get();
        }
        return nullptr;
    }

    std::vector<engine::RefPtr<GameObject>> objects;

protected:
    TestField() = default;
    template <typename T, typename... A>
    friend T* engine::createAutoreleased(A&&...);
};

constexpr PathControl::Rectangle FIELD{0.0f, 0.0f, 4000.0f, 4000.0f};

/// A path for `object` through finger points every 40 points from the object towards `to`.
inline PathControl::Path* straightPath(const GameObject* object, engine::Vec2 to, int touchId = 0) {
    PathControl::Path* path =
        PathControl::Path::create(touchId, object->objectId, {}, 10.0f, 10.0f, FIELD);
    const engine::Vec2 from = object->getPosition();
    const float length = from.distance(to);
    const int steps = static_cast<int>(length / 40.0f);
    const PathControl::Point at(from.x, from.y);
    for (int i = 1; i <= steps; ++i) {
        const engine::Vec2 p =
            from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
        path->addInputPoint({p.x, p.y}, at);
    }
    return path;
}

}  // namespace pathtest
