/*
 * Turns the argument list into an Options record, driven by one table whose rows hold an option's
 * name, value placeholder, help line and a function that checks and stores the value. parse()
 * walks the arguments left to right, applies the matching row to the result and stops at the first
 * error; rules between options are checked only once all have been read. The help text and
 * isOptionActive() read the same table, so a new row reaches all three. checkPaths() is a separate
 * step that needs the filesystem, which parse() does not touch.
 */
#include "frame/CommandLine.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <sstream>

#include "engine/base/DecimalText.h"

namespace orv {

namespace {

// [SECTION] Value readers: the whole text must be the number, nothing before or after it.

bool readInt(const std::string& text, int minValue, int maxValue, int* out) {
    // std::from_chars skips no leading spaces and accepts no plus sign, so " 5" and "+5" fail
    // here. `out` is written only on success, which lets callers pass an option field directly and
    // keep its default after a failure.
    int value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    auto [end, ec] = std::from_chars(first, last, value);
    // For "30x" the conversion succeeds with 30 but stops at the x, so end differs from last and
    // the text is refused. A number too large for int is reported through ec.
    if (text.empty() || ec != std::errc() || end != last) return false;
    if (value < minValue || value > maxValue) return false;
    *out = value;
    return true;
}

bool readUint32(const std::string& text, uint32_t* out) {
    // An unsigned conversion does not accept a minus sign, so "-1" is refused instead of wrapping
    // to a large seed; 4294967296 is refused as out of range.
    uint32_t value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    auto [end, ec] = std::from_chars(first, last, value);
    if (text.empty() || ec != std::errc() || end != last) return false;
    *out = value;
    return true;
}

bool readFloat(const std::string& text, float* out) {
    float value = 0.0f;
    const char* first = text.data();
    const char* last = first + text.size();
    auto [end, status] = engine::readFloat(first, last, value);
    // Non-finite values must stop here: NaN compares false against both a lower and an upper
    // bound, so the range checks in the callers would let it through.
    if (status != engine::DecimalStatus::Ok || end != last || !std::isfinite(value)) return false;
    *out = value;
    return true;
}

// Largest window side we accept, pixels: beyond it no backend can make a surface.
constexpr int kMaxWindowSide = 16384;
// Longest fixed frame step we accept, seconds: longer steps make the simulation meaningless.
constexpr float kMaxFixedDt = 1.0f;
// Largest corner radius we accept, points.
constexpr float kMaxCornerRadius = 1000.0f;

using Options = CommandLine::Options;
// Applies the value of an option; returns an empty string on success, else what was expected.
using Apply = std::function<std::string(const std::string& value, Options& options)>;

// One row of the option table. parse() looks at `argument` to decide whether a value must follow,
// then hands the text to `apply`; a switch gets an empty string, which its function ignores.
struct OptionInfo {
    const char* name;      // without the leading dashes
    const char* argument;  // placeholder of the value in --help; null for a switch
    const char* help;
    bool active;  // false: accepted, but its feature is not built yet
    Apply apply;
};

const std::vector<OptionInfo>& optionTable() {
    // Built once, on the first call, and kept until the process ends, so the pointers findOption()
    // hands out stay valid.
    static const std::vector<OptionInfo> table = {
        {"window", "WxH", "window size in pixels (default 1136x640)", true,
         [](const std::string& v, Options& o) -> std::string {
             // "1136x640" has its x at index 4, giving "1136" and "640". In "800x600x2" the second
             // part is "600x2", which readInt() refuses.
             size_t x = v.find('x');
             int w = 0, h = 0;
             // The missing x is tested first because npos + 1 wraps to 0, and the whole text would
             // then be read as the height.
             if (x == std::string::npos || !readInt(v.substr(0, x), 1, kMaxWindowSide, &w) ||
                 !readInt(v.substr(x + 1), 1, kMaxWindowSide, &h))
                 return "expected WIDTHxHEIGHT in pixels, each 1 to 16384, such as 1136x640";
             // Stored only when both sides were read, so a bad height never leaves a new width
             // behind.
             o.windowWidth = w;
             o.windowHeight = h;
             return {};
         }},
        {"fullscreen", nullptr, "fill the screen instead of opening a window", true,
         [](const std::string&, Options& o) -> std::string {
             o.fullscreen = true;
             return {};
         }},
        {"tablet", nullptr, "behave as on a tablet (the tablet edition and its layouts)", true,
         [](const std::string&, Options& o) -> std::string {
             o.tablet = true;
             return {};
         }},
        {"headless", nullptr, "run without a window on the software renderer", true,
         [](const std::string&, Options& o) -> std::string {
             o.headless = true;
             return {};
         }},
        {"frames", "N", "quit after N frames", true,
         [](const std::string& v, Options& o) -> std::string {
             if (!readInt(v, 1, std::numeric_limits<int>::max(), &o.frames))
                 return "expected a whole number of frames, 1 or more";
             return {};
         }},
        {"fixed-dt", "S", "advance every frame by S seconds instead of real time (headless: 1/60)",
         true,
         [](const std::string& v, Options& o) -> std::string {
             float dt = 0.0f;
             // Zero is refused because a fixedDt of 0 in Options means that no fixed step was
             // asked for.
             if (!readFloat(v, &dt) || dt <= 0.0f || dt > kMaxFixedDt)
                 return "expected seconds per frame, more than 0 and at most 1, such as 0.016667";
             o.fixedDt = dt;
             return {};
         }},
        {"screenshot", "FILE", "write the last frame as a PNG at the end of the run", true,
         [](const std::string& v, Options& o) -> std::string {
             if (v.empty()) return "expected a file name";
             o.screenshot = v;
             return {};
         }},
        {"level", "N", "start level N directly, skipping the menus", true,
         [](const std::string& v, Options& o) -> std::string {
             if (!readInt(v, 1, 100000, &o.level)) return "expected a level number, 1 or more";
             return {};
         }},
        {"difficulty", "D", "traffic difficulty of --level: 0 easy, 1 medium, 2 full", true,
         [](const std::string& v, Options& o) -> std::string {
             if (!readInt(v, 0, 2, &o.difficulty)) return "expected 0, 1 or 2";
             return {};
         }},
        {"autoplay", nullptr, "let the built-in pilot play", true,
         [](const std::string&, Options& o) -> std::string {
             o.autoplay = true;
             return {};
         }},
        {"games", "N", "with --autoplay: quit after N games", true,
         [](const std::string& v, Options& o) -> std::string {
             if (!readInt(v, 1, std::numeric_limits<int>::max(), &o.games))
                 return "expected a whole number of games, 1 or more";
             return {};
         }},
        {"after-game", "WHAT",
         "with --autoplay: 'replay' (default), 'menu' or 'watch' (the game again, then replay) "
         "after a game over",
         true,
         [](const std::string& v, Options& o) -> std::string {
             if (v != "replay" && v != "menu" && v != "watch")
                 return "expected replay, menu or watch";
             // Both flags are rewritten on every use, so the last --after-game wins: 'menu'
             // followed by 'replay' ends with both false.
             o.menuAfterGame = v == "menu";
             o.watchAfterGame = v == "watch";
             return {};
         }},
        {"road", nullptr,
         "with --autoplay: one game through every screen (pause, crash, menu), then quit", true,
         [](const std::string&, Options& o) -> std::string {
             o.road = true;
             // Implied here so that --road works alone; the order of the two switches does not
             // matter, since neither sets the flag back to false.
             o.autoplay = true;
             return {};
         }},
        {"null-renderer", nullptr, "draw nothing: no window and no pixels (long simulations)", true,
         [](const std::string&, Options& o) -> std::string {
             o.nullRenderer = true;
             // A run that draws nothing needs no window, so this also selects headless; --tour
             // below does the same.
             o.headless = true;
             return {};
         }},
        {"tour", "DIR", "write a PNG of every screen into DIR, then quit", true,
         [](const std::string& v, Options& o) -> std::string {
             if (v.empty()) return "expected a folder";
             o.tourDir = v;
             o.headless = true;
             return {};
         }},
        {"seed", "S", "seed of the random sources, so runs repeat", true,
         [](const std::string& v, Options& o) -> std::string {
             uint32_t seed = 0;
             if (!readUint32(v, &seed)) return "expected a whole number from 0 to 4294967295";
             // Goes into an optional, so an explicit seed of 0 stays distinct from no seed at all.
             o.seed = seed;
             return {};
         }},
        {"assets", "DIR", "folder holding the game's assets (the one with 2.0/ inside)", true,
         [](const std::string& v, Options& o) -> std::string {
             if (v.empty()) return "expected a folder";
             o.assetsDir = v;
             return {};
         }},
        {"data-dir", "DIR", "folder for the saved settings and scores", true,
         [](const std::string& v, Options& o) -> std::string {
             if (v.empty()) return "expected a folder";
             o.dataDir = v;
             return {};
         }},
        {"record", "FILE", "write the run's seed, options and input to FILE (replayable)", true,
         [](const std::string& v, Options& o) -> std::string {
             if (v.empty()) return "expected a file name";
             o.recordFile = v;
             return {};
         }},
        {"replay", "FILE", "play a recorded run again from FILE (its options come from it)", true,
         [](const std::string& v, Options& o) -> std::string {
             if (v.empty()) return "expected a file name";
             o.replayFile = v;
             return {};
         }},
        {"corner-radius", "R", "radius of rounded screen corners in pixels (default 0, square)",
         true,
         [](const std::string& v, Options& o) -> std::string {
             float r = 0.0f;
             // Unlike the frame step, 0 is allowed here: it is the default and means square
             // corners.
             if (!readFloat(v, &r) || r < 0.0f || r > kMaxCornerRadius)
                 return "expected a radius from 0 to 1000";
             o.cornerRadius = r;
             return {};
         }},
    };
    return table;
}

const OptionInfo* findOption(const std::string& name) {
    // Names must match in full, with case; abbreviations such as "--frame" are not found.
    for (const OptionInfo& option : optionTable())
        if (name == option.name) return &option;
    return nullptr;
}

CommandLine::Result fail(std::string message) {
    // Starts from a fresh result, so an error carries default options and not the ones applied
    // before the failure.
    CommandLine::Result result;
    result.action = CommandLine::Action::Error;
    result.error = std::move(message);
    return result;
}

}  // namespace

// Reads the arguments in order, so a repeated option overwrites its earlier value. For "--frames
// 30 --headless" the first pass consumes two arguments and stores 30 in frames, and the second
// sets headless.
CommandLine::Result CommandLine::parse(const std::vector<std::string>& args) {
    Result result;
    bool help = false, version = false;
    std::vector<std::string> given;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // The length test refuses a bare "--", which would leave an empty name; single-dash forms
        // such as "-h" fail the prefix test.
        if (arg.size() < 3 || arg.compare(0, 2, "--") != 0)
            return fail("unexpected argument '" + arg + "' (options start with --; see --help)");
        std::string name = arg.substr(2);
        std::optional<std::string> inlineValue;
        // Splits at the first '=' only, so "--screenshot=a=b.png" gives the name "screenshot" and
        // the value "a=b.png". The value is copied out before the name is cut short.
        if (size_t eq = name.find('='); eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name.resize(eq);
        }
        // These two have no table row and are handled before the lookup. Reading goes on
        // afterwards, so a mistake later on the line is still reported instead of the help.
        if (name == "help" || name == "version") {
            if (inlineValue) return fail("option --" + name + " takes no value");
            (name == "help" ? help : version) = true;
            continue;
        }
        const OptionInfo* option = findOption(name);
        if (!option) return fail("unknown option '--" + name + "' (see --help)");
        std::string value;
        if (option->argument) {
            // "--frames=" counts as a given, empty value: it goes to the reader and fails there,
            // and the next argument is not used in its place.
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < args.size()) {
                // The next argument is taken whatever it looks like, so "--frames --headless"
                // reports a bad value '--headless' for --frames. Advancing i keeps the value from
                // being read as an option itself.
                value = args[++i];
            } else {
                return fail(std::string("option --") + option->name + " needs a value " +
                            option->argument);
            }
        } else if (inlineValue) {
            return fail(std::string("option --") + option->name + " takes no value");
        }
        std::string problem = option->apply(value, result.options);
        if (!problem.empty())
            return fail("bad value '" + value + "' for --" + option->name + ": " + problem);
        // Names are recorded because the options alone cannot show what was typed: "--after-game
        // replay" leaves both of its flags at their defaults.
        given.push_back(option->name);
    }
    // A replay runs as it was recorded: what shaped the run comes from its file.
    if (!result.options.replayFile.empty()) {
        // Options that only say where or how to run stay allowed with --replay: headless,
        // null-renderer, screenshot, assets and data-dir. The outer loop follows this list, so
        // with both --seed and --level given the message names level, whatever their order on the
        // line. A new option that affects the run belongs in this list.
        for (const char* shaping :
             {"level", "difficulty", "seed", "window", "fullscreen", "fixed-dt", "frames", "tablet",
              "corner-radius", "autoplay", "games", "after-game", "road", "tour", "record"})
            for (const std::string& name : given)
                if (name == shaping)
                    return fail("option --" + name +
                                " cannot go with --replay: the run takes it from the recording");
    }
    if (!result.options.recordFile.empty() && !result.options.tourDir.empty())
        return fail("option --record cannot go with --tour");
    // Chosen last, so a conflict found above wins over both, and help wins when both were asked
    // for.
    if (help)
        result.action = Action::Help;
    else if (version)
        result.action = Action::Version;
    return result;
}

