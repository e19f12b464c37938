/*
 * Merges separate position, colour and texture coordinate arrays into one vertex buffer and
 * submits it as a single strip, transforming the positions on the way; the overloads differ in
 * whether colour is read per vertex or shared.
 */
#include "engine/widgets/StripCommand.h"

namespace engine {

void StripCommand::draw(Renderer* renderer, const Vec2* positions, const Color4B* colors,
                        const Vec2* texCoords, size_t count) {
    if (count < 3 || !positions) return;
    if (vertices_.size() < count) vertices_.resize(count);
    for (size_t i = 0; i < count; ++i) {
        Vertex& v = vertices_[i];
        v.position = transform_.apply(positions[i]);
        v.color = colors ? colors[i] : Color4B();
        v.texCoord = texCoords ? texCoords[i] : Vec2();
    }
    // The buffer may still hold vertices of an earlier, longer strip, so the count passed is that
    // of this strip, not vertices_.size().
    renderer->drawTriangleStrip(texture_, blend_, vertices_.data(), count);
}

void StripCommand::draw(Renderer* renderer, const Vec2* positions, const Color4B& color,
                        const Vec2* texCoords, size_t count) {
    if (count < 3 || !positions) return;
    if (vertices_.size() < count) vertices_.resize(count);
    for (size_t i = 0; i < count; ++i) {
        Vertex& v = vertices_[i];
        v.position = transform_.apply(positions[i]);
        v.color = color;
        v.texCoord = texCoords ? texCoords[i] : Vec2();
    }
    renderer->drawTriangleStrip(texture_, blend_, vertices_.data(), count);
}

}  // namespace engine
