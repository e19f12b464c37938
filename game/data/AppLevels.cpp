/*
 * Loads the level catalogue and keeps the player's records for levels and groups. getInstance
 * reads the group file and its index once, and the look-ups by id then scan the groups in memory.
 * Records live in the key-value store as comma-separated triples, one over-all per level and one
 * per difficulty. A difficulty without a key of its own reads the over-all triple, and the setter
 * that takes a difficulty has to preserve that reading when it raises the over-all one. Calling
 * readData again replaces the groups, which ends every pointer and reference the look-ups gave
 * out.
 */
#include "data/AppLevels.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "util/StringUtils.h"

AppLevels* AppLevels::m_pInstance = nullptr;

AppLevels* AppLevels::getInstance() {
    if (!m_pInstance) {
        m_pInstance = new AppLevels();
        // The pointer is already set here, so a getInstance call made during the read would get
        // this object and not start a second one.
        m_pInstance->readData();
    }
    return m_pInstance;
}

// [SECTION] Reading the catalogue

void AppLevels::readData(const std::string& levelsFolder) {
    groups.clear();
    const std::string groupFile = levelsFolder + "/groups.xml";
    const engine::ValueVector list =
        engine::FileUtils::getInstance()->getValueVectorFromFile(groupFile);
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].getType() != engine::Value::Type::Map) {
            std::fprintf(stderr, "%s: entry %zu is not a dictionary; skipped\n", groupFile.c_str(),
                         i);
            continue;
        }
        const engine::ValueMap& entry = list[i].asValueMap();
        AppLevelGroup group;
        std::string problem;
        if (!AppLevelGroup::read(entry, group, problem)) {
            std::fprintf(stderr, "%s: group %zu %s; skipped\n", groupFile.c_str(), i,
                         problem.c_str());
            continue;
        }
        // Only this folder has its index read; other groups are listed with no levels. An absent
        // "active" counts as true, and a false one keeps the group but takes none of its entries.
        if (group.folder == "classic") {
            const engine::Value* active = engine::findValue(entry, "active");
            readLevels(group, active ? active->asBool() : true,
                       levelsFolder + "/" + group.folder + "/index.xml");
        }
        groups.push_back(std::move(group));
    }
}

void AppLevels::readLevels(AppLevelGroup& group, bool active, const std::string& indexFile) {
    const engine::ValueVector list =
        engine::FileUtils::getInstance()->getValueVectorFromFile(indexFile);
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!active) continue;
        if (list[i].getType() != engine::Value::Type::Map) {
            std::fprintf(stderr, "%s: entry %zu is not a dictionary; skipped\n", indexFile.c_str(),
                         i);
            continue;
        }
        AppLevel level;
        std::string problem;
        if (!AppLevel::read(list[i].asValueMap(), group.id, group.folder, level, problem)) {
            std::fprintf(stderr, "%s: level %zu %s; skipped\n", indexFile.c_str(), i,
                         problem.c_str());
            continue;
        }
        group.levels.push_back(std::move(level));
    }
}

// [SECTION] Finding levels and groups

const AppLevel* AppLevels::findLevel(int level) const {
    // Scans from the back, so the last level wins when an id occurs twice. findGroupOfLevel scans
    // in the same order; if the two differed, a level could be paired with the wrong group. The
    // pointer leads into groups and lasts until they change.
    for (auto g = groups.rbegin(); g != groups.rend(); ++g) {
        for (auto l = g->levels.rbegin(); l != g->levels.rend(); ++l) {
            if (l->id == level) return &*l;
        }
    }
    return nullptr;
}

const AppLevelGroup* AppLevels::findGroupOfLevel(int level) const {
    for (auto g = groups.rbegin(); g != groups.rend(); ++g) {
        for (auto l = g->levels.rbegin(); l != g->levels.rend(); ++l) {
            if (l->id == level) return &*g;
        }
    }
    return nullptr;
}

const AppLevelGroup* AppLevels::findGroup(int group) const {
    for (auto g = groups.rbegin(); g != groups.rend(); ++g) {
        if (g->id == group) return &*g;
    }
    return nullptr;
}

// Returns a copy, which stays usable after the catalogue is read again. An unknown id still yields
// a level, so a caller that must know compares the id in the result.
AppLevel AppLevels::getLevelData(int level) const {
    if (const AppLevel* found = findLevel(level)) return *found;
    // The first level of the first group; when that group has none (only "classic" reads
    // levels), the first level of a later group; with no level at all, a default level.
    for (const AppLevelGroup& group : groups) {
        if (!group.levels.empty()) return group.levels.front();
    }
    return AppLevel();
}

