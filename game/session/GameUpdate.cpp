// The in-play layer's frame update: clean-up, quad tree, collisions and lives, motion, steering
// along the paths, proximity warnings and the removal of dynamic objects.
//
// [SECTION] The frame
// [SECTION] Clean-up
// [SECTION] Quad tree and collisions
// [SECTION] Lives
// [SECTION] Motion and steering
// [SECTION] Proximity warnings
#include <algorithm>
#include <cmath>

#include "data/Achievements.h"
#include "data/GameStatistics.h"
#include "engine/core/Director.h"
#include "engine/scene/Sprite.h"
#include "interface/GameInterface.h"
#include "overlays/CollisionWarningAnimation.h"
#include "overlays/CrashExplosion.h"
#include "services/AppSound.h"
#include "session/Game.h"
#include "world/Airplane.h"
#include "world/Airport.h"
#include "world/TarmivaMotionStreak.h"

// [SECTION] The frame

void Game::update(float dt) {
    // The game's recording counts every update (a watch of the last game moves on with them).
    noteFrameForWatch(dt);
    if (Game::gameStatus != GAME_PLAYING) return;
    // Drop what finished last frame, before anything looks at it.
    cleanObjectsArray();
    // Index the collidable objects where they stand now.
    updateQuadTrees();
    // Crashes and lives; the last life ends the game in this very frame.
    checkCollisions();
    if (Game::gameStatus != GAME_PLAYING) return;
    // Every object moves by itself.
    updateGameObjects(dt);
    // The paths turn their aircraft and decide landings.
    updatePathObjects(dt);
    checkProximityWarnings();
    // Slowed aircraft slow themselves again next frame.
    for (const auto& object : objects) object->speedMultiplier = 1.0f;
    // New arrivals are announced; departures are placed.
    controller->update(dt);
    orv::AppSound::getInstance()->update(static_cast<float>(gameTime), dt);
    // The game clock runs at real time whatever the game speed; the grace time does not.
    gameTime += static_cast<double>(dt);
    graceTime = static_cast<float>(static_cast<double>(graceTime) -
                                   static_cast<double>(dt) * Game::GAME_SPEED_FAKTOR);
    Achievements::getInstance()->updateTime(gameTime, static_cast<double>(dt));
}

// [SECTION] Clean-up

void Game::reportDeparture(GameObject* object) {
    switch (object->player) {
        case FRIENDLY:
            statistics->friendlyPlaneGone(gameTime);
            controller->friendlyPlaneGone();
            break;
        case ENEMY:
            statistics->enemyPlaneGone(gameTime);
            break;
        case USER:
            break;
    }
}

namespace {

// Takes a dropped object off the layer when its own clean-up left it there.
void detach(GameObject* object) {
    if (object->getParent()) object->removeFromParent();
}

}  // namespace

