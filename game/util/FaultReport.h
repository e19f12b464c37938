// Says each kind of fault found in one data file once: while the file is read, every broken
// entry is added under its kind; flush() then prints one line per kind on stderr, the first
// entry's own text after the file name, and how many more entries of that kind there were.
// A traffic file with fifty broken entry points gives one line, not fifty, and nothing is
// said again while the game plays.
#pragma once

#include <string>
#include <vector>

class FaultReport {
public:
    /// `file` names the data file in every line (an asset name such as "planes/aldane.xml").
    explicit FaultReport(std::string file);
    /// Prints what has not been flushed yet.
    ~FaultReport();
    FaultReport(const FaultReport&) = delete;
    FaultReport& operator=(const FaultReport&) = delete;

    /// One fault of kind `kind` (any short key); `text` says it, without the file name.
    void add(const std::string& kind, std::string text);
    /// The same with a printf-style text.
    void addf(const std::string& kind, const char* format, ...)
        __attribute__((format(printf, 3, 4)));
    /// One line per kind, in the order the kinds first came: "<file>: <first text>", then
    /// " (and N more like it)" when more came. Empties the report.
    void flush();

    const std::string& file() const { return file_; }
    /// Whether a fault of `kind` has been added since the last flush.
    bool has(const std::string& kind) const;

private:
    struct Kind {
        std::string key;
        std::string first;  // the text of the first fault of the kind
        int more = 0;       // faults of the kind after the first
    };
    std::string file_;
    std::vector<Kind> kinds_;
};
