#include "engine/io/UserDefault.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/base/Macros.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PlistReader.h"
#include "engine/io/PlistWriter.h"

namespace engine {

UserDefault* UserDefault::s_instance = nullptr;
std::string UserDefault::s_dataPath;

UserDefault* UserDefault::getInstance() {
    if (!s_instance) {
        std::string folder =
            s_dataPath.empty() ? FileUtils::getInstance()->getWritablePath() : s_dataPath;
        s_instance = new UserDefault(folder);
    }
    return s_instance;
}

void UserDefault::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

void UserDefault::setDataPath(const std::string& dir) {
    s_dataPath = dir;
}

UserDefault::UserDefault(std::string folder) : folder_(std::move(folder)) {
    if (folder_.empty()) return;  // no data folder: values live in memory only
    if (folder_.back() != '/') folder_.push_back('/');
    std::error_code made;
    std::filesystem::create_directories(folder_, made);
    // A folder that cannot be had, or a file name the system cannot look up (too long, say),
    // leaves nothing to read or write: the values live for this run only, said once with the
    // cause.
    const std::string file = folder_ + kFileName;
    std::string problem;
    struct stat st;
    const std::string folderItself = folder_.size() > 1 ? folder_.substr(0, folder_.size() - 1)
                                                        : folder_;  // without the last '/'
    if (::stat(folderItself.c_str(), &st) != 0) {
        problem = "the data folder \"" + folder_ + "\" cannot be made: " +
                  (made ? made.message() : std::string(std::strerror(errno)));
    } else if (!S_ISDIR(st.st_mode)) {
        problem = "the data folder \"" + folder_ + "\" is not a folder";
    } else if (::stat(file.c_str(), &st) != 0 && errno != ENOENT) {
        problem = file + ": " + std::strerror(errno);
    }
    if (!problem.empty()) {
        writeFailureReported_ = true;
        logError("settings are kept for this run only: %s", problem.c_str());
        return;
    }
    filePath_ = file;
    load();
}

std::string UserDefault::tempPathFor(long pid) const {
    return filePath_ + ".tmp-" + std::to_string(pid);
}

void UserDefault::removeStaleTempFiles() const {
    // Each writer has its own temp file; one left by a process that was killed mid-flush is
    // removed once that process is gone. Files of live writers are left alone.
    DIR* dir = ::opendir(folder_.empty() ? "." : folder_.c_str());
    if (!dir) return;
    const std::string prefix = std::string(kFileName) + ".tmp-";
    while (struct dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        char* end = nullptr;
        long pid = std::strtol(name.c_str() + prefix.size(), &end, 10);
        if (pid <= 0 || *end != 0) continue;
        if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            ::unlink((folder_ + name).c_str());
    }
    ::closedir(dir);
}

void UserDefault::load() {
    removeStaleTempFiles();
    Value root;
    std::string problem;
    PlistReader::Status status = PlistReader::readFile(filePath_, root, &problem);
    if (status == PlistReader::Status::Missing) return;
    if (status == PlistReader::Status::Ok &&
        (root.isNull() || root.getType() == Value::Type::Map)) {
        if (!root.isNull()) values_ = std::move(root.asValueMap());
        return;
    }
    if (status == PlistReader::Status::Ok) problem = filePath_ + ": holds no dictionary";
    setAside(problem);
}

void UserDefault::setAside(const std::string& problem) {
    // The broken bytes are kept for inspection and the store starts from defaults; the next
    // flush writes a fresh file in its place. Each broken file gets a number of its own, one
    // above the highest there ("UserDefault.xml.corrupt-3"); of those, the newest
    // kSetAsideKept stay and older ones go.
    const std::string prefix = std::string(kFileName) + ".corrupt-";
    std::vector<long> numbers;
    if (DIR* dir = ::opendir(folder_.c_str())) {
        while (struct dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name.compare(0, prefix.size(), prefix) != 0) continue;
            char* end = nullptr;
            const long n = std::strtol(name.c_str() + prefix.size(), &end, 10);
            if (n > 0 && *end == 0) numbers.push_back(n);
        }
        ::closedir(dir);
    }
    const long next = numbers.empty() ? 1 : *std::max_element(numbers.begin(), numbers.end()) + 1;
    const std::string aside = folder_ + prefix + std::to_string(next);
    if (::rename(filePath_.c_str(), aside.c_str()) != 0) {
        logError("settings unreadable, using defaults (could not move it aside: %s): %s",
                 std::strerror(errno), problem.c_str());
        return;
    }
    for (long n : numbers) {
        std::error_code ignored;  // one that cannot go stays; nothing depends on it
        if (n <= next - kSetAsideKept)
            std::filesystem::remove_all(folder_ + prefix + std::to_string(n), ignored);
    }
    logError("settings unreadable, moved aside to %s, using defaults: %s", aside.c_str(),
             problem.c_str());
}

