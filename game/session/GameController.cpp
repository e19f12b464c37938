// Index:
//   [SECTION] Construction and the difficulty
//   [SECTION] Reading the traffic file
//   [SECTION] Low fuel and friendly traffic
//   [SECTION] Starting a game and the schedule lines
//   [SECTION] Per frame and one arrival
//   [SECTION] Entry points
#include "session/GameController.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "data/AppData.h"
#include "data/AppLevels.h"
#include "engine/core/Random.h"
#include "menus/DifficultyLayer.h"
#include "util/DataFile.h"
#include "util/FaultReport.h"
#include "util/StringUtils.h"
#include "world/GameGlobals.h"

namespace {

// Both names start with a slash because they are appended directly to levelFolder.
constexpr const char* TRAFFIC_FILE = "/incomings.xml";
constexpr const char* FRIENDLY_FILE = "/friendly-incomings.xml";

// A random element of a non-empty list, drawn with the 32-bit generator.
int drawFrom(const std::vector<int>& list) {
    // The list must have an element, or the remainder would divide by zero. setLowOnFuel returns
    // before drawing from an empty list, and loadFriendlyData turns friendlyMode off when there
    // are no turn lengths.
    return list[engine::arc4random() % list.size()];
}

}  // namespace

// [SECTION] Construction and the difficulty

GameController::GameController(int levelId, const std::string& levelGroup, Host* host)
    : levelFolder(AppLevels::getInstance()->getLevelFullFolder(levelId, levelGroup)), host(host) {
    // The same folder the in-play layer reads the level file from: the traffic is always the
    // level's own.
    readLevelData();
}

// Takes a finished folder path instead of looking one up by level id; the reading that follows is
// the same.
GameController::GameController(const std::string& folder, Host* host)
    : levelFolder(folder), host(host) {
    readLevelData();
}

int GameController::getDifficultyLevel() {
    return DifficultyLayer::getDifficultyLevel();
}

// The comparison is exact and case-sensitive. Whatever is not matched falls through to 1, the
// bottom edge, so "B", "BOTTOM" and a misspelt word such as "top" all give 1; reportEntryPointText
// is what tells them apart for entry points.
int GameController::getAxis(const std::string& text) {
    if (text == "TOP" || text == "T") return 0;
    if (text == "LEFT" || text == "L") return 2;
    if (text == "RIGHT" || text == "R") return 3;
    return 1;
}

// [SECTION] Reading the traffic file

bool GameController::isNumberValue(const engine::Value& value) {
    // Text that spells a decimal number counts as a number too, so "12" in quotes raises no
    // report.
    if (value.isNumber()) return true;
    return value.getType() == engine::Value::Type::String && isDecimalNumber(value.asString());
}

std::string GameController::describe(const engine::Value& value) {
    if (value.getType() == engine::Value::Type::String)
        return "a string \"" + value.asString() + "\"";
    return DataFile::typeName(value);
}

// An index has to fit both lists, because addIncomingPlane later takes the runway from runways and
// a substituted model id from planes without checking again. With 5 planes and 4 runways, index 4
// is refused although a model exists for it.
bool GameController::isKnownModel(std::int64_t index, FaultReport& report, const char* what) const {
    if (index >= 0 && index < static_cast<std::int64_t>(planes.size()) &&
        index < static_cast<std::int64_t>(runways.size())) {
        return true;
    }
    // With no models at all every entry fails; the file's own verdict says that once.
    if (planes.empty() || runways.empty()) return false;
    report.addf(std::string("model index ") + what,
                "%s names model index %lld, but \"planes\" has %zu and \"runways\" %zu; skipped",
                what, static_cast<long long>(index), planes.size(), runways.size());
    return false;
}

// Only reports; the caller parses the same text again for its values. A non-empty kind groups
// pieces whose labels differ, as flight lines do, while an empty one makes the label itself the
// kind.
void GameController::checkPieces(const std::string& text, const std::string& label, bool whole,
                                 const char* what, FaultReport& report, const std::string& kind) {
    for (const std::string& piece : split(text, ',')) {
        if (whole ? isDecimalInteger(piece) : isDecimalNumber(piece)) continue;
        const double read = whole ? parseDecimalInt(piece) : parseDecimalFloat(piece);
        report.addf("pieces " + (kind.empty() ? label : kind),
                    "%s holds \"%s\" where %s belongs; read as %g", label.c_str(), piece.c_str(),
                    what, read);
    }
}

