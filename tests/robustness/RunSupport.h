// Runs the real game executable over a scratch copy of the assets with one file broken, and
// edits that copy: the shared part of the robustness tests.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/ImageFile.h"

namespace robust {

namespace fs = std::filesystem;

// What one run of the executable did.
struct RunResult {
    bool exited = false;  // ended by itself (no signal, no time-out)
    int status = -1;      // its exit status when it did
    bool timedOut = false;
    std::string err;  // everything it wrote on stderr
};

inline std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A fresh folder named after the running test (and `tag`), holding "assets" (a copy of the
// shipped assets) and an empty "data" folder.
inline fs::path scratchCopy(const std::string& tag, bool copyAssets = true) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    fs::path dir = fs::path(TARMIVA_TEST_TMP) /
                   (std::string(test->test_suite_name()) + "." + test->name() + "." + tag);
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    if (copyAssets) fs::copy(TARMIVA_ASSETS_DIR, dir / "assets", fs::copy_options::recursive);
    return dir;
}

// Runs the game (`executable`, by default the one built) with `args`, preceded in its shell by
// `shellPrefix` (limits, environment, folder), stopped after `seconds`. Stderr comes back
// through a pipe, so a file size limit on the game does not cut it.
inline RunResult runGame(const fs::path& dir, const std::string& args,
                         const std::string& shellPrefix = "", int seconds = 240,
                         const std::string& executable = TARMIVA_EXECUTABLE) {
    (void)dir;
    const std::string command = shellPrefix + " exec timeout -s KILL " + std::to_string(seconds) +
                                " " + executable + " " + args + " 2>&1 >/dev/null";
    RunResult result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        result.err.append(buffer, n);
    const int raw = ::pclose(pipe);
    if (raw != -1 && WIFEXITED(raw)) {
        result.status = WEXITSTATUS(raw);
        // timeout's status for a killed child, and the shell's for a signalled one
        result.timedOut = result.status == 137 || result.status == 124;
        result.exited = !result.timedOut && result.status < 128;
    }
    return result;
}

// Replaces the first `what` in the file by `with`; fails the test when `what` is not there.
inline void replaceIn(const fs::path& file, const std::string& what, const std::string& with) {
    std::string text = readFile(file);
    const std::size_t at = text.find(what);
    ASSERT_NE(at, std::string::npos) << file << " has no " << what;
    text.replace(at, what.size(), with);
    writeFile(file, text);
}

// Replaces everything from the first `from` up to (not including) the next `to` by `with`.
inline void replaceSpan(const fs::path& file, const std::string& from, const std::string& to,
                        const std::string& with) {
    std::string text = readFile(file);
    const std::size_t start = text.find(from);
    ASSERT_NE(start, std::string::npos) << file << " has no " << from;
    const std::size_t end = text.find(to, start + from.size());
    ASSERT_NE(end, std::string::npos) << file << " has no " << to << " after " << from;
    text.replace(start, end - start, with);
    writeFile(file, text);
}

// Some bytes that are no property list, the same on every run.
inline std::string randomBytes(std::size_t count, unsigned seed) {
    std::string bytes(count, '\0');
    for (char& c : bytes) {
        seed = seed * 1103515245u + 12345u;
        c = static_cast<char>(seed >> 16);
    }
    return bytes;
}

inline int countOf(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + what.size()))
        ++n;
    return n;
}

// A box of a picture as fractions of its width and height, from its top-left corner.
struct Box {
    float left, top, right, bottom;
};

// How many pixels of `box` in the PNG at `path` pass `test(r, g, b)`, and how many the box
// holds; {-1, 0} when the picture cannot be read.
inline std::pair<int, int> countPixels(const fs::path& path, Box box,
                                       const std::function<bool(int r, int g, int b)>& test) {
    engine::ImagePixels image;
    if (!engine::readImageFile(path.string(), image)) return {-1, 0};
    int passed = 0, total = 0;
    for (int y = static_cast<int>(image.height * box.top);
         y < static_cast<int>(image.height * box.bottom); ++y) {
        const uint8_t* row = image.rgba.data() + static_cast<size_t>(y) * image.width * 4;
        for (int x = static_cast<int>(image.width * box.left);
             x < static_cast<int>(image.width * box.right); ++x) {
            ++total;
            if (test(row[4 * x], row[4 * x + 1], row[4 * x + 2])) ++passed;
        }
    }
    return {passed, total};
}

}  // namespace robust