void Game::cleanObjectsArray() {
    for (size_t i = obstacles.size(); i-- > 0;) {
        engine::RefPtr<GameObject> object = obstacles[i];
        if (object->status != REMOVED) continue;
        if (asAircraft(object.get()) && object->hasLeftScreen) reportDeparture(object.get());
        object->willBeDeleted();
        detach(object.get());
        obstacles.erase(obstacles.begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (size_t i = objects.size(); i-- > 0;) {
        engine::RefPtr<GameObject> object = objects[i];
        if (object->status != REMOVED) continue;
        if (object->hasLeftScreen)
            reportDeparture(object.get());
        else if (object->player == FRIENDLY)
            controller->friendlyPlaneGone();  // crashed: it no longer counts as in play
        for (size_t k = selectablePlanes.size(); k-- > 0;)
            if (selectablePlanes[k] == object)
                selectablePlanes.erase(selectablePlanes.begin() + static_cast<std::ptrdiff_t>(k));
        PathControl::Path::deletePathsWithObjectId(object->objectId);
        object->willBeDeleted();
        detach(object.get());
        objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void Game::removeDynamicObjects() {
    for (const auto& obstacle : obstacles)
        if (obstacle->isDynamic) obstacle->status = REMOVED;
    for (const auto& object : objects)
        if (object->isDynamic) object->status = REMOVED;
}

// [SECTION] Quad tree and collisions

void Game::updateQuadTrees() {
    quadTree.clear();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    quadTree.init(0, 0, static_cast<int>(visible.width), static_cast<int>(visible.height), 0);
    for (size_t i = obstacles.size(); i-- > 0;)
        if (obstacles[i]->isCollidable && obstacles[i]->hasCollisions)
            quadTree.insert(obstacles[i].get());
    for (size_t i = objects.size(); i-- > 0;)
        if (objects[i]->isCollidable && objects[i]->hasCollisions)
            quadTree.insert(objects[i].get());
}

void Game::checkCollisions() {
    for (size_t i = objects.size(); i-- > 0;) {
        if (i >= objects.size()) continue;
        GameObject* a = objects[i].get();
        if (!a->isCollidable || !a->hasCollisions) continue;
        const engine::Vec2 p = a->getPosition();
        const QuadTree::Rectangle box{p.x + a->quadTreeBox.minX, p.y + a->quadTreeBox.minY,
                                      p.x + a->quadTreeBox.maxX, p.y + a->quadTreeBox.maxY};
        candidates.clear();
        quadTree.retrieve(box, candidates);
        for (size_t k = candidates.size(); k-- > 0;) {
            GameObject* b = candidates[k];
            if (!checkCollision(a, b)) continue;
            // Traffic flying by itself never collides with other traffic flying by itself.
            if (a->player != USER && b->player != USER) continue;
            bool crashed = false;
            if (Airplane* plane = asAircraft(a))
                crashed = plane->planeCrashed(b);
            else if (Airplane* other = asAircraft(b))
                crashed = other->planeCrashed(a);
            if (crashed && lives > 0) {
                removeLive();
                planesHadCollide(a, b);
            }
        }
    }
    candidates.clear();
}

namespace {

// How far any collision circle of `object` reaches from its position, design points.
float collisionReach(const GameObject* object) {
    float reach = 0.0f;
    for (const Collision& c : object->collisions) reach = std::max(reach, c.distance + c.radius);
    return reach;
}

}  // namespace

bool Game::checkCollision(GameObject* a, GameObject* b) const {
    if (a == b) return false;
    const engine::Vec2 pa = a->getPosition();
    const engine::Vec2 pb = b->getPosition();
    // Objects farther apart than their circles reach cannot touch, whatever their headings:
    // skip placing the circles (trigonometry) for them. The margin keeps the skip on the safe
    // side of rounding.
    const float reach = collisionReach(a) + collisionReach(b) + COLLISION_REACH_MARGIN;
    const engine::Vec2 gap = pa - pb;
    if (gap.x * gap.x + gap.y * gap.y >= reach * reach) return false;
    const Geometrics::Point posA(pa.x, pa.y);
    const Geometrics::Point posB(pb.x, pb.y);
    for (size_t i = a->collisions.size(); i-- > 0;) {
        const Collision& ca = a->collisions[i];
        const Geometrics::Point centerA = ca.worldCenter(posA, a->heading);
        for (size_t k = b->collisions.size(); k-- > 0;) {
            const Collision& cb = b->collisions[k];
            const Geometrics::Point centerB = cb.worldCenter(posB, b->heading);
            const float dx = centerA.x - centerB.x;
            const float dy = centerA.y - centerB.y;
            const float reach = ca.radius + cb.radius;
            if (dx * dx + dy * dy < reach * reach) return true;
        }
    }
    return false;
}

// [SECTION] Lives

void Game::removeLive() {
    if (graceTime >= 0.0f) return;
    lives = lives > 0 ? lives - 1 : 0;
    if (gameInterface) gameInterface->updateLives(lives);
    if (lives == 0) endGame();
}

void Game::planesHadCollide(GameObject* a, GameObject* b) {
    // The explosion where they touched: between two aircraft, or on the aircraft that hit an
    // obstacle. The marker stays there for the player to see what collided.
    Airplane* first = asAircraft(a);
    Airplane* second = asAircraft(b);
    if (first || second) {
        const engine::Vec2 at = first && second
                                    ? (first->getPosition() + second->getPosition()) * 0.5f
                                    : (first ? first : second)->getPosition();
        float radius = 0.0f;
        for (Airplane* plane : {first, second})
            if (plane) radius = std::max(radius, plane->sizeRadius);
        addCrashEffects(at, radius / CRASH_UNIT_RADIUS,
                        static_cast<std::uint32_t>((first ? first : second)->objectId));
    }
    if (lives == 0) {
        a->blink();
        b->blink();
        return;
    }
    engine::RefPtr<GameObject> keepA(a);
    engine::RefPtr<GameObject> keepB(b);
    if (Airplane* plane = asAircraft(a)) {
        statistics->planeCrashed(gameTime);
        plane->hadCollideWith(b);
    }
    if (Airplane* plane = asAircraft(b)) {
        statistics->planeCrashed(gameTime);
        plane->hadCollideWith(a);
    }
}

// [SECTION] Motion and steering

void Game::updateGameObjects(float dt) {
    for (size_t i = obstacles.size(); i-- > 0;)
        if (i < obstacles.size()) obstacles[i]->update(dt);
    for (size_t i = objects.size(); i-- > 0;)
        if (i < objects.size()) objects[i]->update(dt);
    for (size_t i = airports.size(); i-- > 0;) airports[i]->update(dt);
    // A trail that has faded takes itself out of the list: walk a copy.
    const std::vector<engine::RefPtr<engine::MotionStreak>> trails = orphanTrails;
    for (auto it = trails.rbegin(); it != trails.rend(); ++it)
        static_cast<TarmivaMotionStreak*>(it->get())->updateWithoutSource(dt);
}

void Game::updatePathObjects(float dt) {
    const float step = static_cast<float>(static_cast<double>(dt) * Game::PLANES_SPEED_FAKTOR);
    for (int i = PathControl::Path::size(); i-- > 0;) {
        if (i >= PathControl::Path::size()) continue;
        PathControl::Path* path = PathControl::Path::at(i);
        if (path->destroy() || path->pointCount == 0) continue;
        GameObject* object = findObjectWithId(path->objectId);
        if (!object) continue;
        const PathControl::PathPosition p =
            path->updatePositionOnPath(step * object->speed * object->speedMultiplier);
        // A line drawn on one spot has no direction: the object keeps its own.
        if (p.dirX != 0.0f || p.dirY != 0.0f) {
            object->direction = engine::Vec2(p.dirX, p.dirY);
            // A path angle is counter-clockwise, a heading clockwise.
            object->targetHeading = -p.angle;
        }
        checkLand(object, path);
    }
}

// [SECTION] Proximity warnings

void Game::checkProximityWarnings() {
    bool newWarning = false;
    for (const auto& a : objects) {
        if (!a->showsWarnings) continue;
        GameObject* partner = nullptr;
        for (const auto& b : objects) {
            if (b == a || !b->warnsOthers) continue;
            if (a->player != USER && b->player != USER) continue;
            if (checkProximityWarning(a.get(), b.get())) {
                partner = b.get();
                break;
            }
        }
        Airplane* plane = asAircraft(a.get());
        if (!plane) continue;
        if (partner)
            newWarning = plane->addWarning() || newWarning;
        else if (!plane->hasEngineDamage())
            // A failed engine keeps the marker up to the landing or the crash, partner or not.
            plane->removeWarning();
    }
    if (newWarning) {
        orv::AppSound::getInstance()->playCollisionWarning(static_cast<float>(gameTime));
        if (gameInterface) gameInterface->warningTrigger();
        Achievements::getInstance()->collisionWarningTrigger();
    }
}

void Game::addCrashEffects(const engine::Vec2& at, float size, std::uint32_t seed) {
    if (!crashEffectsNode) return;
    const float s = std::clamp(size, 0.6f, 1.6f);
    if (engine::Sprite* marker = engine::Sprite::create()) {
        marker->setPosition(at);
        if (engine::Sprite* scorch =
                engine::Sprite::createWithSpriteFrameName(CRASH_SCORCH_FRAME)) {
            scorch->setScale(s);
            scorch->setOpacity(150);
            marker->addChild(scorch);
        }
        if (engine::Sprite* cross = engine::Sprite::createWithSpriteFrameName(CRASH_MARKER_FRAME)) {
            cross->setColor(CRASH_MARKER_COLOR);
            cross->setScale(CRASH_MARKER_SCALE * s);
            marker->addChild(cross);
        }
        crashEffectsNode->addChild(marker, -1);  // under every explosion
    }
    CrashExplosion* explosion = CrashExplosion::createCrashExplosion(at, s, seed);
    if (!explosion) return;
    // One shake at a time: an explosion during another's shake does not shake again.
    bool shaking = false;
    for (engine::Node* child : crashEffectsNode->getChildren())
        if (auto* other = dynamic_cast<CrashExplosion*>(child); other && other->isShaking())
            shaking = true;
    crashEffectsNode->addChild(explosion);
    if (!shaking) explosion->setShakeTarget(this);
}

void Game::removeCrashEffects() {
    if (crashEffectsNode) crashEffectsNode->removeAllChildren();
}

void Game::addCollisionWarningAnimation(Airplane* aircraft) {
    // The ring adds itself to collisionWarningsNode.
    (void)CollisionWarningAnimation::createCollisionWarningAnimation(aircraft);
}

bool Game::checkProximityWarning(GameObject* a, GameObject* b) const {
    const engine::Vec2 d = a->getPosition() - b->getPosition();
    const float reach = a->warningRadius + b->warningRadius;
    return d.x * d.x + d.y * d.y < reach * reach;
}
