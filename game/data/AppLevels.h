// The catalogue of level groups and levels, and the keeper of the records that outlive a
// game: each level's high-score triple and each group's count of planes landed (both in the
// engine's key-value store). A process-wide singleton; reads its files on first use.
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
    // Key of a group's landing count, "totalPlanesLanded<groupKey>".
    static std::string planesLandedKey(const std::string& groupKey);

    static constexpr const char* LEVELS_FOLDER = "levels";

    std::vector<AppLevelGroup> groups;  // group-file order

private:
    AppLevels() = default;
    const AppLevel* findLevel(int level) const;
    const AppLevelGroup* findGroupOfLevel(int level) const;
    const AppLevelGroup* findGroup(int group) const;
    void readLevels(AppLevelGroup& group, bool active, const std::string& indexFile);

    static AppLevels* m_pInstance;
};
