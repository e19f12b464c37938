// Writing and reading recorded runs, line by line.
//
// [SECTION] Writing
// [SECTION] Reading
#include "replay/ReplayFile.h"

#include <charconv>
#include <cstdio>
#include <limits>
#include <utility>

#include "engine/base/DecimalText.h"

namespace {

using Kind = engine::InputEvent::Kind;

// One row per event kind, read by both the writing and the parsing code. The two flags decide
// which values follow the kind on its line: touch gives three, key gives one, and a row with both
// false gives none.
struct KindName {
    Kind kind;
    const char* name;
    bool touch;  // carries an id and a point; else a key code or nothing
    bool key;
};

// Both directions use this table: eventLine looks a row up by its kind, parse by its name.
// Changing a name or flag here changes what is written and what is accepted together, so files
// already recorded would no longer read the same.
constexpr KindName kKinds[] = {
    {Kind::TouchBegan, "began", true, false},
    {Kind::TouchMoved, "moved", true, false},
    {Kind::TouchEnded, "ended", true, false},
    {Kind::TouchCancelled, "cancelled", true, false},
    {Kind::KeyPressed, "key-down", false, true},
    {Kind::KeyReleased, "key-up", false, true},
    {Kind::Background, "background", false, false},
    {Kind::Foreground, "foreground", false, false},
};

// Returns a reference into the constant table, so it stays valid for the whole run. A kind without
// a row gets the first one, so a new kind needs its own row before it can be written.
const KindName& nameOf(Kind kind) {
    for (const KindName& k : kKinds)
        if (k.kind == kind) return k;
    return kKinds[0];
}

// The shortest text that reads back to exactly `value`.
std::string floatText(float value) {
    char buffer[32];
    // Nine significant digits are enough to tell any two floats apart, so the search stops there.
    // 1/60 as a float fails with 6 and 7 digits (0.0166667, 0.01666667) and is accepted with 8 as
    // 0.016666668. The format drops trailing zeros, so 480.25 is already short on the first try.
    // NaN equals nothing, itself included, and leaves the loop with its 9-digit text.
    for (int digits = 6; digits <= 9; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
        float back = 0.0f;
        const std::string text(buffer);
        if (engine::readFloat(text.data(), text.data() + text.size(), back).status ==
                engine::DecimalStatus::Ok &&
            back == value)
            break;
    }
    return buffer;
}

// [SECTION] Reading: words of a line

std::vector<std::string> wordsOf(const std::string& line) {
    std::vector<std::string> words;
    size_t i = 0;
    // The carriage return counts as a blank, so a file with CRLF line ends splits into the same
    // words.
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
        // Blanks at the end of a line leave j equal to i, and nothing is added. No word is
        // therefore empty, which parse relies on when it looks at the first character of w[0].
        if (j > i) words.push_back(line.substr(i, j - i));
        i = j;
    }
    return words;
}

// Reads a whole number that must fill the entire word and lie within min and max, both included.
// An empty word, a leading '+', a trailing letter as in "12x" and a value too large for T all
// fail. `out` is written only on success, so a failed read leaves the caller's default in place.
template <typename T>
bool readWhole(const std::string& word, T min, T max, T& out) {
    T value{};
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    if (ec != std::errc() || ptr != end || value < min || value > max) return false;
    out = value;
    return true;
}

// The counterpart of readWhole for floats: the number must end exactly where the word does, both
// bounds are allowed, and `out` keeps its old value on failure.
bool readReal(const std::string& word, float min, float max, float& out) {
    float value = 0.0f;
    const char* end = word.data() + word.size();
    const engine::DecimalRead read = engine::readFloat(word.data(), end, value);
    // NaN fails the range test too.
    if (read.status != engine::DecimalStatus::Ok || read.end != end || !(value >= min) ||
        !(value <= max))
        return false;
    out = value;
    return true;
}

