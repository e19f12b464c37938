/*
 * Runs tables of command lines through the parser and compares the action, the options and the
 * error text. parse turns a list of arguments into a result and reports trouble as an Error action
 * with a one-line message. Whether paths exist is a separate step, checkPaths, which takes the
 * options and returns an empty string when all is well. The last test ties the help text to the
 * list of options, so a new option needs a line there and a name in the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/CommandLine.h"

using orv::CommandLine;

namespace {

// One accepted command line. The arguments leave out the program name, so an empty list means a
// start without options. The check is a plain function pointer, so the lambdas in the table cannot
// capture anything.
struct GoodCase {
    std::vector<std::string> args;
    CommandLine::Action action;
    // Checks the parsed options.
    void (*check)(const CommandLine::Options&);
};

TEST(CommandLine, GoodCommandLines) {
    const std::vector<GoodCase> cases = {
        {{},
         CommandLine::Action::Run,
         [](const CommandLine::Options& o) {
             // These are the values of options that were not given. Difficulty uses -1 because 0
             // is a valid choice, and the seed is an optional, so no number has to stand for
             // "absent".
             EXPECT_EQ(o.windowWidth, 0);
             EXPECT_FALSE(o.headless);
             EXPECT_EQ(o.frames, 0);
             EXPECT_FALSE(o.seed.has_value());
             EXPECT_EQ(o.difficulty, -1);
         }},
        {{"--headless", "--frames", "30", "--screenshot", "out.png"},
         CommandLine::Action::Run,
         [](const CommandLine::Options& o) {
             EXPECT_TRUE(o.headless);
             EXPECT_EQ(o.frames, 30);
             EXPECT_EQ(o.screenshot, "out.png");
         }},
        {{"--window", "800x600", "--fullscreen", "--tablet"},
         CommandLine::Action::Run,
         [](const CommandLine::Options& o) {
             EXPECT_EQ(o.windowWidth, 800);
             EXPECT_EQ(o.windowHeight, 600);
             EXPECT_TRUE(o.fullscreen);
             EXPECT_TRUE(o.tablet);
         }},
        {{"--window=1x16384", "--frames=1", "--fixed-dt=0.5"},
         CommandLine::Action::Run,
         [](const CommandLine::Options& o) {
             // The name=value form gives the same result as two separate arguments. 1 and 16384
             // are accepted as sizes, while 0 and 20000 are refused in the table of bad lines.
             EXPECT_EQ(o.windowWidth, 1);
             EXPECT_EQ(o.windowHeight, 16384);
             EXPECT_EQ(o.frames, 1);
             EXPECT_FLOAT_EQ(o.fixedDt, 0.5f);
         }},
        {{"--level", "3", "--difficulty", "0", "--autoplay", "--seed", "4294967295"},
         CommandLine::Action::Run,
         [](const CommandLine::Options& o) {
             EXPECT_EQ(o.level, 3);
             EXPECT_EQ(o.difficulty, 0);
             EXPECT_TRUE(o.autoplay);
             ASSERT_TRUE(o.seed.has_value());
             // The largest 32-bit unsigned value; 4294967296, one more, is refused below.
             EXPECT_EQ(*o.seed, 4294967295u);
         }},
        {{"--assets", "/a b/c", "--data-dir", "d", "--corner-radius", "0"},
         CommandLine::Action::Run,
         [](const CommandLine::Options& o) {
             // The space stays in the path, as each argument arrives whole and is not split again.
             EXPECT_EQ(o.assetsDir, "/a b/c");
             EXPECT_EQ(o.dataDir, "d");
             EXPECT_FLOAT_EQ(o.cornerRadius, 0.0f);
         }},
        // A later value of the same option wins.
        {{"--frames", "5", "--frames", "7", "--corner-radius", "12.5"},
         CommandLine::Action::Run,
         [](const CommandLine::Options& o) {
             EXPECT_EQ(o.frames, 7);
             EXPECT_FLOAT_EQ(o.cornerRadius, 12.5f);
         }},
        {{"--version"}, CommandLine::Action::Version, [](const CommandLine::Options&) {}},
        // --help wins over --version and over the other options, wherever it stands.
        {{"--frames", "3", "--version", "--help"},
         CommandLine::Action::Help,
         [](const CommandLine::Options&) {}},
    };
    for (const GoodCase& c : cases) {
        std::string joined;
        for (const std::string& a : c.args) joined += a + " ";
        // Names the command line in each failure message, including those raised inside the check
        // function.
        SCOPED_TRACE(joined);
        CommandLine::Result r = CommandLine::parse(c.args);
        // The parser's message is printed on a mismatch, which tells why a good line was refused.
        EXPECT_EQ(r.action, c.action) << r.error;
        EXPECT_TRUE(r.error.empty());
        c.check(r.options);
    }
}

// One refused command line, with the text its message must contain.
struct BadCase {
    std::vector<std::string> args;
    std::string expected;  // a part of the one-line message
};

TEST(CommandLine, BadCommandLinesGiveOneClearLine) {
    // The rows separate several kinds of error. An unknown name after two dashes is an unknown
    // option, but a single dash, a bare word or "--" alone is an unexpected argument. "--frames"
    // at the end lacks a value, while "--frames=" has an empty one, which is a bad value. "-3" is
    // taken as the value of --frames and then refused, not read as another option. Numbers must be
    // used up to the last character, so "30x" fails.
    const std::vector<BadCase> cases = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"-h"}, "unexpected argument '-h'"},
        {{"level1"}, "unexpected argument 'level1'"},
        {{"--"}, "unexpected argument '--'"},
        {{"--frames"}, "option --frames needs a value N"},
        {{"--frames", "0"}, "bad value '0' for --frames"},
        {{"--frames", "-3"}, "bad value '-3' for --frames"},
        {{"--frames", "30x"}, "bad value '30x' for --frames"},
        {{"--frames", "99999999999"}, "bad value '99999999999' for --frames"},
        {{"--frames="}, "bad value '' for --frames"},
        {{"--window", "800"}, "bad value '800' for --window"},
        {{"--window", "800x"}, "bad value '800x' for --window"},
        {{"--window", "x600"}, "bad value 'x600' for --window"},
        {{"--window", "0x600"}, "bad value '0x600' for --window"},
        {{"--window", "800x600x2"}, "bad value '800x600x2' for --window"},
        {{"--window", "20000x600"}, "bad value '20000x600' for --window"},
        {{"--fixed-dt", "0"}, "bad value '0' for --fixed-dt"},
        {{"--fixed-dt", "nan"}, "bad value 'nan' for --fixed-dt"},
        {{"--fixed-dt", "2"}, "bad value '2' for --fixed-dt"},
        {{"--fixed-dt", "abc"}, "bad value 'abc' for --fixed-dt"},
        {{"--difficulty", "3"}, "bad value '3' for --difficulty"},
        {{"--level", "0"}, "bad value '0' for --level"},
        {{"--seed", "-1"}, "bad value '-1' for --seed"},
        {{"--seed", "4294967296"}, "bad value '4294967296' for --seed"},
        {{"--corner-radius", "-1"}, "bad value '-1' for --corner-radius"},
        {{"--corner-radius", "inf"}, "bad value 'inf' for --corner-radius"},
        {{"--screenshot", ""}, "bad value '' for --screenshot"},
        {{"--headless=yes"}, "option --headless takes no value"},
        {{"--help=1"}, "option --help takes no value"},
        // An error anywhere fails the whole line, even beside --help.
        {{"--help", "--bogus"}, "unknown option '--bogus'"},
    };
    for (const BadCase& c : cases) {
        std::string joined;
        // Brackets make an empty argument visible: an empty screenshot name shows as
        // [--screenshot][].
        for (const std::string& a : c.args) joined += "[" + a + "]";
        SCOPED_TRACE(joined);
        CommandLine::Result r = CommandLine::parse(c.args);
        EXPECT_EQ(r.action, CommandLine::Action::Error);
        // Only a part is compared, so the message may go on to say which values are allowed.
        EXPECT_NE(r.error.find(c.expected), std::string::npos) << r.error;
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << "one line only";
    }
}

TEST(CommandLine, PathsAreCheckedAgainstTheFilesystem) {
    // Paths to try; an empty one stands for an option that was not given and is not checked.
    struct Case {
        std::string assets, screenshot;
        std::string expected;  // a part of the message; empty when the paths are fine
    };
    // The fixtures folder serves as a folder that surely exists, for paths that must pass and for
    // ones that must fail just below it.
    const std::string here = TARMIVA_FIXTURES_DIR;
    // The assets path must be an existing folder, so a file there is refused too. The screenshot
    // need not exist yet, but its folder must: "out.png" names no folder and passes, and a path
    // that is itself a folder is refused.
    const std::vector<Case> cases = {
        {"", "", ""},
        {here, "out.png", ""},
        {"", here + "/shot.png", ""},
        {here + "/no-such-folder", "",
         "bad value '" + here + "/no-such-folder' for --assets: no such folder"},
        {here + "/game/frame/2.0/sheets/probe.png", "", "for --assets: no such folder"},  // a file
        {"", "/no/such/folder/shot.png", "for --screenshot: no folder '/no/such/folder'"},
        {"", here, "for --screenshot: it is a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.assets + " | " + c.screenshot);
        CommandLine::Options options;
        options.assetsDir = c.assets;
        options.screenshot = c.screenshot;
        std::string problem = CommandLine::checkPaths(options);
        // Needs its own branch: a search for an empty text succeeds in any string, so it would
        // hide an unwanted message.
        if (c.expected.empty())
            EXPECT_EQ(problem, "");
        else
            EXPECT_NE(problem.find(c.expected), std::string::npos) << problem;
    }
}

TEST(CommandLine, HelpHasOneLinePerOptionAndMarksInactiveOnes) {
    const std::string help = CommandLine::helpText();
    const std::vector<std::string> names = {"window",     "fullscreen",    "tablet",     "headless",
                                            "frames",     "fixed-dt",      "screenshot", "level",
                                            "difficulty", "autoplay",      "seed",       "assets",
                                            "data-dir",   "corner-radius", "version",    "help"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // The character after the name keeps a short name from matching the start of a longer one.
        // An option is followed by a space, or by a line end when nothing else stands on its line.
        size_t at = help.find("  --" + name + " ");
        if (at == std::string::npos) at = help.find("  --" + name + "\n");
        ASSERT_NE(at, std::string::npos);
        // Cuts out the option's line alone, so that a marker on a neighbouring line is not
        // counted. On a last line without a line end, substr stops at the end of the text.
        std::string line = help.substr(at, help.find('\n', at) - at);
        // Compares both ways: an inactive option must carry the marker and an active one must not.
        EXPECT_EQ(line.find("(not yet active)") != std::string::npos,
                  !CommandLine::isOptionActive(name))
            << line;
    }
    // An unknown name gives false, the same answer as a known but inactive option.
    EXPECT_FALSE(CommandLine::isOptionActive("bogus"));
}

}  // namespace
