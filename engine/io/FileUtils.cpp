#include "engine/io/FileUtils.h"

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
#include "engine/io/SystemFolders.h"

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

/// The stat mode of `path`, or 0 when it cannot be looked up.
unsigned modeOf(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode : 0u;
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

void FileUtils::setAssetRootMarker(const std::string& relativePath) {
    assetRootMarker_ = relativePath;
}

bool FileUtils::holdsMarker(const std::string& dir) const {
    return isFolder(dir) &&
           (assetRootMarker_.empty() || isFileExistAtPath(normalFolder(dir) + assetRootMarker_));
}

bool FileUtils::hasUsableAssetRoot() {
    if (getAssetRoot().empty()) return false;  // the search said which folders it tried
    if (holdsMarker(assetRoot_)) return true;
    if (isFolder(assetRoot_) && !markerReported_) {  // a missing folder was said when set
        markerReported_ = true;
        logError("asset folder \"%s\" holds no \"%s\"", assetRoot_.c_str(),
                 assetRootMarker_.c_str());
    }
    return false;
}

void FileUtils::findAssetRoot() {
    assetRootKnown_ = true;
    std::vector<std::string> candidates;
    if (const char* env = std::getenv("TARMIVA_ASSETS"); env && *env) candidates.push_back(env);
    if (const std::string exeDir = executableFolder(); !exeDir.empty()) {
        candidates.push_back(exeDir + "assets");                   // a build folder's link
        candidates.push_back(exeDir + "../share/tarmiva/assets");  // an installed binary
        // An executable in a build folder of a checkout (build/release, build/asan): the
        // checkout's own assets, one or two levels up.
        candidates.push_back(exeDir + "../assets");
        candidates.push_back(exeDir + "../../assets");
    }
    for (const std::string& candidate : candidates) {
        if (holdsMarker(candidate)) {
            assetRoot_ = normalFolder(candidate);
            setSearchPaths(searchPaths_);
            return;
        }
    }
    std::string searched;
    for (const std::string& candidate : candidates)
        searched += (searched.empty() ? "" : ", ") + normalFolder(candidate);
    const std::string holding =
        assetRootMarker_.empty() ? std::string() : " holding \"" + assetRootMarker_ + "\"";
    logError("no asset folder%s found (searched %s); use --assets DIR", holding.c_str(),
             searched.empty() ? "nothing" : searched.c_str());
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

bool FileUtils::isUsableEntry(const std::string& path) {
    const unsigned mode = modeOf(path);
    if (mode == 0) return false;
    if (S_ISREG(mode) || S_ISDIR(mode)) return true;
    // A FIFO, a device or a socket: reading it could block or never end. Refused once per path
    // and passed over like a missing file.
    if (reportedNames_.insert(path).second)
        logError("%s: %s; not read", path.c_str(), notRegularFileReason(mode).c_str());
    return false;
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
        return isUsableEntry(name) ? name : std::string();
    }
    if (auto it = fullPathCache_.find(name); it != fullPathCache_.end()) return it->second;
    for (const std::string& dir : searchDirs_) {
        std::string candidate = dir + name;
        if (isUsableEntry(candidate)) {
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

std::string FileUtils::notRegularFileReason(unsigned mode) {
    if (S_ISREG(mode)) return {};
    if (S_ISDIR(mode)) return "it is a folder";
    if (S_ISFIFO(mode)) return "it is a FIFO, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a regular file";
    if (S_ISSOCK(mode)) return "it is a socket, not a regular file";
    return "it is not a regular file";
}

bool FileUtils::readFileAtPath(const std::string& path, std::string& out, std::string* why) {
    out.clear();
    auto refuse = [why](const std::string& reason) {
        if (why) *why = reason;
        return false;
    };
    // The type is checked before the open, and the open cannot block: opening a FIFO for
    // reading waits for a writer, which may never come. The check after the open covers a
    // file swapped in between.
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return refuse(std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return refuse(notRegularFileReason(st.st_mode));
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return refuse(std::strerror(errno));
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return refuse(notRegularFileReason(st.st_mode));
    }
    out.resize(static_cast<size_t>(st.st_size));
    size_t done = 0;
    int readError = 0;
    for (;;) {
        if (done == out.size()) out.resize(out.size() + 4096);  // the file grew
        ssize_t n = ::read(fd, out.data() + done, out.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            readError = errno;
            break;
        }
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    out.resize(readError == 0 ? done : 0);
    return readError == 0 || refuse(std::strerror(readError));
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

// [SECTION] writable folder

void FileUtils::setWritablePath(const std::string& dir) {
    writablePath_ = dir.empty() ? std::string() : normalFolder(dir);
    writablePathReady_ = false;
    writablePathReported_ = false;
}

std::string FileUtils::getWritablePath() {
    if (writablePathReady_) return writablePath_;
    if (writablePath_.empty()) {
        std::string reason;
        writablePath_ = preferenceFolder("Quenbrook", "Tarmiva", reason);
        if (writablePath_.empty()) {
            if (!writablePathReported_) {
                writablePathReported_ = true;
                logError("no folder for the player's data: %s; use --data-dir DIR", reason.c_str());
            }
            return {};
        }
        if (writablePath_.back() != '/') writablePath_.push_back('/');
    }
    // A folder that cannot be made is handed back as it is: the store, its one writer, says
    // once why it cannot be used and keeps its values for the run.
    std::error_code ignored;
    fs::create_directories(writablePath_, ignored);
    if (!isFolder(writablePath_)) return writablePath_;
    writablePathReady_ = true;
    return writablePath_;
}

}  // namespace engine