// Largest frame number and coordinate a file may name; far beyond any run, small enough that
// nothing overflows on the way.
constexpr std::int64_t kMaxFrame = std::int64_t{1} << 40;
constexpr float kMaxCoordinate = 1.0e6f;
// Inclusive, so touch ids run from 0 to 1048576.
constexpr int kMaxTouchId = 1 << 20;
constexpr int kMaxWindowSide = 16384;

}  // namespace

// [SECTION] Writing

std::string ReplayFile::headerText() const {
    // Holds only fixed words and numbers, whose length has a known limit. The version and language
    // are strings of any length, so they are appended to `out` directly instead of passing through
    // this buffer.
    char line[160];
    std::string out;
    auto add = [&out](const char* text) { out += text; };
    // The lines from here on must keep the order of the `keys` array in parse, which accepts a
    // header in that order alone. A new header line needs an entry there, a branch that reads its
    // value, and a new FORMAT.
    std::snprintf(line, sizeof line, "tarmiva-replay %d\n", FORMAT);
    add(line);
    out += "version " + version + "\n";
    std::snprintf(line, sizeof line, "seed %u\nlevel %d\ndifficulty %d\nwindow %dx%d\n", seed,
                  level, difficulty, windowWidth, windowHeight);
    add(line);
    out += "fixed-dt " + floatText(fixedDt) + "\n";
    std::snprintf(line, sizeof line, "tablet %d\n", tablet ? 1 : 0);
    add(line);
    out += "corner-radius " + floatText(cornerRadius) + "\n";
    out += "language " + language + "\n";
    std::snprintf(line, sizeof line, "autoplay %d\nevents\n", autoplay ? 1 : 0);
    add(line);
    return out;
}

// The row's flags choose the layout, and parse expects the same number of words back: five for a
// touch, three for a key, two for the rest. Coordinates go through floatText so that a replay gets
// exactly the recorded floats.
std::string ReplayFile::eventLine(const engine::InputEvent& event) {
    const KindName& kind = nameOf(event.kind);
    char line[128];
    // The width of std::int64_t's underlying type name differs between platforms; long long always
    // matches %lld.
    const long long frame = static_cast<long long>(event.frame);
    if (kind.touch)
        std::snprintf(line, sizeof line, "%lld %s %d %s %s\n", frame, kind.name, event.code,
                      floatText(event.point.x).c_str(), floatText(event.point.y).c_str());
    else if (kind.key)
        std::snprintf(line, sizeof line, "%lld %s %d\n", frame, kind.name, event.code);
    else
        std::snprintf(line, sizeof line, "%lld %s\n", frame, kind.name);
    return line;
}

// Puts the parts in the order in which parse steps through them: header, events, "end", final
// line.
std::string ReplayFile::text() const {
    std::string out = headerText();
    for (const engine::InputEvent& event : events) out += eventLine(event);
    out += "end " + std::to_string(endFrame) + "\n";
    out += finalLine + "\n";
    return out;
}

// [SECTION] Reading

