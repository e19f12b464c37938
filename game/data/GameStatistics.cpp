/*
 * Keeps the running counts of one game and passes each aircraft event on to the achievements
 * singleton. start() has to come first, because the level it stores decides where the landings are
 * credited at the end.
 */
#include "data/GameStatistics.h"

#include "data/AppLevels.h"
#include "engine/io/UserDefault.h"

void GameStatistics::start(int newLevel) {
    level = newLevel;
    planesFlying = 0;
    planesLanded = 0;
}

void GameStatistics::planeArrived(double /*time*/) {
    ++planesFlying;
    Achievements::getInstance()->updatePlanesInTheAir(planesFlying);
}

void GameStatistics::planeCrashed(double /*time*/) {
    --planesFlying;
    Achievements* achievements = Achievements::getInstance();
    achievements->updatePlanesInTheAir(planesFlying);
    achievements->resetCollisionTimer();
}

// The count rises before the call, so the achievements see a total that includes this plane.
void GameStatistics::planeLanded(const Achievements::LandedPlane& plane) {
    ++planesLanded;
    --planesFlying;
    Achievements::getInstance()->planeLanded(planesLanded, plane, level);
}

void GameStatistics::friendlyPlaneGone(double time) {
    Achievements::getInstance()->friendlyPlaneGone(time);
}

void GameStatistics::enemyPlaneGone(double time) {
    Achievements::getInstance()->enemyPlaneGone(time);
}

// The counts are not cleared here, so a second call for the same game would add its landings to
// the group again.
void GameStatistics::updateParametersOnGameEnd() {
    engine::UserDefault::getInstance()->flush();
    AppLevels* levels = AppLevels::getInstance();
    levels->updatePlanesLandedForGroup(levels->getLevelData(level).groupId, planesLanded);
}
