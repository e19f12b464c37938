// The persistent key-value store for the player's settings and scores: bool, integer, float,
// double and string values by key, with defaults.
//
// All values live in memory and in one file, "UserDefault.xml" (a property-list dictionary) in
// the writable folder. Setters change memory only; flush() serializes the values and a writer
// thread writes the file atomically (a temp file of this process, fsync, rename over the old
// file, fsync of the folder), so a save never holds up a frame, a kill at any moment leaves
// either the old or the new set of values, and two processes flushing the same store leave one
// complete set (the last flush wins). Keys this build does not know are kept as
// they were read. A file that cannot be read or parsed (broken bytes, a folder, a FIFO) is moved
// aside to "UserDefault.xml.corrupt-N", N one above the highest there (the newest kSetAsideKept
// such files are kept), reported once on stderr, and the store starts empty (every getter gives
// its default). A data folder that cannot be had, or a file the system cannot look up (a path
// too long), is reported once and the values live for this run only. A failed write is
// reported once and leaves the existing file untouched.
//
// Main thread only (the writer thread is the store's own).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/base/Value.h"

namespace engine {

class UserDefault {
public:
    /// The store's file name inside its folder.
    static constexpr const char* kFileName = "UserDefault.xml";
    /// How many unreadable files set aside are kept (the newest).
    static constexpr long kSetAsideKept = 5;

    /// The process-wide store, loaded on first use.
    static UserDefault* getInstance();
    /// Drops the store once its flushed values are written; values set since the last flush
    /// are not (tests). The next getInstance() reads the file again.
    static void destroyInstance();
    /// Folder holding the store's file, used by the next store created; empty (the default)
    /// means the writable folder of FileUtils. Tests pair it with destroyInstance().
    static void setDataPath(const std::string& dir);
    /// The next store created keeps its values in memory only and reads or writes no file
    /// (benchmarks, so a run neither reads nor changes the player's store). setDataPath()
    /// ends it.
    static void setMemoryOnly();

    /// Stored values, converted to the asked type; `defaultValue` when the key is absent.
    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f) const;
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0) const;
    std::string getStringForKey(const std::string& key,
                                const std::string& defaultValue = std::string()) const;
    bool hasKey(const std::string& key) const;

    /// Set a value in memory; flush() makes it last.
    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);
    void deleteValueForKey(const std::string& key);

    /// Hands every value to the store's writer and returns without waiting for the disk: a
    /// thread of the store writes the file atomically, flushes in order, and a flush still
    /// waiting is replaced by a newer one (the last flush wins). False when the values cannot
    /// be kept (no usable data folder) or the last write failed (reported once per store, the
    /// old file kept; this flush tries again). Writes nothing when nothing changed since the
    /// load or the last flush. What was flushed is written before the store is destroyed and
    /// before the process exits through exit() or a return from main.
    bool flush();
    /// Waits until every flushed set of values is in the file. False when a write failed since
    /// the last call.
    bool waitForWrites();

    /// Called with the file's path after each completed write of a store: the place for a
    /// platform whose files need one more step to last (a browser's storage). It runs on the
    /// store's writer thread, or on the flushing thread in builds for one thread (the browser
    /// build, TARMIVA_SINGLE_THREAD) and where no thread can be started; never during another
    /// write.
    using WriteListener = std::function<void(const std::string& path)>;
    static void setWriteListener(WriteListener listener);

    /// Full path of the store's file; empty when there is no usable data folder (then the
    /// values live for this run only, which is reported once).
    const std::string& getFilePath() const { return filePath_; }

private:
    class Writer;
    explicit UserDefault(std::string folder);
    ~UserDefault();
    void load();
    /// Moves the unreadable file aside under a new number and reports it with `problem`.
    void setAside(const std::string& problem);
    bool writeFile(const std::string& xml, std::string& error) const;
    std::string tempPathFor(long pid) const;
    void removeStaleTempFiles() const;

    std::string folder_;    // ends in '/'
    std::string filePath_;  // folder_ + kFileName
    ValueMap values_;
    bool dirty_ = false;
    bool writeFailureReported_ = false;
    std::unique_ptr<Writer> writer_;  // made by the first flush that writes

    static UserDefault* s_instance;
    static std::string s_dataPath;
    static bool s_memoryOnly;
};

}  // namespace engine
