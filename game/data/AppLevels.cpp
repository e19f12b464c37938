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

std::vector<std::int64_t> AppLevels::getHighScoreForLevel(int level) const {
    const std::string stored =
        engine::UserDefault::getInstance()->getStringForKey(highScoreKey(level), "0,0,0");
    std::vector<std::int64_t> counters;
    for (const std::string& piece : split(stored, ','))
        counters.push_back(parseDecimalInt64(piece));
    return counters;
}

void AppLevels::setHighScoreForLevel(int level, std::int64_t landed, std::int64_t first,
                                     std::int64_t second) {
    std::vector<std::int64_t> counters = getHighScoreForLevel(level);
    counters.resize(3, 0);
    const std::int64_t values[3] = {landed, first, second};
    bool changed = false;
    for (int i = 0; i < 3; ++i) {
        if (values[i] > counters[static_cast<std::size_t>(i)]) {
            counters[static_cast<std::size_t>(i)] = values[i];
            changed = true;
        }
    }
    if (!changed) return;
    const std::string text = std::to_string(counters[0]) + "," + std::to_string(counters[1]) + "," +
                             std::to_string(counters[2]);
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setStringForKey(highScoreKey(level), text);
    store->flush();
}

int AppLevels::getPlanesLandedForGroup(int group) const {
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
    setPlanesLandedForGroup(group,
                            static_cast<int>(std::clamp<std::int64_t>(sum, INT_MIN, INT_MAX)));
}

std::int64_t AppLevels::getTotalLandingsInAllGroups() const {
    std::int64_t total = 0;
    for (const AppLevelGroup& g : groups) total += getPlanesLandedForGroup(g.id);
    return total;
}