// A missing key is not reported here, so callers can pass optional keys such as "min-planes"
// without testing for them first.
void GameController::checkNumber(const engine::ValueMap& entry, const char* key,
                                 FaultReport& report, const char* where) {
    const engine::Value* value = engine::findValue(entry, key);
    if (!value || isNumberValue(*value)) return;
    const std::string place = where ? std::string(where) + ": " : std::string();
    report.addf("number", "%s\"%s\" is %s, not a number; read as %g", place.c_str(), key,
                describe(*value).c_str(), value->asDouble());
}

// Returns early only when the file cannot be read or is not a dictionary. After that a fatal
// problem is just noted in noArrivals and reading goes on, so that the remaining faults get
// reported as well. Substitutions, entry points and schedule lines are appended to their lists
// without clearing, so this is meant to run once per object, from a constructor.
void GameController::readLevelData() {
    const int difficulty = getDifficultyLevel();
    const std::string file = levelFolder + TRAFFIC_FILE;
    // Set before the first possible return, so a refused file leaves update() without any take-off
    // work.
    takeOffEnabled = false;
    arrivalsProblem.clear();
    engine::Value root;
    std::string unreadable;
    if (!DataFile::read(file, root, unreadable)) {
        refuseArrivals(unreadable);
        return;
    }
    if (root.getType() != engine::Value::Type::Map) {
        refuseArrivals("not a dictionary");
        return;
    }
    const engine::ValueMap& traffic = root.asValueMap();
    // Every fault below is said once per kind when the file has been read.
    FaultReport report(file);
    // A key of the wrong type reads as empty (or as 0): say which it was.
    // `consequence` null: the text of a number or boolean is read, anything else as empty.
    auto typed = [&traffic, &report](const char* key, engine::Value::Type type, const char* wanted,
                                     const char* consequence) -> const engine::Value* {
        // The value is returned even when its type is wrong, so the caller still reads whatever it
        // converts to; null means only that the key is absent.
        const engine::Value* value = engine::findValue(traffic, key);
        if (value && value->getType() != type) {
            const std::string text = value->asString();
            const std::string said = consequence    ? consequence
                                     : text.empty() ? "read as empty"
                                                    : "read as \"" + text + "\"";
            report.addf(std::string("type ") + key, "\"%s\" is %s, not %s; %s", key,
                        DataFile::typeName(*value), wanted, said.c_str());
        }
        return value;
    };

    // The model lists come first: entry points and substitutions are checked against them.
    if (const engine::Value* value =
            typed("planes", engine::Value::Type::String, "a string of model ids", nullptr)) {
        planes = split(value->asString(), ',');
    }
    if (const engine::Value* value =
            typed("runways", engine::Value::Type::String, "a string of runway ids", nullptr)) {
        checkPieces(value->asString(), "\"runways\"", true, "a runway id", report);
        runways = spliti(value->asString(), ',');
    }
    // Why this file gives no arrivals (the first reason; what follows from it is not said).
    std::string noArrivals;
    // Later checks fill noArrivals only while it is empty, which keeps the root cause: without
    // models every entry point is skipped too, but that consequence is not given as the reason.
    if (planes.empty() || runways.empty())
        noArrivals = "\"planes\" or \"runways\" is missing or empty";
    reportUnknownModels(report);

    if (const engine::Value* value = typed("exceptions", engine::Value::Type::Vector,
                                           "an array of substitutions", "no substitutions")) {
        const engine::ValueVector& list = value->asValueVector();
        // Walking backwards puts the last entry of the file first in exceptions, and
        // addIncomingPlane stops at the first match. The later of two substitutions for one model
        // therefore takes precedence whenever its minimum is met.
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            const engine::ValueMap& entry = it->asValueMap();
            const engine::Value* from = engine::findValue(entry, "from");
            const engine::Value* to = engine::findValue(entry, "to");
            if (!from || !to) {
                report.add("exception keys",
                           "an \"exceptions\" entry lacks \"from\" or \"to\"; skipped");
                continue;
            }
            for (const char* key : {"from", "to", "min-planes"})
                checkNumber(entry, key, report, "a substitution");
            PlaneException exception;
            exception.from = from->asInt();
            exception.to = to->asInt64();
            if (const engine::Value* minPlanes = engine::findValue(entry, "min-planes")) {
                exception.minPlanes = minPlanes->asInt();
            }
            // Only the target is checked, because it is used as an index. An unknown "from" is
            // merely compared with the models of entry points and so never matches.
            if (!isKnownModel(exception.to, report, "a substitution")) continue;
            exceptions.push_back(exception);
        }
    }

    if (const engine::Value* value = typed("incomingPositions", engine::Value::Type::Vector,
                                           "an array of entry points", "no entry points")) {
        const engine::ValueVector& list = value->asValueVector();
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            const std::string text = it->asString();
            const std::vector<std::string> items = split(text, ',');
            // Items after the third are ignored.
            if (items.size() < 3) {
                report.addf("entry point items",
                            "entry point \"%s\" needs edge, model index and position; skipped",
                            text.c_str());
                continue;
            }
            reportEntryPointText(text, items, report);
            IncomingData data;
            data.edge = getAxis(items[0]);
            data.planeIndex = parseDecimalInt64(items[1]);
            if (!isKnownModel(data.planeIndex, report, "an entry point")) continue;
            // In range thanks to the check just above. The id is stored beside the index, so a
            // substitution has to change both together.
            data.planeId = planes[static_cast<std::size_t>(data.planeIndex)];
            data.position = parseDecimalFloat(items[2]);
            // The same place measured from the other end of the edge: position 0.25 gives 0.75.
            data.inversePosition = 1.0f - data.position;
            data.lastUsed = 0.0;
            incomingPositions.push_back(data);
        }
    }
    if (incomingPositions.empty() && noArrivals.empty())
        noArrivals = "no usable \"incomingPositions\"";

    if (const engine::Value* value =
            typed("incoming-time-outs", engine::Value::Type::Vector,
                  "an array of model indexes and seconds", "no time-outs")) {
        // Pairs read from the end: the last number is a time-out, the one before its model.
        const engine::ValueVector& list = value->asValueVector();
        for (const engine::Value& number : list) {
            if (!isNumberValue(number)) {
                report.addf("time-out number",
                            "\"incoming-time-outs\" holds %s where a number belongs; read as %g",
                            describe(number).c_str(), number.asDouble());
            }
        }
        if (list.size() % 2 != 0) {
            report.addf("time-out count",
                        "\"incoming-time-outs\" holds %zu numbers, not pairs; its first is unused",
                        list.size());
        }
        // With five numbers, i is 5 and then 3, which pairs items 3 and 4, then 1 and 2, and
        // leaves item 0 unused. When a model is listed twice, the pair nearer the start is stored
        // last and wins: 2,30,2,45 gives model 2 a time-out of 30.
        for (std::size_t i = list.size(); i >= 2; i -= 2) {
            const float timeOut = list[i - 1].asFloat();
            // A last arrival at minus the time-out makes the model available at time 0: with 30,
            // the elapsed difference is 0 - (-30) = 30, which is not below 30.
            incomingTimeOuts[list[i - 2].asInt64()] = IncomingTimeOutException{timeOut, -timeOut};
        }
    }

    // Difficulty 0 and 1 have schedules of their own; any other value takes the plain key.
    const char* key = difficulty == 0   ? "incomingSequencesEasy"
                      : difficulty == 1 ? "incomingSequencesMed"
                                        : "incomingSequences";
    const engine::Value* schedule = engine::findValue(traffic, key);
    // Only an absent key falls back to the plain schedule; one that is present but holds no usable
    // line does not. The key variable changes along with it, so the messages name the list that
    // was really read.
    if (!schedule) {
        key = "incomingSequences";
        schedule = engine::findValue(traffic, key);
    }
    if (schedule) readSchedule(schedule->asValueVector(), report, key);
    if (incomingLines.empty() && noArrivals.empty())
        noArrivals = std::string("no usable schedule \"") + key + "\"";
    // Tested only when nothing else is wrong, so at this point there is at least one entry point
    // with a valid model index.
    if (noArrivals.empty() && !arrivesAsAModelOfTheCatalogue()) {
        noArrivals =
            std::string("no entry point names a model that ") + AppData::CATALOGUE_FILE + " has";
    }

    // Take-off data is read even when a reason against arrivals has already been found.
    readTakeOffData(traffic, report);
    // The entries' faults first, then what they come to.
    report.flush();
    if (!noArrivals.empty()) refuseArrivals(noArrivals);
}

