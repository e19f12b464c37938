// Feeds arbitrary bytes, as a level's traffic file "incomings.xml" (and the same bytes as its
// friendly-traffic file and, when they hold a "lowOnFuel" key, as the level file's list), to
// the traffic controller at every difficulty, then plays a few minutes of game time at normal
// and double speed with a game that accepts every arrival and take-off. The controller reports
// every malformed entry on stderr: run with -close_fd_mask=2 to keep the output readable.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/io/FileUtils.h"
#include "engine/io/PlistReader.h"
#include "engine/io/UserDefault.h"
#include "menus/DifficultyLayer.h"
#include "session/GameController.h"
#include "world/GameGlobals.h"

namespace {

class AcceptingGame : public GameController::Host {
public:
    void addIncomingPlane(const GameController::IncomingData&, int,
                          const GameController::IncomingExtras&) override {}
    void addPlane(const GameObject::IncomingObjectData&,
                  const GameController::IncomingExtras&) override {}
    bool addFriendlyIncomingPlane(const GameController::FriendlyIncomingPlane&,
                                  const GameController::AutoPlaneIncomingPoints&) override {
        return true;
    }
    bool requestTakeOffPlane(GameController::TakeOffPlane&) override { return true; }
};

std::string setUp() {
    char pattern[] = "/tmp/fuzz_traffic.XXXXXX";
    const char* dir = mkdtemp(pattern);
    if (!dir) std::abort();
    engine::UserDefault::setDataPath(dir);
    engine::FileUtils::getInstance()->setAssetRoot(dir);
    engine::FileUtils::getInstance()->setSearchPaths({});
    std::string level = std::string(dir) + "/level";
    std::string command = "mkdir -p " + level;
    if (std::system(command.c_str()) != 0) std::abort();
    return level;
}

void writeFile(const std::string& path, const uint8_t* data, size_t size) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string folder = setUp();
    static AcceptingGame game;
    writeFile(folder + "/incomings.xml", data, size);
    writeFile(folder + "/friendly-incomings.xml", data, size);
    engine::Value level;
    engine::PlistReader::readBuffer(reinterpret_cast<const char*>(data), size, "fuzz", level);
    for (int difficulty : {0, 1, 2}) {
        engine::UserDefault::getInstance()->setIntegerForKey(DifficultyLayer::DIFFICULTY_KEY,
                                                             difficulty);
        GameController controller("level", &game);
        controller.loadFriendlyData();
        if (level.getType() == engine::Value::Type::Map)
            controller.setLowOnFuel(level.asValueMap());
        for (double speed : {1.0, 2.0}) {
            GameGlobals::GAME_SPEED_FAKTOR = speed;
            controller.start();
            for (int frame = 0; frame < 600; ++frame) controller.update(0.25f);
            controller.friendlyPlaneGone();
        }
    }
    GameGlobals::resetGlobals();
    return 0;
}
