// Broken levels, traffic files, sheets and textures: for each case a scratch copy of the
// assets gets one fault, then the real game starts the first level on it and runs 100 frames
// of a quarter second (25 s of play, past the first arrivals and departures). Every case
// must end by itself with status 0 — no crash, no sanitizer report, no hang — and its stderr
// must name the broken file (or the frame, texture or path that is missing). A level that
// cannot be built is refused with one line and the start page comes instead (checked on the
// last frame's screenshot); every other fault plays on.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "RunSupport.h"

namespace {

using namespace robust;

const std::string LEVEL = "2.0/levels/classic/level-01/level.xml";
const std::string TRAFFIC = "2.0/levels/classic/level-01/incomings.xml";
const std::string FRIENDLY = "2.0/levels/classic/level-05/friendly-incomings.xml";

enum class Outcome { Refused, PlaysOn };

struct Case {
    const char* name;
    std::function<void(const fs::path& assets)> breakIt;
    Outcome outcome;
    // Text stderr must hold (a file, frame or key name); empty: nothing is required.
    std::string named;
    // Frames of a quarter second to play (the first arrivals come within 25 s).
    int frames = 100;
    // Texts stderr must hold exactly once: a fault said when the file is read, never again
    // while the game plays.
    std::vector<std::string> once = {};
    // The level played.
    int level = 1;
};

auto replace(const std::string& file, const std::string& what, const std::string& with) {
    return [=](const fs::path& assets) { replaceIn(assets / file, what, with); };
}
auto span(const std::string& file, const std::string& from, const std::string& to,
          const std::string& with) {
    return [=](const fs::path& assets) { replaceSpan(assets / file, from, to, with); };
}
auto removeFile(const std::string& file) {
    return [=](const fs::path& assets) { fs::remove(assets / file); };
}
auto overwrite(const std::string& file, const std::string& bytes) {
    return [=](const fs::path& assets) { writeFile(assets / file, bytes); };
}

const std::string AIRPORTS_START = "<key>airports</key>";
const std::string AIRPORTS_END = "<key>objects-top</key>";
const std::string SPEED = "<key>levelSpeedFaktor</key>\n\t<real>1.0</real>";
const std::string ARRIVAL_MODELS =
    "airliner-medium,airliner-small,prop-light,heli-light,airliner-jumbo,jet-fast,heli-heavy,"
    "airliner-medium";
const std::string ARRIVAL_RUNWAYS = "1,2,2,3,1,2,3,2";
// What the traffic file says about itself starts with its name.
const std::string SAYS = "level-01/incomings.xml: ";
const std::string FIRST_DEPARTURE = "<string>airliner-medium</string>\n\t\t\t\t<key>runwayId";

std::vector<Case> cases() {
    const Outcome R = Outcome::Refused;
    const Outcome P = Outcome::PlaysOn;
    return {
        // The level file itself.
        {"LevelDeleted", removeFile(LEVEL), R, "level-01/level.xml"},
        {"LevelEmpty", overwrite(LEVEL, ""), R, "level-01/level.xml"},
        {"LevelRandomBytes", overwrite(LEVEL, randomBytes(3000, 7)), R, "level-01/level.xml"},
        {"LevelTopIsArray",
         overwrite(LEVEL, "<?xml version=\"1.0\"?><plist version=\"1.0\"><array/></plist>"), R,
         "level-01/level.xml"},
        {"LevelWithoutAirports", span(LEVEL, AIRPORTS_START, AIRPORTS_END, ""), R, "\"airports\""},
        {"LevelAirportsAString",
         span(LEVEL, AIRPORTS_START, AIRPORTS_END, AIRPORTS_START + "<string>x</string>"), R,
         "\"airports\""},
        {"LevelAirportsEmpty",
         span(LEVEL, AIRPORTS_START, AIRPORTS_END, AIRPORTS_START + "<array/>"), R, "\"airports\""},
        {"LevelWithoutSpeed", replace(LEVEL, SPEED, ""), R, "\"levelSpeedFaktor\""},
        // Numbers that are no numbers, NaN, infinities and huge values.
        {"SpeedGarbage", replace(LEVEL, SPEED, "<key>levelSpeedFaktor</key><real>fast</real>"), P,
         "level-01/level.xml"},
        {"SpeedNaN", replace(LEVEL, SPEED, "<key>levelSpeedFaktor</key><real>nan</real>"), P,
         "level-01/level.xml"},
        {"SpeedOverflows", replace(LEVEL, SPEED, "<key>levelSpeedFaktor</key><real>1e999</real>"),
         P, "level-01/level.xml"},
        {"SpeedHuge", replace(LEVEL, SPEED, "<key>levelSpeedFaktor</key><real>1e30</real>"), P, ""},
        {"SpeedNegative", replace(LEVEL, SPEED, "<key>levelSpeedFaktor</key><real>-5</real>"), P,
         ""},
        {"OffsetHugeInteger",
         replace(LEVEL, "<integer>-470</integer>", "<integer>99999999999999999999999</integer>"), P,
         ""},
        {"ScaleInfinite", replace(LEVEL, "<real>1.1</real>", "<real>inf</real>"), P,
         "level-01/level.xml"},
        {"RunwayPosGarbage", replace(LEVEL, "165,-80,32", "a,b"), P, "\"pos\""},
        {"RunwayPosNaN", replace(LEVEL, "165,-80,32", "nan,nan,nan"), P, ""},
        {"RunwayIdAString",
         replace(LEVEL, "<integer>3</integer>\n\t\t\t\t\t<key>color",
                 "<string>three</string><key>color"),
         P, ""},
        {"RunwaysEmpty",
         span(LEVEL, "<key>runways</key>", "\n\t\t</dict>\n\t</array>",
              "<key>runways</key><array/>"),
         P, ""},
        {"ObjectsADict",
         span(LEVEL, "<key>objects</key>", AIRPORTS_START, "<key>objects</key><dict/>"), P, ""},
        {"LowOnFuelGarbage",
         replace(LEVEL, "4,6,9", "x,,nan,-1,99999999999"),
         P,
         "",
         100,
         {"level-01/level.xml: \"lowOnFuel\" holds \"x\" where a count of arrivals belongs; read "
          "as 0 (and 2 more like it)"}},
        {"LandingLabelsEmpty",
         replace(LEVEL, "NICE!,SMOOTH!,GREAT LANDING!,TOUCHDOWN!,WELL DONE!,PERFECT!", ""), P, ""},
        // Pictures: frames, textures and sheets that are not there, paths out of the assets.
        {"DecorationFrameMissing", replace(LEVEL, "deco/house.png", "deco/nothing.png"), P,
         "deco/nothing.png"},
        {"AirportFrameMissing", replace(LEVEL, "level-01/airport.png", "level-01/none.png"), P,
         "level-01/none.png"},
        {"BackgroundMissing", replace(LEVEL, "textures/bg-meadow.png", "textures/none.png"), P,
         "textures/none.png"},
        {"BackgroundEscapesAssets",
         replace(LEVEL, "textures/bg-meadow.png", "../../../../../../etc/passwd"), P,
         "may not leave the asset folder"},
        {"BackgroundAbsolute", replace(LEVEL, "textures/bg-meadow.png", "/etc/passwd"), P,
         "/etc/passwd"},
        {"FrameEscapesAssets", replace(LEVEL, "deco/house.png", "../../../etc/passwd"), P,
         "../../../etc/passwd"},
        {"BackgroundNotAnImage",
         overwrite("2.0/textures/bg-meadow.png", "\x89PNG\r\n\x1a\nnot really"), P,
         "bg-meadow.png"},
        {"LevelSheetMissing", removeFile("2.0/levels/classic/level-01.plist"), P, "level-01.plist"},
        {"LevelSheetTextureMissing", removeFile("2.0/levels/classic/level-01.png"), P,
         "level-01.png"},
        {"SpritesSheetMissing", removeFile("2.0/sprites.plist"), P, "sprites.plist"},
        {"SpritesTextureMissing", removeFile("2.0/sprites.png"), P, "sprites.png"},
        {"SpritesTextureGarbage", overwrite("2.0/sprites.png", randomBytes(5000, 3)), P,
         "sprites.png"},
        {"SpritesSheetRandomBytes", overwrite("2.0/sprites.plist", randomBytes(4000, 5)), P,
         "sprites.plist"},
        // The traffic file. Faults that leave something to play are said once, at load, and
        // the game plays on as the file reads (at the stored difficulty 1: the "Med" lists).
        // A file that gives no arrivals at all refuses the level, like a broken level file.
        {"TrafficDeleted", removeFile(TRAFFIC), R, "incomings.xml"},
        {"TrafficRandomBytes", overwrite(TRAFFIC, randomBytes(2000, 11)), R, "incomings.xml"},
        {"TrafficModelsEmpty", replace(TRAFFIC, ARRIVAL_MODELS, ""), R, "incomings.xml"},
        {"TrafficPlanesAnArray",
         replace(TRAFFIC, "<string>" + ARRIVAL_MODELS + "</string>", "<array/>"),
         R,
         "",
         100,
         {SAYS + "\"planes\" is an array, not a string of model ids"}},
        {"TrafficUnknownModels",
         replace(TRAFFIC, ARRIVAL_MODELS,
                 "nonesuch,nonesuch,nonesuch,nonesuch,nonesuch,nonesuch,nonesuch,nonesuch"),
         R,
         "",
         400,
         {SAYS + "\"planes\" names model \"nonesuch\", which planes/aldane.xml has not",
          SAYS + "no entry point names a model that planes/aldane.xml has; no arrivals"}},
        {"TrafficRunwaysGarbage",
         replace(TRAFFIC, ARRIVAL_RUNWAYS, "a,b,,nan"),
         P,
         "",
         100,
         {SAYS +
              "\"runways\" holds \"a\" where a runway id belongs; read as 0 (and 3 more like it)",
          SAYS + "an entry point names model index 7, but \"planes\" has 8 and \"runways\" 4; "
                 "skipped (and 23 more like it)"}},
        {"TrafficRunwaysNoRunwayHas",
         replace(TRAFFIC, ARRIVAL_RUNWAYS, "9,9,9,9,9,9,9,9"),
         P,
         "",
         100,
         {SAYS + "\"runways\" sends arrivals to runway 9, which no runway of the level has"}},
        {"TrafficPositionsEmpty",
         span(TRAFFIC, "<key>incomingPositions</key>", "<key>exceptions</key>",
              "<key>incomingPositions</key><array/>"),
         R, "\"incomingPositions\""},
        {"TrafficPositionsADict",
         span(TRAFFIC, "<key>incomingPositions</key>", "<key>exceptions</key>",
              "<key>incomingPositions</key><dict/>"),
         R,
         "",
         100,
         {SAYS + "\"incomingPositions\" is a dictionary, not an array of entry points"}},
        {"TrafficPositionGarbage",
         replace(TRAFFIC, "T,0,0.2", "Q,zz,nan"),
         P,
         "",
         100,
         {SAYS + "entry point \"Q,zz,nan\" has \"Q\" where an edge word"}},
        {"TrafficPositionIndexText",
         replace(TRAFFIC, "<string>B,1,0.3</string>", "<string>B,one,0.3</string>"),
         P,
         "",
         100,
         {SAYS + "entry point \"B,one,0.3\" has \"one\" where a model index belongs"}},
        {"TrafficPositionsOfWrongTypes",
         [](const fs::path& assets) {
             replaceIn(assets / TRAFFIC, "<string>T,0,0.7</string>", "<integer>7</integer>");
             replaceIn(assets / TRAFFIC, "<string>B,0,0.55</string>", "<dict/>");
         },
         P,
         "",
         100,
         {"needs edge, model index and position; skipped (and 1 more like it)"}},
        {"TrafficPositionHuge", replace(TRAFFIC, "T,0,0.2", "T,999999999,1e300"), P, "999999999"},
        {"TrafficSequenceGarbage",
         replace(TRAFFIC, "11,8,3,40,1", "nan,-1,x,0,0"),
         P,
         "",
         100,
         {SAYS +
          "\"incomingSequencesMed\" line \"nan,-1,x,0,0\" has \"nan\" where a number belongs"}},
        {"TrafficSequenceNotAString",
         replace(TRAFFIC, "<string>9,7,4,30,1</string>", "<dict/>"),
         P,
         "",
         100,
         {SAYS + "\"incomingSequencesMed\" line \"\" needs interval"}},
        {"TrafficSequencesEmpty",
         span(TRAFFIC, "<key>incomingSequences</key>", "<key>incomingSequencesMed</key>",
              "<key>incomingSequences</key><array/>"),
         P, ""},
        {"TrafficTimeOutsAString",
         span(TRAFFIC, "<key>incoming-time-outs</key>", "<key>incomingSequences</key>",
              "<key>incoming-time-outs</key><string>x</string>"),
         P,
         "",
         100,
         {SAYS + "\"incoming-time-outs\" is a string, not an array"}},
        {"TrafficTimeOutGarbage",
         replace(TRAFFIC, "<integer>25</integer>", "<string>soon</string>"),
         P,
         "",
         100,
         {SAYS + "\"incoming-time-outs\" holds a string \"soon\" where a number belongs"}},
        {"TrafficTimeOutsOdd",
         replace(TRAFFIC, "<integer>5</integer>\n\t\t<integer>20</integer>",
                 "<integer>5</integer>"),
         P,
         "",
         100,
         {SAYS + "\"incoming-time-outs\" holds 5 numbers, not pairs"}},
        {"SubstitutionTargetText",
         replace(TRAFFIC, "<key>to</key>\n\t\t\t<integer>5</integer>",
                 "<key>to</key>\n\t\t\t<string>five</string>"),
         P,
         "",
         100,
         {SAYS + "a substitution: \"to\" is a string \"five\", not a number; read as 0"}},
        {"DepartureUnknownModel",
         replace(TRAFFIC, FIRST_DEPARTURE, "<string>nonesuch</string>\n\t\t\t\t<key>runwayId"),
         P,
         "",
         200,
         {SAYS + "take-off plane \"nonesuch\" is no model of planes/aldane.xml",
          "no aircraft model \"nonesuch\""}},
        {"DepartureRunwayNoRunwayHas",
         replace(TRAFFIC, "<key>runways</key>\n\t\t\t\t<string>1</string>",
                 "<key>runways</key>\n\t\t\t\t<string>77</string>"),
         P,
         "",
         100,
         {SAYS + "\"runways-frecuency\" asks for departures from runway 77, which no runway of the "
                 "level has"}},
        {"DepartureDestinationNoRunwayHas",
         replace(TRAFFIC, "<key>destinationRunwayId</key>\n\t\t\t\t<integer>2</integer>",
                 "<key>destinationRunwayId</key>\n\t\t\t\t<integer>44</integer>"),
         P,
         "",
         100,
         {SAYS + "a take-off plane must land on runway 44, which no runway of the level has"}},
        {"DepartureTimesNaN",
         replace(TRAFFIC, "18,22,26", "nan,inf,-1"),
         P,
         "",
         100,
         {SAYS + "take-off \"timeMed\" holds \"nan\" where a number of seconds belongs"}},
        {"DepartureGroupShareText",
         replace(TRAFFIC, "<key>probability</key>\n\t\t\t\t<real>2.0</real>",
                 "<key>probability</key>\n\t\t\t\t<string>often</string>"),
         P,
         "",
         100,
         {SAYS +
          "a \"runways-frecuency\" entry: \"probability\" is a string \"often\", not a number"}},
        {"DepartureProbabilityNaN", replace(TRAFFIC, "<real>2.0</real>", "<real>nan</real>"), P,
         "incomings.xml"},
        {"TakeOffAString",
         span(TRAFFIC, "<key>take-off</key>", "\n</dict>\n</plist>",
              "<key>take-off</key><string>x</string>"),
         P,
         "",
         100,
         {SAYS + "\"take-off\" is a string, not a dictionary; no departures"}},
        // The friendly traffic of level 5.
        {"FriendlyTurnsGarbage",
         replace(FRIENDLY, "<string>6,9</string>", "<string>six,9</string>"),
         P,
         "",
         100,
         {"level-05/friendly-incomings.xml: \"friendly-each-planes\" holds \"six\" where a count "
          "of arrivals belongs"},
         5},
        {"FriendlyPathGarbage",
         replace(FRIENDLY, "L,0,0,420,300", "L,0,zero,420,300"),
         P,
         "",
         100,
         {"level-05/friendly-incomings.xml: flight line \"L,0,zero,420,300,440,660,420,960,400,3\" "
          "holds \"zero\""},
         5},
        {"FriendlyMaxText",
         replace(FRIENDLY, "<integer>1</integer>", "<string>one</string>"),
         P,
         "",
         100,
         {"level-05/friendly-incomings.xml: \"max-friendlies\" is a string \"one\", not "
          "a number"},
         5},
        // The aircraft catalogue.
        {"CatalogueRandomBytes", overwrite("2.0/planes/aldane.xml", randomBytes(2000, 13)), P,
         "aldane.xml"},
        {"CatalogueDeleted", removeFile("2.0/planes/aldane.xml"), P, "aldane.xml"},
    };
}

// Whether the screenshot at `path` shows the start page: its yellow title over the blue water
// in the middle of the top quarter. An empty scene (water alone) and a level (a green field)
// have neither.
::testing::AssertionResult showsStartPage(const fs::path& path) {
    const Box underTitle{0.3f, 0.1f, 0.7f, 0.25f};
    const auto [yellow, total] = countPixels(
        path, underTitle, [](int r, int g, int b) { return r > 200 && g > 160 && b < 110; });
    const auto [blue, all] = countPixels(
        path, underTitle, [](int r, int g, int b) { return b > 180 && r < 120 && b > g; });
    (void)all;
    if (yellow < 0) return ::testing::AssertionFailure() << "no screenshot " << path;
    // The title covers about a fifth of this box and the water most of the rest.
    if (yellow * 10 > total && blue * 3 > total) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << path << " shows no start page: " << yellow << " yellow and " << blue << " blue of "
           << total << " pixels under the title";
}

// Test names are the case names; the case itself prints as its name too.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class BrokenContent : public ::testing::TestWithParam<Case> {};

TEST_P(BrokenContent, RefusesOrPlaysOnAndNamesTheFault) {
    const Case& c = GetParam();
    const fs::path dir = scratchCopy("run");
    c.breakIt(dir / "assets");
    if (::testing::Test::HasFatalFailure()) return;
    const fs::path shot = dir / "last-frame.png";
    const RunResult run =
        runGame(dir, "--headless --level " + std::to_string(c.level) + " --frames " +
                         std::to_string(c.frames) + " --fixed-dt 0.25 --seed 3 --assets " +
                         (dir / "assets").string() + " --data-dir " + (dir / "data").string() +
                         " --screenshot " + shot.string());
    EXPECT_FALSE(run.timedOut) << c.name;
    ASSERT_TRUE(run.exited) << c.name << " did not end by itself:\n" << run.err;
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find("runtime error"), std::string::npos) << run.err;
    if (!c.named.empty()) {
        EXPECT_NE(run.err.find(c.named), std::string::npos)
            << "stderr names no " << c.named << ":\n"
            << run.err;
    }
    // Nothing is said twice: a fault is said when its file is read, not each time it plays.
    std::istringstream lines(run.err);
    std::set<std::string> said;
    for (std::string line; std::getline(lines, line);)
        EXPECT_TRUE(said.insert(line).second) << "said again: " << line << "\n" << run.err;
    for (const std::string& text : c.once)
        EXPECT_EQ(countOf(run.err, text), 1) << "not said exactly once: " << text << "\n"
                                             << run.err;
    if (c.outcome == Outcome::Refused) {
        // The reader's detail at most, then the game's one line, and nothing is built after it:
        // the start page comes instead of the level.
        EXPECT_LE(countOf(run.err, "\n"), 2) << run.err;
        EXPECT_EQ(run.err.find("sprite frame"), std::string::npos) << run.err;
        EXPECT_TRUE(showsStartPage(shot));
    } else {
        EXPECT_FALSE(showsStartPage(shot)) << "the level was left";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenContent, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

// The unbroken copy plays without a word on stderr, so the lines above come from the faults.
TEST(BrokenContentBaseline, ShippedAssetsPlayQuietly) {
    const fs::path dir = scratchCopy("run");
    const RunResult run =
        runGame(dir, "--headless --level 1 --frames 100 --fixed-dt 0.25 --seed 3 --assets " +
                         (dir / "assets").string() + " --data-dir " + (dir / "data").string());
    ASSERT_TRUE(run.exited) << run.err;
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
}

}  // namespace