// Stores the reason and prints it; the lists read so far stay as they are.
void GameController::refuseArrivals(const std::string& problem) {
    arrivalsProblem = problem;
    std::fprintf(stderr, "%s%s: %s; no arrivals, so the level is not played\n", levelFolder.c_str(),
                 TRAFFIC_FILE, problem.c_str());
}

// One model that the catalogue knows is enough, whether an entry point or a substitution target
// names it. Indexing planes by the target relies on isKnownModel having filtered the
// substitutions.
bool GameController::arrivesAsAModelOfTheCatalogue() const {
    const AppData* store = AppData::getInstance();
    // Without a catalogue no model is known; that is said where the catalogue is read.
    if (!store->hasPlaneModels()) return true;
    for (const IncomingData& data : incomingPositions)
        if (store->hasPlaneModel(data.planeId)) return true;
    for (const PlaneException& exception : exceptions)
        if (store->hasPlaneModel(planes[static_cast<std::size_t>(exception.to)])) return true;
    return false;
}

void GameController::reportUnknownModels(FaultReport& report) const {
    const AppData* store = AppData::getInstance();
    // Without a catalogue every model is unknown; that is said where the catalogue is read.
    if (!store->hasPlaneModels()) return;
    std::set<std::string> said;
    for (const std::string& id : planes) {
        // The insert runs only for an unknown id and fails on a repeat, so a list like "a,b,a"
        // with "a" unknown reports "a" once.
        if (!store->hasPlaneModel(id) && said.insert(id).second) {
            report.addf(
                "arrival model",
                "\"planes\" names model \"%s\", which %s has not; those arrivals never come",
                id.c_str(), AppData::CATALOGUE_FILE);
        }
    }
}