ReplayRead ReplayFile::parse(const std::string& text, const std::string& expectedVersion) {
    ReplayRead read;
    ReplayFile& file = read.file;
    // The header keys in their order; each must come once, before "events".
    const char* const keys[] = {"version",  "seed",   "level",         "difficulty", "window",
                                "fixed-dt", "tablet", "corner-radius", "language",   "autoplay"};
    constexpr size_t kKeyCount = sizeof keys / sizeof keys[0];
    // The part of the file the next line must belong to. It moves forward one step at a time and
    // never back, so a line in the wrong place is refused by the part that meets it.
    enum class Part { Format, Header, Events, End, Done } part = Part::Format;
    size_t nextKey = 0;
    int number = 0;
    // Moves `read` out, so every call must be returned at once. The file inside may be partly
    // filled by then; callers have to check `ok` before using it.
    auto fail = [&read, &number](const std::string& what) {
        read.ok = false;
        read.error = "line " + std::to_string(number) + ": " + what;
        return std::move(read);
    };

    size_t at = 0;
    while (at < text.size()) {
        size_t eol = text.find('\n', at);
        // A last line without a newline is still read: `at` then becomes size + 1 and the loop
        // ends.
        if (eol == std::string::npos) eol = text.size();
        const std::string line = text.substr(at, eol - at);
        at = eol + 1;
        // Counted before blank and '#' lines are skipped, so the number in an error is the one a
        // text editor shows.
        ++number;
        // A zero byte would end the text early wherever a line is later used as a C string, as the
        // final line is when ReplayRun prints it.
        if (line.find('\0') != std::string::npos) return fail("not a text line");
        const std::vector<std::string> w = wordsOf(line);
        if (w.empty() || w[0][0] == '#') continue;

        switch (part) {
            case Part::Format: {
                int format = 0;
                if (w[0] != "tarmiva-replay" || w.size() != 2)
                    return fail("not a replay file (it must start with 'tarmiva-replay " +
                                std::to_string(FORMAT) + "')");
                if (!readWhole(w[1], 1, std::numeric_limits<int>::max(), format) ||
                    format != FORMAT)
                    return fail("replay format '" + w[1] + "'; this game reads format " +
                                std::to_string(FORMAT));
                part = Part::Header;
                break;
            }
            case Part::Header: {
                if (w[0] == "events") {
                    if (nextKey < kKeyCount)
                        return fail(std::string("'") + keys[nextKey] +
                                    "' is missing before 'events'");
                    if (w.size() != 1) return fail("'events' takes nothing after it");
                    part = Part::Events;
                    break;
                }
                // The bound is tested first because keys[nextKey] would lie past the array once
                // all keys are read. A repeated key is caught here too: a second "seed" meets the
                // expected "level".
                if (nextKey >= kKeyCount || w[0] != keys[nextKey])
                    return fail("expected '" +
                                std::string(nextKey < kKeyCount ? keys[nextKey] : "events") +
                                "', found '" + w[0] + "'");
                const std::string key = keys[nextKey++];
                if (w.size() != 2) return fail("'" + key + "' takes one value");
                const std::string& v = w[1];
                bool good = true;
                int flag = 0;
                if (key == "version") {
                    // Compared as plain text, with no notion of compatible versions. As the first
                    // key, it is checked before any other value, so a file from another version is
                    // reported as such and not as a bad value.
                    if (v != expectedVersion)
                        return fail("recorded by tarmiva " + v + "; this is tarmiva " +
                                    expectedVersion +
                                    ", and a replay plays only on the version that recorded it");
                    file.version = v;
                } else if (key == "seed") {
                    good = readWhole<std::uint32_t>(v, 0, std::numeric_limits<std::uint32_t>::max(),
                                                    file.seed);
                } else if (key == "level") {
                    good = readWhole(v, 0, 100000, file.level);
                } else if (key == "difficulty") {
                    good = readWhole(v, -1, 2, file.difficulty);
                } else if (key == "window") {
                    // Splits at the first 'x': "1136x640" gives 1136 and 640. With "1136x640x2"
                    // the second half is "640x2", which readWhole refuses because of what follows
                    // the 640.
                    const size_t x = v.find('x');
                    good = x != std::string::npos &&
                           readWhole(v.substr(0, x), 1, kMaxWindowSide, file.windowWidth) &&
                           readWhole(v.substr(x + 1), 1, kMaxWindowSide, file.windowHeight);
                } else if (key == "fixed-dt") {
                    good = readReal(v, 1.0e-4f, 1.0f, file.fixedDt);
                } else if (key == "tablet" || key == "autoplay") {
                    // On a bad value flag stays 0 and false is stored, but the shared test of
                    // `good` below refuses the file anyway.
                    good = readWhole(v, 0, 1, flag);
                    (key == "tablet" ? file.tablet : file.autoplay) = flag == 1;
                } else if (key == "corner-radius") {
                    good = readReal(v, 0.0f, 1000.0f, file.cornerRadius);
                } else if (key == "language") {
                    good = v.size() >= 2 && v.size() <= 8;
                    // Lower-case letters only, two to eight of them. ReplayRun puts this value
                    // into the LC_ALL environment variable.
                    for (char c : v) good = good && c >= 'a' && c <= 'z';
                    file.language = v;
                }
                if (!good) return fail("bad value '" + v + "' for '" + key + "'");
                break;
            }
            case Part::Events: {
                if (w[0] == "end") {
                    if (w.size() != 2 ||
                        !readWhole<std::int64_t>(w[1], 0, kMaxFrame, file.endFrame))
                        return fail("'end' takes the number of frames the run stepped");
                    // An event in the end frame itself is accepted: with "end 7200" an event at
                    // 7200 passes and one at 7201 does not.
                    if (!file.events.empty() && file.events.back().frame > file.endFrame)
                        return fail("the run ends before its last event");
                    part = Part::End;
                    break;
                }
                engine::InputEvent event;
                if (!readWhole<std::int64_t>(w[0], 0, kMaxFrame, event.frame))
                    return fail("expected an event (FRAME KIND ...) or 'end', found '" + w[0] +
                                "'");
                // Equal frames are allowed, since several events can fall into one frame; they
                // keep the order of their lines.
                if (!file.events.empty() && event.frame < file.events.back().frame)
                    return fail("events out of order (frame " + w[0] + " after frame " +
                                std::to_string(file.events.back().frame) + ")");
                if (w.size() < 2) return fail("an event without its kind");
                const KindName* kind = nullptr;
                for (const KindName& k : kKinds)
                    if (w[1] == k.name) kind = &k;
                if (!kind) return fail("unknown event '" + w[1] + "'");
                event.kind = kind->kind;
                // Counts the frame and the kind as well, which is why the message takes 2 off: a
                // touch has 5 words, 3 of them values.
                const size_t expected = kind->touch ? 5 : kind->key ? 3 : 2;
                if (w.size() != expected)
                    return fail("'" + w[1] + "' takes " + std::to_string(expected - 2) +
                                " values after it");
                if (kind->touch) {
                    if (!readWhole(w[2], 0, kMaxTouchId, event.code) ||
                        !readReal(w[3], -kMaxCoordinate, kMaxCoordinate, event.point.x) ||
                        !readReal(w[4], -kMaxCoordinate, kMaxCoordinate, event.point.y))
                        return fail("a touch takes an id and two coordinates");
                } else if (kind->key) {
                    if (!readWhole(w[2], -1000000, 1000000, event.code))
                        return fail("a key takes its key code");
                }
                file.events.push_back(event);
                break;
            }
            case Part::End:
                if (w[0] != "final") return fail("expected the 'final' line after 'end'");
                // Keeps the line itself and not its words, because ReplayRun compares it character
                // by character with the line of the new run. Only blanks and the carriage return
                // at its end are dropped.
                file.finalLine = line;
                while (!file.finalLine.empty() &&
                       (file.finalLine.back() == '\r' || file.finalLine.back() == ' '))
                    file.finalLine.pop_back();
                part = Part::Done;
                break;
            // Blank lines and '#' lines were skipped above, so they may still follow.
            case Part::Done:
                return fail("nothing may follow the 'final' line");
        }
    }
    ++number;
    switch (part) {
        case Part::Format:
            return fail("the file is empty");
        case Part::Header:
        case Part::Events:
            return fail("the file ends before its 'end' line (it is cut short)");
        case Part::End:
            return fail("the file ends before its 'final' line (it is cut short)");
        case Part::Done:
            break;
    }
    // The one place that sets ok; each earlier return leaves it false.
    read.ok = true;
    return read;
}
