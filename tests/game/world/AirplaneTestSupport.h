// Shared set-up of the aircraft tests: the world fixture with the shipped sprite sheets and
// aircraft catalogue (plus two sprite-only models from tests/fixtures/game/world/planes.xml),
// and a running game as the aircraft sees it: containers in the scene, lives, runways by id,
// and a count of the warning rings it was asked for.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "WorldTestSupport.h"
#include "data/AppData.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PlistReader.h"
#include "engine/scene/Node.h"
#include "world/Airplane.h"
#include "world/GameContext.h"
#include "world/GameGlobals.h"
#include "world/Runway.h"

namespace aircrafttest {

inline constexpr float kFrame = 1.0f / 60.0f;
inline constexpr float kPi = 3.1415927f;

class AircraftGame : public GameContext {
public:
    explicit AircraftGame(engine::Node* parent) {
        engine::Node** nodes[] = {
            &collisionWarningsNode, &damageTrailsNode, &groundPlanesNode, &cruisingPlanesNode,
            &takeOffPlanesNode,     &warningsNode,     &labelsNode};
        for (engine::Node** node : nodes) {
            *node = engine::Node::create();
            parent->addChild(*node);
        }
    }
    Runway* getRunwayWithId(int id) override {
        auto it = runways.find(id);
        return it == runways.end() ? nullptr : it->second;
    }
    void removeLive() override {
        ++livesLost;
        --lives;
    }
    int getLives() const override { return lives; }
    void addCollisionWarningAnimation(Airplane* aircraft) override {
        (void)aircraft;
        ++rings;
    }

    std::map<int, Runway*> runways;  // kept alive by the test's scene
    int lives = 1;
    int livesLost = 0;
    int rings = 0;
};

class AirplaneTest : public ::testing::Test, public worldtest::WorldFixture {
protected:
    // The view's backend: no pixels, unless a drawing test asks for them.
    virtual engine::BackendKind backend() const { return engine::BackendKind::Null; }
    void SetUp() override {
        setUpWorld(backend());
        if (HasFatalFailure()) return;
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setAssetRoot(TARMIVA_ASSETS_DIR);
        files->setSearchPaths({"2.0"});
        for (const char* sheet :
             {"sprites.plist", "sprites-aldane.plist", "icons.plist", "game/play-interface.plist"})
            ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet))
                << sheet;
        worldtest::addSolidFrame("test-body.png", 40, 30);
        AppData* store = AppData::getInstance();
        store->planes.clear();
        store->assetScale = 1.0f;
        store->hdScale = 1.0f;
        store->loadPlanesData(AppData::CATALOGUE_FILE);
        const std::string fixture = std::string(TARMIVA_FIXTURES_DIR) + "/game/world/planes.xml";
        const engine::ValueVector extra = engine::PlistReader::readArrayFromFile(fixture);
        ASSERT_EQ(extra.size(), 2u) << fixture;
        store->addPlanesData(extra, fixture);
        game = std::make_unique<AircraftGame>(scene_);
    }
    void TearDown() override {
        game.reset();
        tearDownWorld();
    }

    // A new aircraft of `model` entering at (x, y) with `heading`, in the cruising node.
    Airplane* plane(const std::string& model, float x = 500.0f, float y = 300.0f,
                    float heading = 0.0f, int runwayId = 1, Player player = USER) {
        GameObject::IncomingObjectData data;
        data.x = x;
        data.y = y;
        data.heading = heading;
        data.planeId = model;
        data.runwayId = runwayId;
        data.player = player;
        Airplane* a = Airplane::createPlane(data);
        if (a) game->cruisingPlanesNode->addChild(a);
        return a;
    }
    // A runway (id, type, touchdown point (x, y) with radius 40, approach axis in degrees), in
    // the scene and known to the game by its id.
    Runway* runway(int id, const char* type, float x, float y, float angleDegrees) {
        engine::ValueMap d = worldtest::dict(
            {{"id", engine::Value(id)},
             {"color", engine::Value("RED")},
             {"type", engine::Value(type)},
             {"pos", engine::Value(std::to_string(x) + "," + std::to_string(y) + ",40")},
             {"runwayAngle", engine::Value(angleDegrees)}});
        Runway* r = Runway::createRunway(d, "", 1.0f);
        if (!r) return nullptr;
        scene_->addChild(r);
        game->runways[id] = r;
        return r;
    }
    // Frames of kFrame seconds for `seconds` (real time), straight to the aircraft's update.
    static void fly(Airplane* a, float seconds) {
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames && a->status != REMOVED; ++i) a->update(kFrame);
    }
    // Seconds of frames until `done` holds (at most `limit`).
    template <typename Done>
    static float flyUntil(Airplane* a, Done done, float limit = 30.0f) {
        float t = 0.0f;
        while (!done() && t < limit) {
            a->update(kFrame);
            t += kFrame;
        }
        return t;
    }

    std::unique_ptr<AircraftGame> game;
};

}  // namespace aircrafttest