// Needs at least three items, which the caller has checked. Only the first bad item is reported,
// in the order edge, model index, position; the entry point itself is still read.
void GameController::reportEntryPointText(const std::string& text,
                                          const std::vector<std::string>& items,
                                          FaultReport& report) {
    // Has to accept the same words as getAxis, plus the two for bottom, which getAxis handles only
    // through its default. A new edge word must be added in both places.
    static const char* const kEdges[] = {"T", "TOP", "B", "BOTTOM", "L", "LEFT", "R", "RIGHT"};
    bool edgeKnown = false;
    for (const char* edge : kEdges) edgeKnown = edgeKnown || items[0] == edge;
    const char* wanted = nullptr;
    const std::string* bad = nullptr;
    if (!edgeKnown) {
        wanted = "an edge word (T, B, L or R) belongs; read as bottom";
        bad = &items[0];
    } else if (!isDecimalInteger(items[1])) {
        wanted = "a model index belongs; read as its leading digits";
        bad = &items[1];
    } else if (!isDecimalNumber(items[2])) {
        wanted = "a position belongs; read as its leading number";
        bad = &items[2];
    }
    if (bad)
        report.addf("entry point text", "entry point \"%s\" has \"%s\" where %s", text.c_str(),
                    bad->c_str(), wanted);
}

// A line holds interval, line delay, count, substitution interval and an optional number of runs.
// "5,12,3,20,2" means three turns 5 apart, a wait of 12 before the next line starts, a
// substitution allowed once more than 20 has passed, and two runs in all. Without the fifth item
// the line can run without limit, marked by -1.
void GameController::readSchedule(const engine::ValueVector& lines, FaultReport& report,
                                  const std::string& key) {
    for (const engine::Value& line : lines) {
        const std::string text = line.asString();
        const std::vector<std::string> items = split(text, ',');
        if (items.size() < 4) {
            report.addf("schedule items",
                        "\"%s\" line \"%s\" needs interval, line delay, count and substitution "
                        "interval; skipped",
                        key.c_str(), text.c_str());
            continue;
        }
        for (const std::string& item : items) {
            if (!isDecimalNumber(item)) {
                report.addf("schedule number",
                            "\"%s\" line \"%s\" has \"%s\" where a number belongs; read as %g",
                            key.c_str(), text.c_str(), item.c_str(),
                            static_cast<double>(parseDecimalFloat(item)));
                // One report per line is enough; the parsing below still reads every item it
                // needs.
                break;
            }
        }
        IncomingTime time;
        time.interval = parseDecimalFloat(items[0]);
        time.lineDelay = parseDecimalFloat(items[1]);
        time.count = parseDecimalInt(items[2]);
        time.exceptionInterval = parseDecimalFloat(items[3]);
        time.repeats = items.size() >= 5 ? parseDecimalInt(items[4]) : -1;
        time.remaining = time.repeats;
        incomingLines.push_back(time);
    }
}

