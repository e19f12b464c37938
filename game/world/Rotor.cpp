/*
 * Creates a tinted rotor sprite from a cached frame and spins it by lowering its rotation on each
 * update: at speed 360, a 0.05 second step takes off 18 degrees.
 */
#include "world/Rotor.h"

Rotor* Rotor::createRotor(const engine::Vec2& position, const std::string& spriteFrameName,
                          float speed, const engine::Color3B& color) {
    auto* rotor = new Rotor();
    if (!rotor->initWithSpriteFrameName(spriteFrameName)) {
        delete rotor;
        return nullptr;
    }
    rotor->autorelease();
    rotor->setPosition(position);
    rotor->speed = speed;
    rotor->setColor(color);
    return rotor;
}

void Rotor::update(float dt) {
    setRotation(getRotation() - dt * speed);
}
