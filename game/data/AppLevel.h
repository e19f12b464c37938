// One level of the level catalogue, as read from its group's index file.
#pragma once

#include <string>

#include "engine/base/Value.h"

struct AppLevel {
    int id = 0;
    int groupId = 0;          // id of the group that read it
    std::string groupFolder;  // folder of the group that read it
    int difficulty = 3;
    std::string name;
    std::string folder;  // the level's folder inside the group folder
    bool tabletOnly = false;
    bool extras = false;
    int gameMode = 1;           // 1 classic landing game, 2 combat, 3 aliens, 4 fires
    std::string leaderboardId;  // with every "-" replaced by "_"
    std::string record;         // format of the record line: one or two %ld

    // Game mode for a "game-mode" value; 1 for an absent or unknown value.
    static int gameModeFromString(const std::string& name);
    // The record format a mode has when the level gives none.
    static std::string defaultRecordFormat(int gameMode);

    // Reads one index entry of the group `groupId` / `groupFolder`. Returns false with
    // `problem` set when a required key ("id", "name", "folder") is missing.
    static bool read(const engine::ValueMap& entry, int groupId, const std::string& groupFolder,
                     AppLevel& out, std::string& problem);
};
