/*
 * Holds the edition, the table scale and the aircraft records for the whole process. The
 * constructor sets deviceMode from the key-value store, and the design sizes and classic scale are
 * worked out from it on each call. Catalogue entries pass from a file or a parsed list through
 * PlaneData::read into planes, where getPlaneData may also leave empty records. resetTableScale
 * has to run for a level before the table methods use that level's scale.
 */
#include "data/AppData.h"

#include <cstdio>

#include "data/AppLevels.h"
#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Node.h"

AppData* AppData::m_pInstance = nullptr;

AppData* AppData::getInstance() {
    if (!m_pInstance) m_pInstance = new AppData();
    return m_pInstance;
}

AppData::AppData() {
    const std::string forced =
        engine::UserDefault::getInstance()->getStringForKey(FORCE_DEVICE_KEY, "");
    deviceMode = forced == "tablet" ? 1 : 2;
}

void AppData::loadData() {
    loadPlanesData(CATALOGUE_FILE);
}

void AppData::loadPlanesData(const std::string& path) {
    addPlanesData(engine::FileUtils::getInstance()->getValueVectorFromFile(path), path);
}

void AppData::addPlanesData(const engine::ValueVector& entries, const std::string& fileName) {
    // The index is tested before it is decremented, so the body sees size - 1 down to 0 and an
    // empty list is passed over. With ids A, B, A the assignment below runs last for entry 0,
    // whose record stays.
    for (std::size_t i = entries.size(); i-- > 0;) {
        const engine::Value& element = entries[i];
        if (element.getType() != engine::Value::Type::Map) {
            std::fprintf(stderr, "%s: entry %zu is not a dictionary; skipped\n", fileName.c_str(),
                         i);
            continue;
        }
        const engine::ValueMap& entry = element.asValueMap();
        PlaneData data;
        std::string problem;
        if (!PlaneData::read(entry, data, problem)) {
            const engine::Value* id = engine::findValue(entry, "id");
            std::fprintf(stderr, "%s: entry %zu (id \"%s\") %s; skipped\n", fileName.c_str(), i,
                         id ? id->asString().c_str() : "", problem.c_str());
            continue;
        }
        // std::move is only a cast, so data.id is still intact when it is read as the key. planes
        // is not cleared first: a later load adds to it and replaces records with the same id.
        planes[data.id] = std::move(data);
    }
}

const PlaneData& AppData::getPlaneData(const std::string& id) {
    // The lookup inserts when the id is unknown, so this method cannot be const. Adding other ids
    // to a std::map leaves the returned reference valid.
    return planes[id];
}

bool AppData::hasPlaneModel(const std::string& id) const {
    const auto known = planes.find(id);
    return known != planes.end() && !known->second.id.empty();
}

bool AppData::hasPlaneModels() const {
    for (const auto& [id, model] : planes)
        if (!model.id.empty()) return true;
    return false;
}

float AppData::getDesignWidth() const {
    return deviceMode == 1 ? 2048.0f : 960.0f;
}

float AppData::getDesignHeight() const {
    return deviceMode == 1 ? 1536.0f : 640.0f;
}

float AppData::getClassicScale() const {
    // Maps the tablet height of 1536 onto the classic 640. The width then shrinks from 2048 to
    // about 853, which fits in 960.
    return deviceMode == 1 ? 1.0f : 640.0f / 1536.0f;
}

void AppData::resetTableScale(int level) {
    tableScale = AppLevels::getInstance()->isLevelForTablets(level) ? 2.4f : 1.0f;
}

void AppData::setTableScale(engine::Node* node) const {
    if (node) node->setScale(tableScale);
}

engine::Size AppData::getTableWinSize() const {
    return getTableWinSize(engine::Director::getInstance()->getWinSize());
}

engine::Size AppData::getTableWinSize(engine::Size winSize) const {
    // Undoes the scale setTableScale gives a node: a 960 x 640 window at 2.4 is 400 x 266.7 in the
    // node's own units.
    return {winSize.width / tableScale, winSize.height / tableScale};
}