// Kept apart from readLevelData because it needs the level's own runways, which the caller
// supplies through levelHasRunway. It only reports and changes no traffic.
void GameController::reportUnknownRunways(const std::function<bool(int)>& levelHasRunway) const {
    FaultReport report(levelFolder + TRAFFIC_FILE);
    // Model indexes that can arrive: entry points and substitution targets.
    std::vector<bool> used(runways.size(), false);
    for (const IncomingData& data : incomingPositions)
        used[static_cast<std::size_t>(data.planeIndex)] = true;
    for (const PlaneException& exception : exceptions)
        used[static_cast<std::size_t>(exception.to)] = true;
    std::set<int> said;
    for (std::size_t i = 0; i < runways.size(); ++i) {
        const int id = runways[i];
        // The insert comes last so that only a runway that is both needed and absent is
        // remembered. If models 0 and 2 both use absent runway 7, it is reported once; a runway of
        // a model that cannot arrive is not mentioned.
        if (!used[i] || levelHasRunway(id) || !said.insert(id).second) continue;
        report.addf("arrival runway",
                    "\"runways\" sends arrivals to runway %d, which no runway of the level has; "
                    "they cannot land",
                    id);
    }
    // Cleared so that a runway already reported for arrivals can be reported again for departures.
    // From here on the set is shared by the groups and the take-off planes, so each absent runway
    // appears once among them, with the first use found.
    said.clear();
    auto departure = [&](int id, const char* what) {
        if (levelHasRunway(id) || !said.insert(id).second) return;
        report.addf("departure runway", "%s runway %d, which no runway of the level has", what, id);
    };
    for (const TakeOffRunways& group : takeOffRunways)
        for (int id : group.runways)
            departure(id, "\"runways-frecuency\" asks for departures from");
    for (const TakeOffPlane& plane : takeOffPlanes) {
        departure(plane.runwayId, "a take-off plane departs from");
        departure(plane.destinationRunwayId, "a take-off plane must land on");
    }
}

// [SECTION] Low fuel and friendly traffic

void GameController::setLowOnFuel(const engine::ValueMap& level) {
    const engine::Value* value = engine::findValue(level, "lowOnFuel");
    // Switched off first, so that both a missing key and an empty list leave the feature off.
    lowOnFuelEnabled = false;
    if (!value) return;
    FaultReport report(levelFolder + "/level.xml");
    checkPieces(value->asString(), "\"lowOnFuel\"", true, "a count of arrivals", report);
    report.flush();
    lowOnFuelTurns = spliti(value->asString(), ',');
    if (lowOnFuelTurns.empty()) {
        std::fprintf(stderr,
                     "%s/level.xml: \"lowOnFuel\" lists no turn counts; no aircraft low on fuel\n",
                     levelFolder.c_str());
        return;
    }
    lowOnFuelEnabled = true;
    // The first countdown has to be drawn here, because getPlaneExtras decrements before it
    // compares.
    drawLowOnFuelCountdown();
}

void GameController::drawLowOnFuelCountdown() {
    lowOnFuelCountdown = drawFrom(lowOnFuelTurns);
}

void GameController::drawFriendlyTurn() {
    friendlyTurn = drawFrom(friendlyTurns);
}

// Has a side effect: every call counts as one arrival, so it must be called once per aircraft. A
// drawn count of 4 goes 3, 2, 1, 0 and marks the fourth arrival, after which a new count is drawn.
GameController::IncomingExtras GameController::getPlaneExtras() {
    IncomingExtras extras;
    if (lowOnFuelEnabled) {
        lowOnFuelCountdown -= 1;
        if (lowOnFuelCountdown <= 0) {
            extras.lowOnFuel = true;
            drawLowOnFuelCountdown();
        }
    }
    return extras;
}

