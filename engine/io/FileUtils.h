// File access for the game and the engine: the asset root, the search paths below it, reading
// files as bytes, text or property lists, and the writable folder for the player's data.
//
// Two kinds of names:
// - Asset names ("levels/groups.xml") come from code and from data files. They are resolved
//   against the search paths and must stay inside the asset root: an absolute path outside the
//   root, a ".." segment or an embedded NUL byte is refused with one line on stderr and treated
//   as missing. An absolute path that already lies inside the asset root (a name this class
//   returned from fullPathForFilename) is accepted as it is, so loaders can resolve names
//   relative to the folder of a file they read.
// - Filesystem paths (the writable folder, a command-line file, a test fixture) are used as
//   given, only through the ...FromPath functions. Never hand them a name read from data.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/Value.h"

namespace engine {

class FileUtils {
public:
    /// The process-wide instance, created on first use.
    static FileUtils* getInstance();
    /// Drops the instance (tests); the next getInstance() starts afresh.
    static void destroyInstance();

    // [SECTION] Asset root and search paths

    /// Sets the asset root folder (`--assets`). Relative folders are taken from the current
    /// directory. Clears the lookup cache.
    void setAssetRoot(const std::string& dir);
    /// The asset root as an absolute folder ending in '/', or empty when none was found. Unless
    /// set, it is found on first use: the first of the environment variable TARMIVA_ASSETS,
    /// "assets/" next to the executable, "../share/tarmiva/assets/", "../assets/" and
    /// "../../assets/" from the executable's folder (the last two: a checkout's own assets for
    /// an executable in its build folder) that is a folder holding the marker. When none is,
    /// one line on stderr names every folder searched.
    const std::string& getAssetRoot();
    /// A file every usable asset root holds, relative to it (the game names its level
    /// catalogue): the search passes over folders without it. Empty (the default): any folder
    /// will do. Set it before the root is first used.
    void setAssetRootMarker(const std::string& relativePath);
    /// True when the asset root (found on first use, or set) holds the marker. A root set by
    /// hand without it is reported once.
    bool hasUsableAssetRoot();
    /// True when the folder `dir` exists and holds the marker.
    bool holdsMarker(const std::string& dir) const;

    /// Replaces the search paths. Relative entries are folders below the asset root (the game
    /// sets {"2.0"}); absolute entries are used as given (engine code and tests). An empty list
    /// searches the asset root itself, which is also the default.
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // [SECTION] Asset names

    /// True when `name` is acceptable as an asset name: not empty, relative, no ".." segment,
    /// no NUL byte. Pure check, prints nothing.
    static bool isSafeAssetName(const std::string& name);
    /// Full path of the asset `name` in the first search path where it exists (file or
    /// folder), or an empty string when it exists nowhere or is refused. Anything else found
    /// under the name (a FIFO, a device, a socket) is refused with one line on stderr and
    /// passed over, so no loader can block on it.
    std::string fullPathForFilename(const std::string& name);
    /// True when the asset `name` resolves to a regular file.
    bool isFileExist(const std::string& name);
    /// Contents of the asset `name`; empty when missing or unreadable.
    std::vector<uint8_t> getDataFromFile(const std::string& name);
    /// Contents of the asset `name` as text (bytes as they are); empty when missing.
    std::string getStringFromFile(const std::string& name);
    /// The asset `name` read as a property list whose top level is a dictionary / an array;
    /// empty when missing or malformed (malformed files are reported on stderr).
    ValueMap getValueMapFromFile(const std::string& name);
    ValueVector getValueVectorFromFile(const std::string& name);

    // [SECTION] Filesystem paths (engine use only)

    static bool isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }
    /// True when `path` names an existing regular file.
    static bool isFileExistAtPath(const std::string& path);
    /// Reads the whole file at `path`. False (and `out` empty) when it cannot be opened or
    /// read, or is no regular file: a folder, a FIFO or a device is refused before it is opened,
    /// so a read never blocks. `why`, when given, then gets the cause ("it is a folder", "it is a
    /// FIFO, not a regular file", or the system's error text).
    static bool readFileAtPath(const std::string& path, std::string& out,
                               std::string* why = nullptr);
    /// Why a file of stat mode `mode` is no regular file ("it is a folder", ...); empty for a
    /// regular file.
    static std::string notRegularFileReason(unsigned mode);
    static std::vector<uint8_t> getDataFromPath(const std::string& path);
    static std::string getStringFromPath(const std::string& path);
    static ValueMap getValueMapFromPath(const std::string& path);

    // [SECTION] Writable folder

    /// Folder for the player's data, ending in '/', created if missing: the one set with
    /// setWritablePath (`--data-dir`), else SDL's per-user folder for the game. Empty when SDL
    /// has no such folder (reported once); a folder that cannot be made is handed back as set
    /// (the store reports it).
    std::string getWritablePath();
    /// Sets the writable folder (`--data-dir`); it is created on first use if missing.
    void setWritablePath(const std::string& dir);

private:
    FileUtils() = default;
    void findAssetRoot();
    /// Reports a refused name once per name.
    void reportRefused(const std::string& name, const char* why);
    /// True when `path` is a regular file or a folder; anything else is reported once per path.
    bool isUsableEntry(const std::string& path);

    std::string assetRoot_;
    std::string assetRootMarker_;
    bool markerReported_ = false;
    bool assetRootKnown_ = false;
    std::vector<std::string> searchPaths_;
    std::vector<std::string> searchDirs_;  // absolute, each ending in '/'
    std::unordered_map<std::string, std::string> fullPathCache_;
    std::unordered_set<std::string> reportedNames_;
    std::string writablePath_;
    bool writablePathReady_ = false;
    bool writablePathReported_ = false;

    static FileUtils* s_instance;
};

}  // namespace engine
