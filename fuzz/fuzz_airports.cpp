// Feeds arbitrary bytes, read as a level's property list, to the world-object readers: every
// dictionary of "airports" becomes an airport (with its runways, helipads and exit points) and
// every dictionary of "objects" an obstacle. Then the airports turn and chase for a few frames,
// every runway is opened, closed and reset, and a plane and a helicopter try to land on every
// runway id through strokes from each side.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "engine/io/PlistReader.h"
#include "engine/io/UserDefault.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "world/Airport.h"
#include "world/GameGlobals.h"
#include "world/Obstacle.h"
#include "world/PathControl.h"

namespace {

// A bare game object that reports whatever kind and runway id it was given, so one input can try
// each pairing without loading real aircraft.
class Aircraft : public GameObject {
public:
    // The new object's own reference goes to the autorelease pool, so the pointer stays good until
    // the pool drains. The landing loop takes no director step, so that is the drain at the end of
    // the input.
    static Aircraft* create(int kind, int runwayId) {
        auto* a = new Aircraft();
        if (!a->start()) std::abort();
        a->autorelease();
        a->kind = kind;
        a->runway = runwayId;
        return a;
    }
    int getRunwayId() const override { return runway; }
    int runway = -1;
};

// Registers an 8 by 8 opaque white picture under `name`: 8 * 8 pixels of 4 bytes make 256 bytes,
// all 255. Look-ups by frame name then succeed without any image file.
void addFrame(const std::string& name) {
    std::vector<uint8_t> bytes(8 * 8 * 4, 255);
    engine::Texture2D* texture = engine::Texture2D::createWithRGBA(bytes.data(), 8, 8);
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(
        engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, 8, 8)), name);
}

// Runs once per process, through the static in the entry point. mkdtemp writes the final name into
// `pattern`, which is why that is a writable array and not a literal pointer.
engine::Scene* setUp() {
    char pattern[] = "/tmp/fuzz_airports.XXXXXX";
    const char* dir = mkdtemp(pattern);
    if (!dir) std::abort();
    engine::UserDefault::setDataPath(dir);
    engine::View* view =
        engine::View::create("fuzz", engine::Size(1136, 640), engine::BackendKind::Null);
    // This reference is not released here, so the view outlives the pool drain that ends each
    // input.
    view->retain();
    view->setDesignResolutionSize(1136, 640, engine::ResolutionPolicy::ShowAll);
    engine::Director::getInstance()->setView(view);
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    for (const char* name :
         {"runway/lines.png", "runway/x.png", "helipad/lines.png", "helipad/h.png", "helipad/x.png",
          "exit-point/bg.png", "forest-fire-0000"}) {
        addFrame(name);
    }
    for (int i = 1; i <= 4; ++i) {
        addFrame("runway/" + std::to_string(i) + ".png");
        addFrame("helipad/" + std::to_string(i) + ".png");
        addFrame("exit-point/" + std::to_string(i) + ".png");
    }
    return scene;
}

// The result points into `map` and is good only while the map lives. A missing key and a value of
// another type both give null, so callers skip the list.
const engine::ValueVector* arrayOf(const engine::ValueMap& map, const char* key) {
    const engine::Value* v = engine::findValue(map, key);
    return v && v->getType() == engine::Value::Type::Vector ? &v->asValueVector() : nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::Scene* scene = setUp();
    const engine::ValueMap level = engine::PlistReader::readDictionaryFromBuffer(
        reinterpret_cast<const char*>(data), size, "fuzz");
    // Holds everything built from one input, so a single removal at the end detaches it all from
    // the scene that later inputs share.
    engine::Node* field = engine::Node::create();
    scene->addChild(field);

    // Plain pointers: `field` keeps the airports alive as its children, so they must not be used
    // once it is removed.
    std::vector<Airport*> airports;
    if (const engine::ValueVector* list = arrayOf(level, "airports")) {
        for (const engine::Value& entry : *list) {
            // The list may hold values of any type, and asValueMap() is meant for maps only.
            if (entry.getType() != engine::Value::Type::Map) continue;
            if (Airport* airport = Airport::createAirport(entry.asValueMap())) {
                field->addChild(airport);
                airports.push_back(airport);
            }
        }
    }
    if (const engine::ValueVector* list = arrayOf(level, "objects")) {
        for (const engine::Value& entry : *list) {
            if (entry.getType() != engine::Value::Type::Map) continue;
            if (Obstacle* obstacle = Obstacle::createObstacle(entry.asValueMap()))
                field->addChild(obstacle);
        }
    }

    // Four frames of 0.25 s, one second in all, before any landing is tried.
    for (int frame = 0; frame < 4; ++frame) {
        for (Airport* airport : airports) airport->update(0.25f);
        engine::Director::getInstance()->step(0.25f);
    }
    for (Airport* airport : airports) {
        for (auto& runway : airport->runways) {
            // The lights are added while the runway is closed, and openRunway() runs before the
            // first landing attempt.
            runway->closeRunway(Runway::TAXIING);
            runway->addLandingLights();
            runway->openRunway();
            const int id = runway->runwayId;
            for (int kind : {PLANE, HELICOPTER}) {
                Aircraft* aircraft = Aircraft::create(kind, id);
                airport->objectSelected(aircraft);
                const engine::Vec2 t = runway->getAbsolutePosition();
                // Left, right and above, 100 points away: a runway at (500, 300) is approached
                // from (400, 300), (600, 300) and (500, 400).
                const PathControl::Point sides[] = {
                    {t.x - 100, t.y}, {t.x + 100, t.y}, {t.x, t.y + 100}};
                for (const PathControl::Point& from : sides) {
                    // The aircraft is moved before the check, so each attempt starts from its own
                    // side and ends at the runway's position, with a new path.
                    aircraft->setPosition(engine::Vec2(from.x, from.y));
                    PathControl::Path* path =
                        PathControl::Path::create(0, aircraft->objectId, {}, 0, 0, {});
                    airport->checkLandingSequence(aircraft, path, PathControl::Point(t.x, t.y));
                }
                // Called however the three checks went, so landing and unselecting also run for an
                // aircraft whose strokes led nowhere.
                airport->objectLanding(aircraft);
                airport->objectUnselected(aircraft);
                // The path list is shared by all paths, so it is emptied before the next aircraft
                // makes its own.
                PathControl::Path::clearPathList();
            }
        }
        airport->reset();
    }

    // The drain comes last: by then the field is detached and the globals are reset, so the
    // references waiting in the pool go before the next input starts.
    field->removeFromParent();
    GameGlobals::resetGlobals();
    engine::AutoreleasePool::getInstance().drain();
    return 0;
}