bool AppLevels::isLevelForTablets(int level) const {
    const AppLevel* found = findLevel(level);
    return found && found->tabletOnly;
}

// An unknown level gives an empty string even when a file is named. With an empty file the path
// ends at the level's folder, without a slash.
std::string AppLevels::getLevelFullFolder(int level, const std::string& file) const {
    const AppLevel* found = findLevel(level);
    if (!found) return "";
    std::string path = std::string(LEVELS_FOLDER) + "/" + found->groupFolder + "/" + found->folder;
    if (!file.empty()) path += "/" + file;
    return path;
}

int AppLevels::getLevelGroupId(int level) const {
    const AppLevelGroup* group = findGroupOfLevel(level);
    return group ? group->id : 0;
}

std::string AppLevels::getLevelScoreStr(int level) const {
    const AppLevel* found = findLevel(level);
    return found ? found->record : "%ld";
}

std::string AppLevels::getGroupKey(int group) const {
    const AppLevelGroup* found = findGroup(group);
    return found ? found->groupKey : "";
}

int AppLevels::getNumberOfLevels(int group) const {
    const AppLevelGroup* found = findGroup(group);
    return found ? static_cast<int>(found->levels.size()) : 0;
}

// [SECTION] Stored records

std::string AppLevels::highScoreKey(int level) {
    return "high-score-level-" + std::to_string(level);
}

std::string AppLevels::planesLandedKey(const std::string& groupKey) {
    return "totalPlanesLanded" + groupKey;
}

std::string AppLevels::highScoreKey(int level, int slot) {
    return highScoreKey(level) + "-difficulty-" + std::to_string(slot);
}

// Values other than 0 and 1, negative ones included, share the last slot. Applying this twice
// changes nothing, which lets setHighScoreForLevel pass its slot on to getHighScoreForLevel as a
// difficulty.
int AppLevels::recordDifficulty(int difficulty) {
    return difficulty == 0 || difficulty == 1 ? difficulty : DIFFICULTIES - 1;
}

// The result has one counter for each piece of the text, not necessarily three, so callers test
// for empty or resize before they index it.
std::vector<std::int64_t> AppLevels::readCounters(const std::string& key,
                                                  const std::string& fallback) {
    const std::string stored = engine::UserDefault::getInstance()->getStringForKey(key, fallback);
    std::vector<std::int64_t> counters;
    for (const std::string& piece : split(stored, ','))
        counters.push_back(parseDecimalInt64(piece));
    return counters;
}

// Indexes three counters unchecked. Its callers meet this through raiseCounters, which resizes, or
// by resizing themselves.
std::string AppLevels::formatCounters(const std::vector<std::int64_t>& counters) {
    return std::to_string(counters[0]) + "," + std::to_string(counters[1]) + "," +
           std::to_string(counters[2]);
}

namespace {

// Raises each of the three counters to its new value where that is greater (missing stored
// counters count as 0); whether one rose.
bool raiseCounters(std::vector<std::int64_t>& counters, const std::int64_t (&values)[3]) {
    // Also drops counters past the third. Each one rises by itself, so a triple can mix games:
    // 10,2,5 and a game of 8,4,5 give 10,4,5.
    counters.resize(3, 0);
    bool changed = false;
    for (std::size_t i = 0; i < 3; ++i) {
        if (values[i] > counters[i]) {
            counters[i] = values[i];
            changed = true;
        }
    }
    return changed;
}

}  // namespace

std::vector<std::int64_t> AppLevels::getHighScoreForLevel(int level) const {
    return readCounters(highScoreKey(level), "0,0,0");
}

std::vector<std::int64_t> AppLevels::getHighScoreForLevel(int level, int difficulty) const {
    // The over-all text becomes the fallback, so a difficulty with no key of its own reports the
    // over-all record.
    const std::string overall =
        engine::UserDefault::getInstance()->getStringForKey(highScoreKey(level), "0,0,0");
    return readCounters(highScoreKey(level, recordDifficulty(difficulty)), overall);
}

void AppLevels::setHighScoreForLevel(int level, std::int64_t landed, std::int64_t first,
                                     std::int64_t second) {
    std::vector<std::int64_t> counters = getHighScoreForLevel(level);
    if (!raiseCounters(counters, {landed, first, second})) return;
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setStringForKey(highScoreKey(level), formatCounters(counters));
    store->flush();
}

