// One group of levels of the level catalogue, as read from the group file.
#pragma once

#include <string>
#include <vector>

#include "data/AppLevel.h"
#include "engine/base/Value.h"

struct AppLevelGroup {
    int id = 0;
    std::string folder;  // folder name under "levels/"
    std::string name;    // display name (translated where shown)
    std::string icon;
    bool tabletOnly = false;
    std::vector<AppLevel> levels;  // index-file order
    std::string leaderboardId;
    std::string groupKey;  // suffix of the group's landing counter key
    std::string subtitle;  // one line on what the group's traffic is like ("subtitle"; may be
                           // empty), translated where shown

    // Reads one group dictionary without its levels. Returns false with `problem` set when a
    // required key ("id", "folder", "name", "icon") is missing.
    static bool read(const engine::ValueMap& entry, AppLevelGroup& out, std::string& problem);
};
