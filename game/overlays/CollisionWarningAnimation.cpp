/*
 * Plays a growing, fading ring where an aircraft is. Setup attaches the ring to the running game's
 * warning node and starts a burst, whose action sequence ends in animationFinish; that either
 * starts the next burst or detaches the ring. The aircraft is looked up by id for each burst and
 * each finish.
 */
#include "overlays/CollisionWarningAnimation.h"

#include "data/AppData.h"
#include "engine/actions/Actions.h"
#include "world/Airplane.h"
#include "world/GameContext.h"

// The id is read here, while the pointer is valid; afterwards the pointer is only tested for null.
CollisionWarningAnimation::CollisionWarningAnimation(Airplane* plane)
    : aircraft(plane), aircraftId(plane ? plane->objectId : 0) {}

CollisionWarningAnimation* CollisionWarningAnimation::createCollisionWarningAnimation(
    Airplane* aircraft) {
    auto* ring = new CollisionWarningAnimation(aircraft);
    if (!ring->init()) {
        delete ring;
        return nullptr;
    }
    ring->autorelease();
    ring->setSpriteFrame(RING_FRAME);  // a missing frame leaves the ring empty
    ring->setup();
    return ring;
}

Airplane* CollisionWarningAnimation::findAircraft() const {
    GameContext* game = GameContext::current();
    if (!game || !aircraft) return nullptr;
    return asAircraft(game->findObjectWithId(aircraftId));
}

void CollisionWarningAnimation::setup() {
    AppData* data = AppData::getInstance();
    repeat = data->isHd();
    GameContext* game = GameContext::current();
    scale = (!game || game->isHdLevel) ? 1.0f : data->hdScale;
    if (game && game->collisionWarningsNode) {
        game->collisionWarningsNode->addChild(this);
        animate();
    }
}

void CollisionWarningAnimation::animate() {
    Airplane* plane = findAircraft();
    if (!plane) {
        removeFromParent();
        return;
    }
    setColor(RING_COLOR);
    // Read once per burst: the ring stays where the burst began, and the next one starts from the
    // aircraft's new position.
    setPosition(plane->getPosition());
    // A finished burst leaves the ring enlarged and transparent, so scale and opacity are both
    // reset. At scale 1 it grows from 0.5 to 4.
    setScale(scale * START_SCALE);
    setOpacity(255);
    stopAllActions();
    runAction(engine::Sequence::create(
        {engine::Spawn::create({engine::ScaleTo::create(BURST_TIME, scale * END_SCALE),
                                engine::FadeOut::create(BURST_TIME)}),
         engine::DelayTime::create(PAUSE_TIME),
         engine::CallFunc::create([this] { animationFinish(); })}));
}

void CollisionWarningAnimation::animationFinish() {
    Airplane* plane = findAircraft();
    if (repeat && plane && plane->isCollidable && plane->hasWarning) {
        animate();
    } else {
        removeFromParent();
    }
}