CommandLine::Result CommandLine::parse(int argc, const char* const* argv) {
    std::vector<std::string> args;
    // Starts at 1 to pass over the program name; with nothing after it the list is empty and the
    // result is Run with default options.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return parse(args);
}

std::string CommandLine::checkPaths(const Options& options) {
    // Passing an error code selects the overloads that do not throw. A path that cannot be
    // examined then answers false, so for the folders and the replay file it is reported as
    // missing. Empty paths mean the option was not given and are skipped.
    std::error_code error;
    if (!options.assetsDir.empty() && !std::filesystem::is_directory(options.assetsDir, error))
        return "bad value '" + options.assetsDir + "' for --assets: no such folder";
    if (!options.screenshot.empty()) {
        // For "out/shot.png" the folder is "out" and must exist; for "shot.png" it is empty,
        // meaning the current folder, and the check is passed over.
        std::filesystem::path folder = std::filesystem::path(options.screenshot).parent_path();
        if (!folder.empty() && !std::filesystem::is_directory(folder, error))
            return "bad value '" + options.screenshot + "' for --screenshot: no folder '" +
                   folder.string() + "'";
        if (std::filesystem::is_directory(options.screenshot, error))
            return "bad value '" + options.screenshot + "' for --screenshot: it is a folder";
    }
    if (!options.tourDir.empty() && !std::filesystem::is_directory(options.tourDir, error))
        return "bad value '" + options.tourDir + "' for --tour: no such folder";
    if (!options.recordFile.empty()) {
        // Only the folder is required, because the recording itself need not exist yet.
        std::filesystem::path folder = std::filesystem::path(options.recordFile).parent_path();
        if (!folder.empty() && !std::filesystem::is_directory(folder, error))
            return "bad value '" + options.recordFile + "' for --record: no folder '" +
                   folder.string() + "'";
    }
    // Asks for a regular file, so a folder given to --replay is refused as well.
    if (!options.replayFile.empty() && !std::filesystem::is_regular_file(options.replayFile, error))
        return "bad value '" + options.replayFile + "' for --replay: no such file";
    return {};
}

