#include "engine/io/UserDefault.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/base/Macros.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PlistReader.h"
#include "engine/io/PlistWriter.h"

namespace engine {

UserDefault* UserDefault::s_instance = nullptr;
std::string UserDefault::s_dataPath;
bool UserDefault::s_memoryOnly = false;

UserDefault* UserDefault::getInstance() {
    if (!s_instance) {
        std::string folder;
        if (!s_memoryOnly) {
            folder = s_dataPath.empty() ? FileUtils::getInstance()->getWritablePath() : s_dataPath;
        }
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
    s_memoryOnly = false;
}

void UserDefault::setMemoryOnly() {
    s_dataPath.clear();
    s_memoryOnly = true;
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

namespace {

std::mutex& listenerMutex() {
    static std::mutex mutex;
    return mutex;
}

UserDefault::WriteListener& writeListener() {
    static UserDefault::WriteListener listener;
    return listener;
}

}  // namespace

void UserDefault::setWriteListener(WriteListener listener) {
    std::lock_guard<std::mutex> lock(listenerMutex());
    writeListener() = std::move(listener);
}

// Builds for one thread (the browser build) write on the flushing thread.
#ifdef TARMIVA_SINGLE_THREAD
constexpr bool kWriterThread = false;
#else
constexpr bool kWriterThread = true;
#endif

// The writer: takes the serialized values from flush() and writes them to the file on a thread
// of its own, so no frame waits for the disk. One set at a time is pending; a newer one
// replaces it (the last flush wins, and a burst of flushes costs at most two writes). Where no
// thread can be had, the writes happen on the flushing thread.
class UserDefault::Writer {
public:
    explicit Writer(const UserDefault& store) : store_(store) {}
    ~Writer() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        if (thread_.joinable()) thread_.join();  // what is pending is written first
    }

    void submit(std::string xml) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            pending_ = std::move(xml);
            hasPending_ = true;
        }
        if (!started_ && kWriterThread) {
            started_ = true;
            try {
                thread_ = std::thread([this] { run(); });
            } catch (const std::system_error&) {
                // No threads here: the flush writes itself.
            }
        }
        if (thread_.joinable()) {
            wake_.notify_one();
        } else {
            std::unique_lock<std::mutex> lock(mutex_);
            writePending(lock);
        }
    }

    bool wait() {
        std::unique_lock<std::mutex> lock(mutex_);
        idle_.wait(lock, [this] { return !hasPending_ && !writing_; });
        const bool ok = !failedSinceWait_;
        failedSinceWait_ = false;
        return ok;
    }

    bool lastWriteFailed() {
        std::lock_guard<std::mutex> lock(mutex_);
        return lastFailed_;
    }

private:
    void run() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return hasPending_ || stopping_; });
            if (!hasPending_) return;  // stopping, nothing left
            writePending(lock);
        }
    }

    // Writes the pending set with the lock released; `lock` holds mutex_ on entry and exit.
    void writePending(std::unique_lock<std::mutex>& lock) {
        std::string xml = std::move(pending_);
        hasPending_ = false;
        writing_ = true;
        lock.unlock();
        std::string error;
        const bool ok = store_.writeFile(xml, error);
        if (!ok && !failureReported_) {
            failureReported_ = true;
            logError("cannot save settings to %s: %s", store_.filePath_.c_str(), error.c_str());
        }
        if (ok) {
            std::lock_guard<std::mutex> listening(listenerMutex());
            if (writeListener()) writeListener()(store_.filePath_);
        }
        lock.lock();
        writing_ = false;
        lastFailed_ = !ok;
        if (!ok) failedSinceWait_ = true;
        idle_.notify_all();
    }

    const UserDefault& store_;
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::string pending_;
    bool hasPending_ = false, writing_ = false, stopping_ = false;
    bool lastFailed_ = false, failedSinceWait_ = false;
    bool failureReported_ = false;  // writer thread only
    bool started_ = false;          // flushing thread only
    std::thread thread_;
};

UserDefault::~UserDefault() = default;

bool UserDefault::flush() {
    if (filePath_.empty()) {
        if (!writeFailureReported_) {
            writeFailureReported_ = true;
            logError("no data folder: settings are kept for this run only");
        }
        return false;
    }
    const bool retry = writer_ && writer_->lastWriteFailed();
    if (!dirty_ && !retry) return true;
    if (!writer_) {
        writer_ = std::make_unique<Writer>(*this);
        // A run that ends through exit() still writes what it flushed.
        static const bool exitHook = std::atexit([] {
                                         if (s_instance) s_instance->waitForWrites();
                                     }) == 0;
        (void)exitHook;
    }
    writer_->submit(PlistWriter::toXml(values_));
    dirty_ = false;
    return !retry;
}

bool UserDefault::waitForWrites() {
    return !writer_ || writer_->wait();
}

bool UserDefault::writeFile(const std::string& xml, std::string& error) const {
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
