// The command line of the `tarmiva` executable: the options, their parsing and the help text.
//
// Parsing never prints and never exits: it returns what to do (run, show help, show the
// version, or fail with one line of explanation), so main() decides and tests can check every
// case. Options take their value either as the next argument or after '=' ("--frames 30",
// "--frames=30").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orv {

class CommandLine {
public:
    /// Everything the command line can set. Absent options keep these defaults.
    struct Options {
        int windowWidth = 0;   ///< pixels; 0 = the engine's default window size
        int windowHeight = 0;  ///< pixels; 0 = the engine's default window size
        bool fullscreen = false;
        bool tablet = false;    ///< the host reports a tablet ("isTablet")
        bool headless = false;  ///< software backend, no window
        int frames = 0;         ///< frames to run before quitting; 0 = until the player quits
        float fixedDt =
            0.0f;  ///< seconds per frame; 0 = real time (windowed) or the default step (headless)
        std::string screenshot;  ///< PNG written at the end of the run; empty = none
        int level = 0;           ///< level to start directly; 0 = the normal start-up
        int difficulty =
            -1;  ///< traffic difficulty for --level (0 easy, 1 medium, 2 full); -1 = stored value
        bool autoplay = false;        ///< the built-in pilot plays
        int games = 0;                ///< with autoplay: games before the pilot quits; 0 = no end
        bool menuAfterGame = false;   ///< with autoplay: menu instead of replay after a game over
        bool watchAfterGame = false;  ///< with autoplay: the game watched again before the replay
        bool road = false;            ///< with autoplay: one game through every screen, then quit
        bool nullRenderer = false;    ///< nothing is drawn (no window, no pixels)
        std::string tourDir;          ///< folder for the screenshot tour; empty = no tour
        std::optional<uint32_t>
            seed;                   ///< seed of the engine's random sources; none = from the clock
        std::string assetsDir;      ///< asset root; empty = found next to the executable
        std::string dataDir;        ///< writable folder; empty = the platform's preference folder
        float cornerRadius = 0.0f;  ///< the host's "getDeviceScreenBorderRadio", pixels
        std::string recordFile;     ///< the run is recorded there; empty = not recorded
        std::string replayFile;     ///< the recorded run played again; empty = a normal run
    };

    enum class Action : uint8_t { Run, Help, Version, Error };

    struct Result {
        Action action = Action::Run;
        Options options;
        std::string error;  ///< one line (no trailing newline) when action is Error
    };

    /// Parses `args` (without the program name).
    [[nodiscard]] static Result parse(const std::vector<std::string>& args);
    /// Parses main()'s arguments (argv[0] is skipped).
    [[nodiscard]] static Result parse(int argc, const char* const* argv);

    /// Checks the paths of parsed options against the filesystem: --assets must be a folder and
    /// the folder of --screenshot must exist. Returns one line naming the problem, or an empty
    /// string when all is well.
    [[nodiscard]] static std::string checkPaths(const Options& options);

    /// The text of --help: one line per option.
    static std::string helpText();
    /// The text of --version.
    static std::string versionText();

    /// Whether an option (name without the leading dashes) already takes effect. Options whose
    /// features are not built yet are accepted and ignored; --help marks them "(not yet active)".
    /// False for unknown names.
    static bool isOptionActive(const std::string& name);
};

}  // namespace orv
