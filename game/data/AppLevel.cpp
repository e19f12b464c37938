/*
 * Turns one parsed index entry into an AppLevel. The required keys are checked first, then the
 * output is reset and filled, with optional keys overriding the defaults of the struct. The game
 * mode is settled before the record format, because an entry without a format takes the one of its
 * mode.
 */
#include "data/AppLevel.h"

#include <algorithm>

// The match is exact and case-sensitive, so "combat" gives 1 like any unknown word.
int AppLevel::gameModeFromString(const std::string& name) {
    if (name == "COMBAT" || name == "COMBAT_PLANES") return 2;
    if (name == "ALIENS") return 3;
    if (name == "FIRES") return 4;
    return 1;
}

std::string AppLevel::defaultRecordFormat(int gameMode) {
    switch (gameMode) {
        case 2:
            return "\u00ab : %ld  \u00bb : %ld";
        case 3:
            return "\u2211 : %ld  \u220f : %ld";
        case 4:
            return "\u2202 : %ld";
        default:
            return "";
    }
}

bool AppLevel::read(const engine::ValueMap& e, int groupId, const std::string& groupFolder,
                    AppLevel& out, std::string& problem) {
    // Checked before out is touched: a refused entry leaves out as it was, and the unguarded
    // look-ups of these keys below cannot yield null. The first key missing in this order is the
    // one reported.
    for (const char* key : {"id", "name", "folder"}) {
        if (!engine::findValue(e, key)) {
            problem = std::string("lacks the required key \"") + key + "\"";
            return false;
        }
    }
    // Clears what a reused out held, so an absent optional key means the default and not the
    // previous entry's value.
    out = AppLevel();
    out.id = engine::findValue(e, "id")->asInt();
    out.groupId = groupId;
    out.groupFolder = groupFolder;
    out.name = engine::findValue(e, "name")->asString();
    out.folder = engine::findValue(e, "folder")->asString();
    if (const engine::Value* v = engine::findValue(e, "tablet-only")) out.tabletOnly = v->asBool();
    if (const engine::Value* v = engine::findValue(e, "difficulty")) out.difficulty = v->asInt();
    if (const engine::Value* v = engine::findValue(e, "extras")) out.extras = v->asBool();
    const engine::Value* board = engine::findValue(e, "leaderboardId");
    out.leaderboardId = board ? board->asString() : out.folder;
    // Applies to a given id and to the folder alike: "big-city" becomes "big_city".
    std::replace(out.leaderboardId.begin(), out.leaderboardId.end(), '-', '_');
    if (const engine::Value* v = engine::findValue(e, "game-mode")) {
        out.gameMode = gameModeFromString(v->asString());
    }
    const engine::Value* record = engine::findValue(e, "record");
    out.record = record ? record->asString() : defaultRecordFormat(out.gameMode);
    return true;
}
