/*
 * Switches a node's per-frame update on and off, unscheduling it before the node is detached.
 */
#include "world/GameIndicator.h"

void GameIndicator::play() {
    scheduleUpdate();
}

void GameIndicator::pause() {
    unscheduleUpdate();
}

void GameIndicator::stop() {
    pause();
    removeFromParentAndCleanup(true);
}

void GameIndicator::update(float) {}
