// Friendly traffic of the in-play layer: a flight line of the level's friendly file placed on
// the screen, and the announcement at the edge where the friendly aircraft will enter.
#include <cmath>
#include <vector>

#include "data/AppData.h"
#include "engine/core/Director.h"
#include "overlays/IncomingWarning.h"
#include "session/Game.h"

Game::FriendlyRoute Game::placeFlightLine(const GameController::AutoPlaneIncomingPoints& line) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Size inset = GameObject::getSafeAreaInset();
    GameContext* game = GameContext::current();
    const float scale =
        (game == nullptr || game->isHdLevel) ? 1.0f : AppData::getInstance()->hdScale;
    // The points stand where the level's objects do: the design width centred on the screen,
    // inside the safe-area insets (as GameObject::setInitialPosition places objects).
    const int shift =
        static_cast<int>(visible.width - AppData::getInstance()->getDesignWidth()) >> 1;
    auto place = [&](const Geometrics::Point& p) {
        return engine::Vec2((static_cast<float>(shift) + p.x) * scale + inset.width,
                            p.y * scale + inset.height);
    };
    FriendlyRoute route;
    route.edge = line.edge;
    for (const Geometrics::Point* p : {&line.p1, &line.p2, &line.p3, &line.p4})
        route.points.push_back(place(*p));

    // The aircraft enters on its edge, level with the first point of the line.
    const engine::Vec2 first = route.points.front();
    const float left = inset.width;
    const float right = visible.width - inset.width;
    const float bottom = inset.height;
    const float top = visible.height - inset.height;
    switch (line.edge) {
        case 0:
            route.entry = engine::Vec2(first.x, top);
            break;
        case 2:
            route.entry = engine::Vec2(left, first.y);
            break;
        case 3:
            route.entry = engine::Vec2(right, first.y);
            break;
        default:
            route.entry = engine::Vec2(first.x, bottom);
            break;
    }
    // It heads for the first point that is not on the entry itself.
    engine::Vec2 towards = route.points.back();
    for (const engine::Vec2& p : route.points) {
        if ((p - route.entry).length() > FLIGHT_LINE_ENTRY_SLACK) {
            towards = p;
            break;
        }
    }
    const engine::Vec2 d = towards - route.entry;
    route.heading = std::atan2(-d.y, d.x);
    return route;
}

bool Game::addFriendlyIncomingPlane(const GameController::FriendlyIncomingPlane& plane,
                                    const GameController::AutoPlaneIncomingPoints& line) {
    if (!warningsNode || !AppData::getInstance()->hasPlaneModel(plane.planeId)) return false;
    IncomingWarning* warning =
        IncomingWarning::createIncomingPlaneWarning(plane.planeId, FRIENDLY, this);
    if (!warning) return false;
    const FriendlyRoute route = placeFlightLine(line);
    warningsNode->addChild(warning);
    // Friendly traffic never lands: it carries no runway.
    warning->setRunwayId(-1);
    warning->setEntryPoint(route.entry, route.heading, route.edge);
    warning->setFlightLine(route.points);
    warning->startIncomingWarning(INCOMING_WARNING_TIME);
    return true;
}
