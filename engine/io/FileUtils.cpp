#include "engine/io/FileUtils.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/base/Macros.h"
#include "engine/io/PlistReader.h"

// [SECTION] Index
// - instance
// - asset root and search paths
// - asset names
// - filesystem paths
// - writable folder

namespace engine {

namespace fs = std::filesystem;

namespace {

/// Absolute, lexically normal folder path ending in '/'.
std::string normalFolder(const std::string& dir) {
    std::error_code ec;
    fs::path p = fs::absolute(fs::path(dir), ec);
    if (ec) p = fs::path(dir);
    std::string s = p.lexically_normal().string();
    if (s.empty() || s.back() != '/') s.push_back('/');
    return s;
}

bool isFolder(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

/// True when some '/'-separated segment of `name` is "..".
bool hasParentSegment(const std::string& name) {
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (end - start == 2 && name[start] == '.' && name[start + 1] == '.') return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

// [SECTION] instance

FileUtils* FileUtils::s_instance = nullptr;

FileUtils* FileUtils::getInstance() {
    if (!s_instance) s_instance = new FileUtils();
    return s_instance;
}

void FileUtils::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

// [SECTION] asset root and search paths

void FileUtils::setAssetRoot(const std::string& dir) {
    assetRoot_ = normalFolder(dir);
    assetRootKnown_ = true;
    if (!isFolder(assetRoot_)) logError("asset folder \"%s\" does not exist", assetRoot_.c_str());
    setSearchPaths(searchPaths_);
}

const std::string& FileUtils::getAssetRoot() {
    if (!assetRootKnown_) findAssetRoot();
    return assetRoot_;
}

void FileUtils::findAssetRoot() {
    assetRootKnown_ = true;
    std::vector<std::string> candidates;
    if (const char* env = std::getenv("TARMIVA_ASSETS"); env && *env) candidates.push_back(env);
    if (char* base = SDL_GetBasePath()) {
        std::string exeDir = base;
        SDL_free(base);
        candidates.push_back(exeDir + "assets");
        candidates.push_back(exeDir + "../share/tarmiva/assets");
    }
    for (const std::string& candidate : candidates) {
        if (isFolder(candidate)) {
            assetRoot_ = normalFolder(candidate);
            setSearchPaths(searchPaths_);
            return;
        }
    }
    std::string tried;
    for (const std::string& candidate : candidates)
        tried += (tried.empty() ? "" : ", ") + candidate;
    logError("no asset folder found (tried %s); use --assets DIR", tried.c_str());
    assetRoot_.clear();
    setSearchPaths(searchPaths_);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_ = paths;
    searchDirs_.clear();
    fullPathCache_.clear();
    if (!assetRootKnown_) return;  // built when the root is found
    if (paths.empty()) {
        if (!assetRoot_.empty()) searchDirs_.push_back(assetRoot_);
        return;
    }
    for (const std::string& path : paths) {
        if (isAbsolutePath(path)) {
            searchDirs_.push_back(normalFolder(path));
        } else if (!assetRoot_.empty()) {
            searchDirs_.push_back(normalFolder(assetRoot_ + path));
        }
    }
}

// [SECTION] asset names

bool FileUtils::isSafeAssetName(const std::string& name) {
    return !name.empty() && !isAbsolutePath(name) && !hasParentSegment(name) &&
           name.find('\0') == std::string::npos;
}

void FileUtils::reportRefused(const std::string& name, const char* why) {
    if (reportedNames_.insert(name).second) {
        logError("refused file name \"%s\": %s", name.c_str(), why);
    }
}

std::string FileUtils::fullPathForFilename(const std::string& name) {
    if (name.empty()) return {};
    getAssetRoot();
    if (name.find('\0') != std::string::npos) {
        reportRefused(name, "it contains a NUL byte");
        return {};
    }
    if (hasParentSegment(name)) {
        reportRefused(name, "\"..\" may not leave the asset folder");
        return {};
    }
    if (isAbsolutePath(name)) {
        // A full path handed back by this class: accepted when it lies inside the asset root
        // or one of the search folders.
        bool inside = !assetRoot_.empty() && name.compare(0, assetRoot_.size(), assetRoot_) == 0;
        for (const std::string& dir : searchDirs_) {
            if (name.compare(0, dir.size(), dir) == 0) inside = true;
        }
        if (!inside) {
            reportRefused(name, "absolute paths outside the asset folder are not allowed");
            return {};
        }
        return exists(name) ? name : std::string();
    }
    if (auto it = fullPathCache_.find(name); it != fullPathCache_.end()) return it->second;
    for (const std::string& dir : searchDirs_) {
        std::string candidate = dir + name;
        if (exists(candidate)) {
            fullPathCache_.emplace(name, candidate);
            return candidate;
        }
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& name) {
    std::string path = fullPathForFilename(name);
    return !path.empty() && isFileExistAtPath(path);
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& name) {
    std::string path = fullPathForFilename(name);
    if (path.empty()) return {};
    return getDataFromPath(path);
}

std::string FileUtils::getStringFromFile(const std::string& name) {
    std::string path = fullPathForFilename(name);
    if (path.empty()) return {};
    return getStringFromPath(path);
}

ValueMap FileUtils::getValueMapFromFile(const std::string& name) {
    std::string path = fullPathForFilename(name);
    if (path.empty()) return {};
    return PlistReader::readDictionaryFromFile(path);
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& name) {
    std::string path = fullPathForFilename(name);
    if (path.empty()) return {};
    return PlistReader::readArrayFromFile(path);
}

// [SECTION] filesystem paths

bool FileUtils::isFileExistAtPath(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FileUtils::readFileAtPath(const std::string& path, std::string& out) {
    out.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    out.resize(static_cast<size_t>(st.st_size));
    size_t done = 0;
    bool ok = true;
    for (;;) {
        if (done == out.size()) out.resize(out.size() + 4096);  // the file grew
        ssize_t n = ::read(fd, out.data() + done, out.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ok = false;
            break;
        }
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    out.resize(ok ? done : 0);
    return ok;
}

std::vector<uint8_t> FileUtils::getDataFromPath(const std::string& path) {
    std::string bytes;
    if (!readFileAtPath(path, bytes)) return {};
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

std::string FileUtils::getStringFromPath(const std::string& path) {
    std::string bytes;
    readFileAtPath(path, bytes);
    return bytes;
}

ValueMap FileUtils::getValueMapFromPath(const std::string& path) {
    return PlistReader::readDictionaryFromFile(path);
}

ValueVector FileUtils::getValueVectorFromPath(const std::string& path) {
    return PlistReader::readArrayFromFile(path);
}

// [SECTION] writable folder

void FileUtils::setWritablePath(const std::string& dir) {
    writablePath_ = dir.empty() ? std::string() : normalFolder(dir);
    writablePathReady_ = false;
    writablePathReported_ = false;
}

std::string FileUtils::getWritablePath() {
    if (writablePathReady_) return writablePath_;
    if (writablePath_.empty()) {
        if (char* pref = SDL_GetPrefPath("Quenbrook", "Tarmiva")) {
            writablePath_ = pref;
            SDL_free(pref);
        } else {
            if (!writablePathReported_) {
                writablePathReported_ = true;
                logError("no folder for the player's data: %s; use --data-dir DIR", SDL_GetError());
            }
            return {};
        }
        if (writablePath_.back() != '/') writablePath_.push_back('/');
    }
    std::error_code ec;
    fs::create_directories(writablePath_, ec);
    if (!isFolder(writablePath_)) {
        if (!writablePathReported_) {
            writablePathReported_ = true;
            logError("cannot create the data folder \"%s\": %s", writablePath_.c_str(),
                     ec ? ec.message().c_str() : "not a folder");
        }
        return writablePath_;
    }
    writablePathReady_ = true;
    return writablePath_;
}

}  // namespace engine
