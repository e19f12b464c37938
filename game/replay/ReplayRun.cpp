/*
 * Records a run to a file, or plays a recorded one again and checks that it ends the same way. The
 * calls go in order: prepare settles the options before the game starts, start connects the input
 * once the application exists, and finish compares or closes the recording. `file` is the state
 * they share: when recording it is filled from the options and passed to the writer, when
 * replaying it is parsed and overrides the options. Either way the run gets a scratch data folder
 * that lives as long as this object.
 */
#include "replay/ReplayRun.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <system_error>

#include "engine/config.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/Application.h"
#include "replay/WorldHash.h"

namespace {

// Largest replay file read, bytes: far beyond an hour of input.
constexpr std::uintmax_t kMaxFileBytes = 256u * 1024u * 1024u;

// Written into recordings and demanded again by ReplayFile::parse, so both sides must take it from
// here.
std::string versionOfThisGame() {
#ifdef TARMIVA_VERSION
    return TARMIVA_VERSION;
#else
    return "unknown";
#endif
}

// A new empty folder for the run's settings and scores, or empty when none can be made.
std::string makeScratchFolder() {
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) return {};
    std::random_device device;
    for (int attempt = 0; attempt < 16; ++attempt) {
        const std::filesystem::path folder =
            base / ("tarmiva-run-" + std::to_string(device()) + std::to_string(device()));
        // create_directory returns false for a folder that already exists, so a name in use leads
        // to another attempt and not to a shared folder.
        if (std::filesystem::create_directory(folder, error)) return folder.string();
    }
    return {};
}

}  // namespace

ReplayRun::ReplayRun() = default;

// Removes the scratch folder with all its contents, so the object must outlive everything that
// uses dataDir. The error code form keeps a failed removal from throwing out of the destructor.
ReplayRun::~ReplayRun() {
    if (!scratch.empty()) {
        std::error_code error;
        std::filesystem::remove_all(scratch, error);
    }
}

// Returns an empty string on success, otherwise the message to show. It changes `options` in
// place, so it has to run before they are used.
std::string ReplayRun::prepare(orv::CommandLine::Options& options) {
    replaying = !options.replayFile.empty();
    recording = !options.recordFile.empty();
    if (!active()) return {};
    if (replaying) {
        path = options.replayFile;
        std::error_code error;
        // The size is checked before reading, so an oversized file is never loaded into memory.
        const std::uintmax_t size = std::filesystem::file_size(path, error);
        if (error) return "replay " + path + ": cannot be read";
        if (size > kMaxFileBytes) return "replay " + path + ": too large for a recording";
        std::string text;
        if (!engine::FileUtils::readFileAtPath(path, text))
            return "replay " + path + ": cannot be read";
        ReplayRead read = ReplayFile::parse(text, versionOfThisGame());
        if (!read.ok) return "replay " + path + ": " + read.error;
        file = std::move(read.file);
        options.seed = file.seed;
        options.level = file.level;
        options.difficulty = file.difficulty;
        options.windowWidth = file.windowWidth;
        options.windowHeight = file.windowHeight;
        options.fixedDt = file.fixedDt;
        options.tablet = file.tablet;
        options.cornerRadius = file.cornerRadius;
        // The loop stops after the recorded frames; a recording of no frames stops at once.
        options.frames = static_cast<int>(std::max<std::int64_t>(file.endFrame, 1));
        // The device language the recording saw (the language code is read from LC_ALL first).
        setenv("LC_ALL", file.language.c_str(), 1);
    } else {
        path = options.recordFile;
        // Tests whether a seed was given, not its value, so a given 0 is kept. A drawn seed is
        // stored in the options and then in the file, which lets the replay repeat it.
        if (!options.seed) options.seed = std::random_device()();
        if (options.fixedDt <= 0.0f) options.fixedDt = DEFAULT_FIXED_DT;
        if (options.windowWidth <= 0) {
            options.windowWidth = engine::config::kDefaultWindowWidth;
            options.windowHeight = engine::config::kDefaultWindowHeight;
        }
        // Copied after the defaults are filled in, so the header holds the values the run uses and
        // not the gaps in the command line.
        file.version = versionOfThisGame();
        file.seed = *options.seed;
        file.level = options.level;
        file.difficulty = options.difficulty;
        file.windowWidth = options.windowWidth;
        file.windowHeight = options.windowHeight;
        file.fixedDt = options.fixedDt;
        file.tablet = options.tablet;
        file.cornerRadius = options.cornerRadius;
        file.language = engine::Application::getCurrentLanguageCode();
        file.autoplay = options.autoplay;
    }
    scratch = makeScratchFolder();
    if (scratch.empty()) return "no scratch folder for the run's settings could be made";
    options.dataDir = scratch;
    return {};
}

bool ReplayRun::start(std::string& error) {
    engine::Application* app = engine::Application::getInstance();
    if (replaying) {
        app->setInputScript(file.events);
        return true;
    }
    if (!recording) return true;
    // Opened before the recorder is added, so no event can reach a writer without a file.
    if (!writer.open(path, file, error)) return false;
    // The callback holds `this`, so the object must stay where it is until finish removes the
    // recorder.
    recorderId =
        app->addInputRecorder([this](const engine::InputEvent& event) { writer.add(event); });
    return true;
}

int ReplayRun::finish(std::int64_t frames) {
    if (!active()) return 0;
    engine::Application* app = engine::Application::getInstance();
    if (recorderId != 0) app->removeInputRecorder(recorderId);
    // 0 stands for no recorder, so a second call does not remove it again.
    recorderId = 0;
    app->clearInputScript();
    const std::string line = WorldHash::finalLine(frames);
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    if (recording) {
        if (!writer.finish(frames, line)) {
            std::fprintf(stderr, "tarmiva: record %s: the recording could not be written\n",
                         path.c_str());
            return 1;
        }
        return 0;
    }
    // The whole line must match, character for character. A difference gives exit code 1, as does
    // a recording that could not be written.
    if (line != file.finalLine) {
        std::fprintf(stderr,
                     "tarmiva: replay %s: the run ended with '%s', the recording with '%s'\n",
                     path.c_str(), line.c_str(), file.finalLine.c_str());
        return 1;
    }
    return 0;
}
