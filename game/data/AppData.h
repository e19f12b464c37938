// The process-wide store of game data not tied to one screen: the edition (tablet or classic
// phone) with its design sizes, the aircraft catalogue, the in-play layer that exists now and
// the scale of the in-play interface tables. Created on first use, never destroyed.
#pragma once

#include <map>
#include <string>

#include "data/PlaneData.h"
#include "engine/base/Math.h"
#include "engine/base/Value.h"

class RunningGame;

namespace engine {
class Node;
}

class AppData {
public:
    static AppData* getInstance();

    // Reads the edition from the key-value store ("forceDeviveAs": exactly "tablet" gives
    // the tablet edition, anything else the classic one). Use getInstance() in the game; a
    // separate instance is only for tests.
    AppData();

    // Loads the aircraft catalogue "planes/aldane.xml" (the splash screen calls it once).
    void loadData();
    // Reads the catalogue file at `path` into `planes`. Entries are read from the last to the
    // first, so the first of two entries with the same id stays. A malformed entry is skipped
    // with one line on stderr naming the file, the entry and the problem.
    void loadPlanesData(const std::string& path);
    // Reads catalogue entries already parsed from `fileName` (as loadPlanesData does).
    void addPlanesData(const engine::ValueVector& entries, const std::string& fileName);
    // The model's record (valid while the catalogue is not loaded again). An unknown id is
    // added with a default record (empty id and sprite), which is returned.
    const PlaneData& getPlaneData(const std::string& id);
    // Whether the catalogue has a model `id` (a record left by getPlaneData for an unknown
    // id is no model).
    bool hasPlaneModel(const std::string& id) const;
    // Whether the catalogue has any model at all (false before loadData or when it failed).
    bool hasPlaneModels() const;

    bool isAppHd() const { return deviceMode == 1; }
    bool isTabletMode() const { return deviceMode == 1; }
    bool isAppClassic() const { return deviceMode == 2; }
    // Design size in points: 2048 x 1536 for the tablet edition, 960 x 640 for the classic.
    float getDesignWidth() const;
    float getDesignHeight() const;
    // 1 for the tablet edition, 640 / 1536 for the classic.
    float getClassicScale() const;
    bool isHd() const { return hdFlag; }

    // Table scale 2.4 for a tablet-only level, 1 otherwise; the in-play layer calls it when
    // it is created for a level.
    void resetTableScale(int level);
    // Scales `node` uniformly by the table scale (pause and game-over panels).
    void setTableScale(engine::Node* node) const;
    // The window size divided by the table scale.
    engine::Size getTableWinSize() const;
    // `winSize` divided by the table scale.
    engine::Size getTableWinSize(engine::Size winSize) const;
    // A game has one life.
    int getLives() const { return 1; }

    int deviceMode = 2;       // 1 tablet edition, 2 classic edition
    float assetScale = 1.0f;  // density of the image assets
    // The game that runs now, or null; the running game sets and clears it (GameContext).
    RunningGame* currentGame = nullptr;
    float hdScale = 1.0f;                     // extra scale of world objects in HD levels
    bool hdFlag = false;                      // whether the collision-warning ring repeats
    std::map<std::string, PlaneData> planes;  // the aircraft catalogue by model id
    float tableScale = 2.4f;

    static constexpr const char* CATALOGUE_FILE = "planes/aldane.xml";
    static constexpr const char* FORCE_DEVICE_KEY = "forceDeviveAs";

private:
    static AppData* m_pInstance;
};
