// Departures of the in-play layer: the choice of a free open runway for a take-off plane and
// the aircraft that waits on it.
#include <vector>

#include "engine/core/Random.h"
#include "session/Game.h"
#include "util/Geometrics.h"
#include "world/Airplane.h"
#include "world/Airport.h"
#include "world/Runway.h"

bool Game::requestTakeOffPlane(GameController::TakeOffPlane& plane) {
    std::vector<Runway*> free;
    for (Airport* airport : airports) {
        for (const engine::RefPtr<Runway>& runway : airport->getRunways()) {
            if (runway->runwayId == plane.runwayId && runway->isOpen() && !runway->hasTaxiPlane()) {
                free.push_back(runway.get());
            }
        }
    }
    if (free.empty()) return false;
    Runway* runway =
        free[static_cast<std::size_t>(engine::random(0, static_cast<int>(free.size()) - 1))];
    return addTakeOffPlane(runway, plane);
}

bool Game::addTakeOffPlane(Runway* runway, GameController::TakeOffPlane& plane) {
    GameObject::IncomingObjectData data;
    data.x = 0.0f;
    data.y = 0.0f;
    data.heading = static_cast<float>(Geometrics::angleDiff(Geometrics::PI, runway->runwayAngle));
    data.planeId = plane.planeId;
    data.runwayId = plane.destinationRunwayId;
    data.player = USER;
    Airplane* aircraft = Airplane::createPlane(data);
    if (!aircraft) return false;
    if (isNight) aircraft->setupNightPlane(data);
    aircraft->setTakeOffData(runway, plane);
    runway->setTaxiPlane(true);
    // A runway that stays open still takes no second departure: it has its taxiing aircraft
    // until that one lifts off.
    if (plane.lockRunway) runway->closeRunway(Runway::TAXIING);
    objects.emplace_back(aircraft);
    selectablePlanes.emplace_back(aircraft);
    if (groundPlanesNode) groundPlanesNode->addChild(aircraft);
    return true;
}
