/*
 * Reads one group dictionary, checking the required keys before the output is reset, so a refused
 * entry leaves it unchanged and an accepted one comes out with no levels, which the caller adds
 * afterwards.
 */
#include "data/AppLevelGroup.h"

bool AppLevelGroup::read(const engine::ValueMap& e, AppLevelGroup& out, std::string& problem) {
    for (const char* key : {"id", "folder", "name", "icon"}) {
        if (!engine::findValue(e, key)) {
            problem = std::string("lacks the required key \"") + key + "\"";
            return false;
        }
    }
    out = AppLevelGroup();
    out.id = engine::findValue(e, "id")->asInt();
    out.folder = engine::findValue(e, "folder")->asString();
    out.name = engine::findValue(e, "name")->asString();
    out.icon = engine::findValue(e, "icon")->asString();
    if (const engine::Value* v = engine::findValue(e, "tablet-only")) out.tabletOnly = v->asBool();
    if (const engine::Value* v = engine::findValue(e, "groupKey")) out.groupKey = v->asString();
    if (const engine::Value* v = engine::findValue(e, "subtitle")) out.subtitle = v->asString();
    const engine::Value* board = engine::findValue(e, "leaderboardId");
    // Kept as written, whereas AppLevel::read turns dashes into underscores; the folder serves
    // when the key is absent.
    out.leaderboardId = board ? board->asString() : out.folder;
    return true;
}