std::string CommandLine::helpText() {
    std::ostringstream out;
    out << "Usage: tarmiva [options]\n"
           "Runs Tarmiva, the air-traffic puzzle game.\n\n"
           "Options:\n";
    // Pads the left column to 22 characters and adds one space. "--frames N" has 10 characters and
    // gets 12 of padding; a longer entry would still be parted from its text by that one space.
    auto line = [&out](const std::string& left, const std::string& text) {
        out << "  " << left;
        for (size_t pad = left.size(); pad < 22; ++pad) out << ' ';
        out << ' ' << text << '\n';
    };
    for (const OptionInfo& option : optionTable()) {
        std::string left = std::string("--") + option.name;
        if (option.argument) left += std::string(" ") + option.argument;
        line(left, std::string(option.help) + (option.active ? "" : " (not yet active)"));
    }
    // Added by hand because parse() handles these two outside the table.
    line("--version", "print the version and quit");
    line("--help", "print this help and quit");
    return out.str();
}

std::string CommandLine::versionText() {
#ifdef TARMIVA_VERSION
    // The macro has to expand to text, such as a quoted string, for this concatenation to compile.
    return std::string("tarmiva ") + TARMIVA_VERSION + "\n";
#else
    return "tarmiva\n";
#endif
}

bool CommandLine::isOptionActive(const std::string& name) {
    // Mirrors the special case in parse(): without it these two would look unknown, having no row
    // to find.
    if (name == "help" || name == "version") return true;
    const OptionInfo* option = findOption(name);
    return option && option->active;
}

}  // namespace orv
