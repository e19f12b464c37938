// The catalogue of level groups and levels, and the keeper of the records that outlive a
// game: each level's high-score triples and each group's count of planes landed (both in the
// engine's key-value store). A process-wide singleton; reads its files on first use.
//
// Records. A level keeps one triple per traffic difficulty (0 easy, 1 medium, 2 the full
// schedule) under "high-score-level-<id>-difficulty-<d>", and the best over all difficulties
// under "high-score-level-<id>", as stores written before there were difficulties have it. A
// difficulty without a triple of its own reads the level's over-all triple, so an old store's
// record shows under every difficulty until a game at one of them beats it; the first game
// that raises a triple of a level writes the triples of all three difficulties, so from then
// on each one reads its own.
//
// Maps. The levels of the "classic" group are the maps the player picks from. The first
// OPEN_MAPS of them are always open; every later one opens once the map before it has a best
// of at least UNLOCK_LANDINGS planes landed, at any difficulty.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/AppLevel.h"
#include "data/AppLevelGroup.h"

class AppLevels {
public:
    // The singleton; the first call reads the catalogue (readData()).
    static AppLevels* getInstance();

    // Rebuilds `groups` from "<levelsFolder>/groups.xml" and, for the "classic" group, from
    // "<levelsFolder>/classic/index.xml". A missing file reads as an empty list; a malformed
    // entry is skipped with one line on stderr naming the file, the entry and the problem.
    void readData(const std::string& levelsFolder = LEVELS_FOLDER);

    // A copy of the level with that id (groups and levels searched from the last); when none
    // has it, the first level of the first group that has levels; with no level at all, a
    // default level (id 0, classic mode, empty folder and record).
    AppLevel getLevelData(int level) const;
    // Whether the level is tablet-only; false when not found.
    bool isLevelForTablets(int level) const;
    // "levels/<group folder>/<level folder>", then "/<file>" when `file` is not empty; empty
    // when the level is not found.
    std::string getLevelFullFolder(int level, const std::string& file = "") const;
    // Id of the group that holds the level; 0 when not found.
    int getLevelGroupId(int level) const;
    // The level's record format; "%ld" when not found.
    std::string getLevelScoreStr(int level) const;
    // The group's landing-counter suffix; empty when no group has that id.
    std::string getGroupKey(int group) const;
    // Number of levels of the group; 0 when no group has that id.
    int getNumberOfLevels(int group) const;

    // The stored counters of the level (planes landed, first and second mode counter) from
    // "high-score-level-<id>", default "0,0,0"; non-numeric pieces read as 0.
    std::vector<std::int64_t> getHighScoreForLevel(int level) const;
    // Raises each stored counter to the new value where that is greater; writes the triple
    // and flushes only when one rose. Missing stored counters count as 0.
    void setHighScoreForLevel(int level, std::int64_t landed, std::int64_t first,
                              std::int64_t second);
    // The record slot of a stored traffic difficulty ("game-difficulty"): 0 and 1 are their
    // own, any other value is the full schedule, 2.
    static int recordDifficulty(int difficulty);
    // The level's counters at `difficulty` (a "game-difficulty" value): its own triple, or the
    // level's over-all triple when it has none yet.
    std::vector<std::int64_t> getHighScoreForLevel(int level, int difficulty) const;
    // A game's result at `difficulty`: each counter of the level's triple at that difficulty
    // and of its over-all triple rises to the new value where that is greater. When one rose,
    // every difficulty that had no triple gets the over-all triple as it was before, and all
    // of it is written with one flush.
    void setHighScoreForLevel(int level, int difficulty, std::int64_t landed, std::int64_t first,
                              std::int64_t second);
    // The most planes landed on one map at `difficulty`, over all maps; 0 without maps.
    std::int64_t getBestOverMaps(int difficulty) const;

    // The maps, in the index-file order of the "classic" group; empty without that group.
    const std::vector<AppLevel>& getMaps() const;
    // Whether the map at `index` of getMaps() can be played (see Maps above); false out of
    // range.
    bool isMapOpen(std::size_t index) const;

    // Planes landed in the group over all games ("totalPlanesLanded<groupKey>", default 0).
    int getPlanesLandedForGroup(int group) const;
    // Writes the group's landing count and flushes.
    void setPlanesLandedForGroup(int group, int n);
    // Adds `n` to the group's landing count.
    void updatePlanesLandedForGroup(int group, int n);
    // Sum of the landing counts of all groups.
    std::int64_t getTotalLandingsInAllGroups() const;

    // Key of a level's high-score triple, "high-score-level-<id>".
    static std::string highScoreKey(int level);
    // Key of a level's triple at a record slot, "high-score-level-<id>-difficulty-<slot>".
    static std::string highScoreKey(int level, int slot);
    // Key of a group's landing count, "totalPlanesLanded<groupKey>".
    static std::string planesLandedKey(const std::string& groupKey);

    static constexpr const char* LEVELS_FOLDER = "levels";
    // The group whose levels are the maps.
    static constexpr const char* MAPS_GROUP = "classic";
    // Record slots: one per traffic difficulty.
    static constexpr int DIFFICULTIES = 3;
    // Maps open from the start, and the best on a map that opens the next one.
    static constexpr std::size_t OPEN_MAPS = 2;
    static constexpr std::int64_t UNLOCK_LANDINGS = 10;

    std::vector<AppLevelGroup> groups;  // group-file order

private:
    AppLevels() = default;
    const AppLevel* findLevel(int level) const;
    const AppLevelGroup* findGroupOfLevel(int level) const;
    const AppLevelGroup* findGroup(int group) const;
    // The counters stored under `key`, `fallback` when the key is absent.
    static std::vector<std::int64_t> readCounters(const std::string& key,
                                                  const std::string& fallback);
    static std::string formatCounters(const std::vector<std::int64_t>& counters);
    void readLevels(AppLevelGroup& group, bool active, const std::string& indexFile);

    static AppLevels* m_pInstance;
};