void AppLevels::setHighScoreForLevel(int level, int difficulty, std::int64_t landed,
                                     std::int64_t first, std::int64_t second) {
    const int slot = recordDifficulty(difficulty);
    // Without a key for this slot, own starts from the over-all triple. A game that raises none of
    // its counters returns below before anything is written, and the slot goes on reading the
    // over-all record.
    std::vector<std::int64_t> own = getHighScoreForLevel(level, slot);
    if (!raiseCounters(own, {landed, first, second})) return;
    engine::UserDefault* store = engine::UserDefault::getInstance();
    // The over-all triple is about to include this game: the difficulties still reading it
    // keep what it says now, under keys of their own.
    std::vector<std::int64_t> overall = getHighScoreForLevel(level);
    // formatCounters needs three counters, and the loop formats this triple before raiseCounters
    // has resized it.
    overall.resize(3, 0);
    // Must run before the over-all key is written. Say it holds 10,0,0, no difficulty has a key
    // and a game in slot 1 lands 12: the other slots get 10,0,0, then slot 1 and the over-all get
    // 12,0,0. Without the copies the other slots would read 12 through the fallback. Existing keys
    // are left alone, as they hold records of their own.
    for (int other = 0; other < DIFFICULTIES; ++other) {
        const std::string key = highScoreKey(level, other);
        if (other != slot && !store->hasKey(key))
            store->setStringForKey(key, formatCounters(overall));
    }
    store->setStringForKey(highScoreKey(level, slot), formatCounters(own));
    // The result is ignored: another difficulty may already have put the over-all triple higher,
    // and it is then written back unchanged.
    raiseCounters(overall, {landed, first, second});
    store->setStringForKey(highScoreKey(level), formatCounters(overall));
    store->flush();
}

std::int64_t AppLevels::getBestOverMaps(int difficulty) const {
    std::int64_t best = 0;
    for (const AppLevel& map : getMaps()) {
        // A map with nothing stored reads as 0,0,0 and cannot lower the best.
        const std::vector<std::int64_t> counters = getHighScoreForLevel(map.id, difficulty);
        if (!counters.empty()) best = std::max(best, counters[0]);
    }
    return best;
}

// [SECTION] Maps

const std::vector<AppLevel>& AppLevels::getMaps() const {
    // Static, so the reference returned when no group matches outlives the call.
    static const std::vector<AppLevel> none;
    for (const AppLevelGroup& group : groups)
        if (group.folder == MAPS_GROUP) return group.levels;
    return none;
}

bool AppLevels::isMapOpen(std::size_t index) const {
    const std::vector<AppLevel>& maps = getMaps();
    if (index >= maps.size()) return false;
    // Comes before index - 1 is formed below: index 0 has to be caught here, since the unsigned
    // subtraction would wrap.
    if (index < OPEN_MAPS) return true;
    // Uses the over-all record, so landings at any difficulty count towards opening the next map.
    const std::vector<std::int64_t> previous = getHighScoreForLevel(maps[index - 1].id);
    return !previous.empty() && previous[0] >= UNLOCK_LANDINGS;
}

int AppLevels::getPlanesLandedForGroup(int group) const {
    // The counter belongs to the group key, not the id. An unknown group, or one without a key,
    // has an empty suffix and uses plain "totalPlanesLanded".
    return engine::UserDefault::getInstance()->getIntegerForKey(planesLandedKey(getGroupKey(group)),
                                                                0);
}

void AppLevels::setPlanesLandedForGroup(int group, int n) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setIntegerForKey(planesLandedKey(getGroupKey(group)), n);
    store->flush();
}

void AppLevels::updatePlanesLandedForGroup(int group, int n) {
    // Summed wide and clamped, so a huge stored count cannot overflow.
    const std::int64_t sum = static_cast<std::int64_t>(getPlanesLandedForGroup(group)) + n;
    // With a 32-bit int, a stored 2147483647 plus 5 sums to 2147483652 and is stored as 2147483647
    // again.
    setPlanesLandedForGroup(group,
                            static_cast<int>(std::clamp<std::int64_t>(sum, INT_MIN, INT_MAX)));
}

std::int64_t AppLevels::getTotalLandingsInAllGroups() const {
    std::int64_t total = 0;
    // Added up in 64 bits, because several int counters near their top would overflow an int
    // total.
    for (const AppLevelGroup& g : groups) total += getPlanesLandedForGroup(g.id);
    return total;
}