// Picks a flight line first and then a model that suits it. Does nothing without at least one of
// each, but update() has spent the friendly turn by then in any case.
void GameController::addFriendlyPlane() {
    if (friendlyIncomingPlanes.empty() || friendlyPaths.empty()) return;
    const AutoPlaneIncomingPoints& line =
        friendlyPaths[engine::arc4random() % friendlyPaths.size()];
    // A line that names a runway flies the models of that runway, when there are any.
    std::vector<const FriendlyIncomingPlane*> fitting;
    if (line.runwayId != -1) {
        for (const FriendlyIncomingPlane& plane : friendlyIncomingPlanes)
            if (plane.runwayId == line.runwayId) fitting.push_back(&plane);
    }
    // Reached with an empty list when the line names no runway or no model belongs to that runway;
    // any model may then fly it. This also keeps the remainder below from dividing by zero.
    if (fitting.empty()) {
        for (const FriendlyIncomingPlane& plane : friendlyIncomingPlanes) fitting.push_back(&plane);
    }
    const FriendlyIncomingPlane& plane = *fitting[engine::arc4random() % fitting.size()];
    // Counts only aircraft the host accepted, since update() compares activeFriendlies with
    // maxFriendlies.
    if (host && host->addFriendlyIncomingPlane(plane, line)) activeFriendlies += 1;
}

// Expects edge, value, four x,y pairs and optionally a runway id, and returns whether a path was
// added. Numbers that do not parse cleanly are reported but do not reject the line.
bool GameController::addFriendlyPath(const std::string& line, FaultReport& report) {
    const std::vector<std::string> items = split(line, ',');
    if (items.size() != 10 && items.size() != 11) {
        report.addf("flight line", "flight line \"%s\" needs 10 or 11 items; skipped",
                    line.c_str());
        return false;
    }
    // The text after the first comma is checked, because the first item is the edge word and not a
    // number. The comma is certain to exist in a line of at least ten items.
    checkPieces(line.substr(line.find(',') + 1), "flight line \"" + line + "\"", false, "a number",
                report, "flight line");
    AutoPlaneIncomingPoints path;
    path.edge = getAxis(items[0]);
    path.value = parseDecimalInt(items[1]);
    Geometrics::Point* points[] = {&path.p1, &path.p2, &path.p3, &path.p4};
    // Point i takes items 2 + 2i and 3 + 2i, so the last point, i = 3, uses items 8 and 9 and
    // leaves item 10 for the runway.
    for (int i = 0; i < 4; ++i) {
        *points[i] = Geometrics::Point(parseDecimalFloat(items[2 + 2 * i]),
                                       parseDecimalFloat(items[3 + 2 * i]));
    }
    path.runwayId = items.size() == 11 ? parseDecimalInt(items[10]) : -1;
    friendlyPaths.push_back(path);
    return true;
}

// Call it before start(), where resetCounters draws the first friendly turn only if friendlyMode
// is already on. The planes and paths are appended, so a second call on the same object would add
// to them.
void GameController::loadFriendlyData() {
    friendlyMode = true;
    const std::string file = levelFolder + FRIENDLY_FILE;
    engine::Value root;
    if (!DataFile::read(file, root)) {
        friendlyMode = false;  // no turn lengths to draw from
        return;
    }
    FaultReport report(file);
    if (root.getType() == engine::Value::Type::Map) {
        const engine::ValueMap& dictionary = root.asValueMap();
        if (const engine::Value* value = engine::findValue(dictionary, "friendly-each-planes")) {
            checkPieces(value->asString(), "\"friendly-each-planes\"", true, "a count of arrivals",
                        report);
            friendlyTurns = spliti(value->asString(), ',');
        }
        checkNumber(dictionary, "max-friendlies", report, nullptr);
        if (const engine::Value* value = engine::findValue(dictionary, "max-friendlies")) {
            maxFriendlies = value->asInt();
        }
        if (const engine::Value* value = engine::findValue(dictionary, "planes")) {
            const engine::ValueVector& list = value->asValueVector();
            for (auto it = list.rbegin(); it != list.rend(); ++it) {
                const engine::ValueMap& entry = it->asValueMap();
                const engine::Value* id = engine::findValue(entry, "id");
                const engine::Value* runway = engine::findValue(entry, "runway");
                checkNumber(entry, "runway", report, "a friendly plane");
                // A plane without a runway gets -1. A line that names a runway then picks it only
                // if no model fits that runway.
                friendlyIncomingPlanes.push_back(
                    {id ? id->asString() : std::string(), runway ? runway->asInt() : -1});
            }
        }
        if (const engine::Value* value = engine::findValue(dictionary, "paths")) {
            const engine::ValueVector& list = value->asValueVector();
            for (auto it = list.rbegin(); it != list.rend(); ++it)
                addFriendlyPath(it->asString(), report);
        }
    } else {
        // The list shape: flight lines..., turn lengths, model ids, runway ids.
        const engine::ValueVector& list = root.asValueVector();
        const std::size_t n = list.size();
        // The last three entries have fixed roles and all before them are flight lines. With five
        // entries, 4 holds runway ids, 3 model ids, 2 turn lengths, and 0 and 1 are flight lines.
        if (n >= 3) {
            const std::vector<int> ids = spliti(list[n - 1].asString(), ',');
            const std::vector<std::string> models = split(list[n - 2].asString(), ',');
            // Models and runway ids are matched by place, and the surplus of the longer list is
            // dropped.
            const std::size_t pairs = std::min(ids.size(), models.size());
            // Testing before decrementing lets the unsigned index go down to 0 and stop there
            // without wrapping; zero pairs skip the loop.
            for (std::size_t i = pairs; i-- > 0;)
                friendlyIncomingPlanes.push_back({models[i], ids[i]});
            friendlyTurns = spliti(list[n - 3].asString(), ',');
            for (std::size_t i = n - 3; i-- > 0;) addFriendlyPath(list[i].asString(), report);
        } else if (n > 0) {
            std::fprintf(stderr, "%s: a list needs turn lengths, model ids and runway ids\n",
                         file.c_str());
        }
    }
    report.flush();
    // Without turn lengths drawFriendlyTurn would have nothing to draw from, so the mode is
    // withdrawn even if planes and paths were read.
    if (friendlyTurns.empty()) {
        std::fprintf(stderr,
                     "%s: missing or no \"friendly-each-planes\" turn lengths; no friendly turns\n",
                     file.c_str());
        friendlyMode = false;
    }
}

