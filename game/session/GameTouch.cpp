// The in-play layer's touch input and landing: picking an aircraft or a path end, drawing the
// path, handing it to an airport's approach, and landing aircraft in their landing sequence.
//
// Every finger is one touch id and drives at most one path, so several fingers draw several
// paths at once; the mouse is touch 0.
//
// [SECTION] Touches
// [SECTION] Landing
#include <cstdint>
#include <limits>

#include "data/GameStatistics.h"
#include "engine/events/Touch.h"
#include "interface/GameInterface.h"
#include "overlays/LandingLabel.h"
#include "services/AppSound.h"
#include "session/Game.h"
#include "world/Airplane.h"
#include "world/Airport.h"

namespace {

PathControl::Point toPoint(const engine::Vec2& v) {
    return PathControl::Point(v.x, v.y);
}

}  // namespace

// [SECTION] Touches

void Game::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    (void)event;
    if (Game::gameStatus != GAME_PLAYING) return;
    for (size_t t = touches.size(); t-- > 0;) {
        const engine::Touch* touch = touches[t];
        const engine::Vec2 p = touch->getLocation();
        std::uint32_t best = std::numeric_limits<std::uint32_t>::max();
        Airplane* chosen = nullptr;
        PathControl::Path* chosenPath = nullptr;
        PathControl::Point offset;

        // The nearest aircraft within its touch radius, by truncated integer offsets. Only
        // aircraft that can be steered take part: one that is landing, crashing or falling
        // never hides a flying one further away.
        for (const auto& object : selectablePlanes) {
            Airplane* aircraft = asAircraft(object.get());
            if (!aircraft || aircraft->status != FLYING) continue;
            const engine::Vec2 q = aircraft->getPosition();
            const auto dx = static_cast<std::int32_t>(p.x - q.x);
            const auto dy = static_cast<std::int32_t>(p.y - q.y);
            const std::int32_t d = dx * dx + dy * dy;
            if (static_cast<float>(d) < aircraft->touchRadius * aircraft->touchRadius &&
                static_cast<std::uint32_t>(d) < best) {
                best = static_cast<std::uint32_t>(d);
                chosen = aircraft;
                offset = PathControl::Point(static_cast<float>(dx), static_cast<float>(dy));
                if (!aircraft->airborne) aircraft->takeOffStarted = false;
            }
        }
        // A path end nearer than any aircraft continues that path.
        for (int i = PathControl::Path::size(); i-- > 0;) {
            PathControl::Path* path = PathControl::Path::at(i);
            if (!path->canBeContinued()) continue;
            Airplane* aircraft = asAircraft(findObjectWithId(path->objectId));
            if (!aircraft || aircraft->status != FLYING || aircraft->landingState != 0 ||
                aircraft->player != USER)
                continue;
            const PathControl::Point e = toPoint(p) - path->getLastInputPoint();
            const float d = e.x * e.x + e.y * e.y;
            if (d < aircraft->touchRadius * aircraft->touchRadius && d < static_cast<float>(best)) {
                best = static_cast<std::uint32_t>(d);
                chosen = aircraft;
                chosenPath = path;
                offset = e;
            }
        }
        if (!chosen) continue;

        orv::AppSound::getInstance()->playSound("plane-selected");
        if (chosenPath) {
            chosenPath->setOffset(offset);
            chosenPath->activateWithTouchId(touch->getID());
        } else {
            chosen->reset(chosen->status);
            PathControl::Path::deletePathsWithObjectId(chosen->objectId);
            PathControl::Path::create(touch->getID(), chosen->objectId, offset,
                                      chosen->pathFrontalDistance, chosen->pathRearDistance,
                                      pathLimits);
            chosen->addSelectedEffect();
        }
        for (Airport* airport : airports) airport->objectSelected(chosen);
    }
}

void Game::onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    (void)event;
    if (Game::gameStatus != GAME_PLAYING) return;
    for (size_t t = touches.size(); t-- > 0;) {
        const engine::Touch* touch = touches[t];
        PathControl::Path* path = PathControl::Path::findPathWithTouchId(touch->getID());
        if (!path || !path->getTouchActive()) continue;
        GameObject* object = findObjectWithId(path->objectId);
        if (!object) continue;
        engine::Vec2 p = touch->getLocation();
        const engine::Vec2 q = object->getPosition();
        Airplane* aircraft = asAircraft(object);
        if (aircraft && !aircraft->airborne) {
            if (!aircraft->verifyTakeOffPoint(touch->getStartLocation(),
                                              touch->getPreviousLocation(), p)) {
                PathControl::Path::deletePathsWithObjectId(object->objectId);
                continue;
            }
        }
        if (checkLandingSequence(object, path, toPoint(p)))
            path->setTouchActive(false);
        else
            path->addInputPoint(toPoint(p), toPoint(q));
    }
}

void Game::onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    (void)event;
    // A finger that lifts in any state lets go of its path, so that no later touch with the
    // same id (the mouse is always 0) extends it. Only in play does the lift also start a
    // waiting aircraft's take-off: while paused the field stands still.
    const bool playing = Game::gameStatus == GAME_PLAYING;
    for (size_t t = touches.size(); t-- > 0;) {
        PathControl::Path* path = PathControl::Path::findPathWithTouchId(touches[t]->getID());
        if (!path) continue;
        if (Airplane* aircraft = asAircraft(findObjectWithId(path->objectId))) {
            if (playing && !aircraft->airborne && !aircraft->takeOffStarted)
                aircraft->initializeTakeOff();
            for (Airport* airport : airports) airport->objectUnselected(aircraft);
        }
        path->setTouchActive(false);
    }
}

void Game::onTouchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    onTouchesEnded(touches, event);
}

// [SECTION] Landing

bool Game::checkLandingSequence(GameObject* object, PathControl::Path* path,
                                PathControl::Point point) {
    Airplane* aircraft = asAircraft(object);
    if (!aircraft) return false;
    for (Airport* airport : airports) {
        Runway* runway = airport->checkLandingSequence(aircraft, path, point);
        if (!runway) continue;
        aircraft->addLandingSequence(runway);
        orv::AppSound::getInstance()->playSound("runway-selected");
        for (Airport* other : airports) other->objectLanding(aircraft);
        return true;
    }
    return false;
}

void Game::checkLand(GameObject* object, PathControl::Path* path) {
    Airplane* aircraft = asAircraft(object);
    if (!aircraft || aircraft->landingState != Airplane::LANDING_SEQUENCE ||
        aircraft->status != FLYING)
        return;
    const int n = path->getInputPointsToEnd();
    const bool plane = aircraft->kind == PLANE;
    bool lands = n < 0 || (plane && n < 1);
    if (!lands && aircraft->isInAirportRange())
        lands = (plane && n < 3 && aircraft->hasLandingVector()) || aircraft->kind == HELICOPTER;
    if (!lands) return;

    orv::AppSound::getInstance()->playSound("plane-landed");
    path->setDraw(false);
    aircraft->land();
    if (aircraft->status == LANDING) {
        Achievements::LandedPlane landed;
        landed.modelId = aircraft->modelId;
        landed.kind = aircraft->kind;
        landed.time = gameTime;
        landed.runwayId = aircraft->runwayId;
        statistics->planeLanded(landed);
        if (gameInterface)
            gameInterface->updatePlanesLanded(static_cast<long>(statistics->getPlanesLanded()));
    }
    if (labelsNode) {
        if (LandingLabel* label = LandingLabel::createLandingLabel(aircraft->getPosition(), -1))
            labelsNode->addChild(label);
    }
}