// [SECTION] getters

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) const {
    const Value* v = findValue(values_, key);
    return v ? v->asBool() : defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const {
    const Value* v = findValue(values_, key);
    return v ? v->asInt() : defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) const {
    const Value* v = findValue(values_, key);
    return v ? v->asFloat() : defaultValue;
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) const {
    const Value* v = findValue(values_, key);
    return v ? v->asDouble() : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key,
                                         const std::string& defaultValue) const {
    const Value* v = findValue(values_, key);
    return v ? v->asString() : defaultValue;
}

bool UserDefault::hasKey(const std::string& key) const {
    return findValue(values_, key) != nullptr;
}

// [SECTION] setters

namespace {
void put(ValueMap& values, bool& dirty, const std::string& key, Value value) {
    auto it = values.find(key);
    if (it != values.end()) {
        if (it->second.getType() == value.getType() && it->second == value) return;
        it->second = std::move(value);
    } else {
        values.emplace(key, std::move(value));
    }
    dirty = true;
}
}  // namespace

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    put(values_, dirty_, key, Value(value));
}
void UserDefault::setIntegerForKey(const std::string& key, int value) {
    put(values_, dirty_, key, Value(value));
}
void UserDefault::setFloatForKey(const std::string& key, float value) {
    put(values_, dirty_, key, Value(static_cast<double>(value)));
}
void UserDefault::setDoubleForKey(const std::string& key, double value) {
    put(values_, dirty_, key, Value(value));
}
void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    put(values_, dirty_, key, Value(value));
}

void UserDefault::deleteValueForKey(const std::string& key) {
    if (values_.erase(key) > 0) dirty_ = true;
}

// [SECTION] writing

bool UserDefault::flush() {
    if (!dirty_) return true;
    std::string error;
    if (filePath_.empty()) {
        if (!writeFailureReported_) {
            writeFailureReported_ = true;
            logError("no data folder: settings are kept for this run only");
        }
        return false;
    }
    if (!writeFile(PlistWriter::toXml(Value(values_)), error)) {
        if (!writeFailureReported_) {
            writeFailureReported_ = true;
            logError("cannot save settings to %s: %s", filePath_.c_str(), error.c_str());
        }
        return false;
    }
    dirty_ = false;
    return true;
}

bool UserDefault::writeFile(const std::string& xml, std::string& error) {
    // The new values go to a temp file that is made durable before it replaces the old file in
    // one rename; the folder is synced so the rename itself survives a power cut.
    const std::string temp = tempPathFor(::getpid());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = temp + ": " + std::strerror(errno);
        return false;
    }
    size_t done = 0;
    while (done < xml.size()) {
        ssize_t n = ::write(fd, xml.data() + done, xml.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = std::string("writing ") + temp + ": " + std::strerror(n < 0 ? errno : ENOSPC);
            ::close(fd);
            ::unlink(temp.c_str());
            return false;
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) {
        error = std::string("syncing ") + temp + ": " + std::strerror(errno);
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    if (::close(fd) != 0) {
        error = std::string("closing ") + temp + ": " + std::strerror(errno);
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), filePath_.c_str()) != 0) {
        error = std::string("replacing ") + filePath_ + ": " + std::strerror(errno);
        ::unlink(temp.c_str());
        return false;
    }
    int dirFd = ::open(folder_.empty() ? "." : folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);  // best effort: the data is already in place
        ::close(dirFd);
    }
    return true;
}

}  // namespace engine