// [SECTION] Starting a game and the schedule lines

void GameController::start() {
    resetCounters();
    resetValidTimers();
}

void GameController::resetCounters() {
    activeFriendlies = 0;
    lastPosition = -1;
    incomingCount = 0;
    currentLine = -1;
    elapsedTime = 0.0f;
    for (IncomingTime& line : incomingLines) line.remaining = line.repeats;
    for (auto& [index, timeOut] : incomingTimeOuts) timeOut.lastTime = -timeOut.timeOut;
    setNewIncomingLine();
    // Must follow setNewIncomingLine, which sets this timer to the line's interval.
    nextIncomingTimer = FIRST_INCOMING_DELAY;
    if (friendlyMode) drawFriendlyTurn();
}

void GameController::resetValidTimers() {
    // Loading leaves lastUsed at 0.0, which the rest test in getValidIncomingPosition would take
    // for a use at time 0.
    for (IncomingData& data : incomingPositions) data.lastUsed = ENTRY_POINT_UNUSED;
}

void GameController::setNewIncomingLine() {
    if (incomingLines.empty()) return;
    const int previous = currentLine;
    const int lineCount = static_cast<int>(incomingLines.size());
    for (int i = 0; i < lineCount; ++i) {
        currentLine = (currentLine + 1) % lineCount;
        IncomingTime& line = incomingLines[static_cast<std::size_t>(currentLine)];
        if (line.remaining == -1) break;
        if (line.remaining > 0) {
            line.remaining -= 1;
            break;
        }
        // Used up (or a negative count other than -1): try the next; when every line is used
        // up, the one reached last runs anyway.
    }
    const IncomingTime& line = incomingLines[static_cast<std::size_t>(currentLine)];
    incomingsLeftInLine = line.count;
    // The wait before the first turn of a new line belongs to the line that has just ended, while
    // the count and the substitution interval come from the new one.
    nextIncomingTimer = previous == -1
                            ? line.interval
                            : incomingLines[static_cast<std::size_t>(previous)].lineDelay;
    exceptionTimer = line.exceptionInterval;
}

void GameController::updateCounters() {
    incomingCount += 1;
    incomingsLeftInLine -= 1;
    // A line with count 3 goes 2, 1, 0 and hands over after its third turn. A count of 0 or less
    // still gives one turn, because the test comes after the decrement.
    if (incomingsLeftInLine <= 0) {
        setNewIncomingLine();
    } else {
        nextIncomingTimer = incomingLines[static_cast<std::size_t>(currentLine)].interval;
    }
}

// [SECTION] Per frame and one arrival

