// One image layer of a world object (aircraft, airport, runway), as read from a texture
// dictionary of the data files. The world-object base names it GameObject::Texture.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Value.h"

struct GameObjectTexture {
    std::string file;  // sprite-frame name
    int zIndex = 0;
    std::string name;  // node name of the layer
    engine::Color3B defaultColor = engine::Color3B::white();
    int group = -1;       // tag of the layer's sprite
    engine::Vec2 offset;  // design points (divided by the asset scale when placed)
    engine::Vec2 anchor{0.5f, 0.5f};
    engine::Vec2 scale{1.0f, 1.0f};  // x and y scale
    float angle = 0.0f;              // degrees
    int opacity = 255;               // 0-255

    GameObjectTexture() = default;
    // Reads one texture dictionary. `pattern` is a format with one %s that turns the value of
    // "texture" (empty when absent) into the frame name, e.g. "aircrafts/%s.png".
    GameObjectTexture(const engine::ValueMap& dictionary, const std::string& pattern);

    // When `dictionary` has "textures", appends one record per element of that array to
    // `out`, walking the array from its end, so `out` gets them in reverse file order.
    static void getTexturesData(std::vector<GameObjectTexture>& out,
                                const engine::ValueMap& dictionary, const std::string& pattern);
};
