// Runs of the real `tarmiva` executable for the end-to-end tests: a child process with the
// shipped assets, a data folder of its own and a fixed frame time; its exit status, stdout and
// stderr; the pilot's game lines read back from its stdout.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace playsupport {

struct ProcessRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline std::string scratch(const std::string& name) {
    const std::string dir = std::string(TARMIVA_TEST_TMP) + "/" + name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the game with `args` (and a fixed frame time unless `fixedDt` is false: a replay takes
// its own from its file); stdout and stderr are caught in files of `dir`.
inline ProcessRun play(const std::string& dir, const std::string& args, bool fixedDt = true) {
    const std::string out = dir + "/stdout.txt";
    const std::string err = dir + "/stderr.txt";
    const std::string command = std::string("'") + TARMIVA_EXE + "' --assets '" +
                                TARMIVA_ASSETS_DIR + "' --data-dir '" + dir + "/data' " +
                                (fixedDt ? "--fixed-dt 0.016666667 " : "") + args + " >'" + out +
                                "' 2>'" + err + "'";
    std::filesystem::create_directories(dir + "/data");
    ProcessRun run;
    const int status = std::system(command.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = readFile(out);
    run.err = readFile(err);
    return run;
}

struct GameLine {
    int level = 0;
    int difficulty = 0;
    std::string seed;
    long landed = 0;
    double time = 0.0;
    bool finished = true;
};

inline std::vector<GameLine> gameLines(const std::string& out) {
    static const std::regex line(
        R"(autoplay: level (\d+) difficulty (\d+) seed (\S+) landed (\d+) time ([0-9.]+)( \(unfinished\))?)");
    std::vector<GameLine> lines;
    for (std::sregex_iterator it(out.begin(), out.end(), line), end; it != end; ++it) {
        GameLine g;
        g.level = std::stoi((*it)[1]);
        g.difficulty = std::stoi((*it)[2]);
        g.seed = (*it)[3];
        g.landed = std::stol((*it)[4]);
        g.time = std::stod((*it)[5]);
        g.finished = !(*it)[6].matched;
        lines.push_back(g);
    }
    return lines;
}

// Sanitizer reports and crashes of the child land on stderr.
inline void expectCleanStderr(const ProcessRun& run) {
    EXPECT_EQ(run.err.find("ERROR: AddressSanitizer"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("ERROR: LeakSanitizer"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("runtime error:"), std::string::npos) << run.err;
}

}  // namespace playsupport