void GameController::update(float dt) {
    if (hasArrivals() && currentLine >= 0) {  // start() has run
        // Only the arrival timers run on scaled time; updateTakeOff receives dt as it came.
        const float s =
            static_cast<float>(static_cast<double>(dt) * GameGlobals::GAME_SPEED_FAKTOR);
        exceptionTimer -= s;
        nextIncomingTimer -= s;
        elapsedTime += s;
        // At most one turn is handled per call, and the timer is then set afresh, so time overshot
        // in a long frame is not carried over.
        if (nextIncomingTimer < 0.0f) {
            bool friendlyTurnNow = false;
            if (friendlyMode) {
                // A limit of 0 means no limit. Once the limit is reached the countdown stands
                // still and ordinary arrivals go on. A drawn turn of 3 goes 2, 1, 0, -1, so three
                // ordinary turns pass before the friendly one.
                if (maxFriendlies == 0 || activeFriendlies < maxFriendlies) friendlyTurn -= 1;
                if (friendlyTurn < 0) {
                    friendlyTurnNow = true;
                    drawFriendlyTurn();
                    addFriendlyPlane();
                    // A friendly turn skips updateCounters, so it uses up none of the line's count
                    // and does not add to incomingCount.
                    nextIncomingTimer =
                        incomingLines[static_cast<std::size_t>(currentLine)].interval +
                        FRIENDLY_TURN_PAUSE;
                }
            }
            if (!friendlyTurnNow) {
                // Has to come before updateCounters, which may move to another line and restart
                // exceptionTimer, and which raises the incomingCount that substitutions compare
                // with. The counters move on even if no entry point was free, so that turn is lost
                // and not retried.
                addIncomingPlane();
                updateCounters();
            }
        }
    }
    if (takeOffEnabled) updateTakeOff(dt);
}

void GameController::addIncomingPlane() {
    const int p = getValidIncomingPosition();
    if (p == -1) return;
    lastPosition = p;
    // A copy, so that a substitution changes this arrival only and the entry point keeps its own
    // model.
    IncomingData data = incomingPositions[static_cast<std::size_t>(p)];
    if (exceptionTimer < 0.0f) {
        // Restarted whether or not a substitution matches, so a failed search also waits out the
        // full interval.
        exceptionTimer = incomingLines[static_cast<std::size_t>(currentLine)].exceptionInterval;
        for (const PlaneException& exception : exceptions) {
            // incomingCount holds the turns finished before this one. A minimum of 10 needs a
            // count of 11, so the twelfth turn is the first that can be substituted; 0 means no
            // minimum.
            if (exception.from == data.planeIndex &&
                (exception.minPlanes == 0 ||
                 static_cast<std::uint64_t>(exception.minPlanes) < incomingCount)) {
                data.planeIndex = exception.to;
                data.planeId = planes[static_cast<std::size_t>(exception.to)];
                break;
            }
        }
    }
    // Asked for only after an entry point was found, so a lost turn does not shorten the low fuel
    // countdown.
    const IncomingExtras extras = getPlaneExtras();
    if (host)
        host->addIncomingPlane(data, runways[static_cast<std::size_t>(data.planeIndex)], extras);
}

// [SECTION] Entry points

int GameController::getValidIncomingPosition() {
    if (incomingPositions.empty()) return -1;
    int tries = ENTRY_POINT_TRIES;
    while (true) {
        const int k = static_cast<int>(engine::arc4random() % incomingPositions.size());
        // The 42nd draw, made with the counter at -1, gives up whatever it drew.
        if (tries-- < 0) return -1;
        IncomingData& candidate = incomingPositions[static_cast<std::size_t>(k)];
        // Not the same point twice in a row, unless it is the only one: then it is used again
        // once its rest is over, or a level with one entry point would have one arrival.
        if (k == lastPosition && incomingPositions.size() > 1) continue;
        if (static_cast<double>(elapsedTime) - candidate.lastUsed < ENTRY_POINT_REST) continue;
        // The time-out belongs to the model, so all entry points with that model share it. It
        // looks at the entry point's own model; a substitution made afterwards in addIncomingPlane
        // is not held to it.
        auto timeOut = incomingTimeOuts.find(candidate.planeIndex);
        if (timeOut != incomingTimeOuts.end()) {
            if (elapsedTime - timeOut->second.lastTime < timeOut->second.timeOut) continue;
            // The stamp is set only after the repeat and rest tests have passed. Testing the rest
            // later would start the model's time-out for a draw that is then rejected.
            timeOut->second.lastTime = elapsedTime;
        }
        candidate.lastUsed = elapsedTime;
        return k;
    }
}
