// The traffic controller of one game: it decides when the next aircraft is announced, at which
// point of which screen edge, which model it is, which runway it must land on and whether it
// arrives low on fuel, and it schedules the departures from the airports' runways. It creates
// no aircraft itself: it asks the running game (its Host) to announce each arrival with an
// incoming warning, and to place each departure on a free runway.
//
// Everything comes from the level's traffic file "<folder>/incomings.xml", the level file's
// "lowOnFuel" value and, for levels with friendly traffic, "<folder>/friendly-incomings.xml".
// A malformed traffic file never crashes the game: what cannot be used is skipped or switched
// off with one line on stderr naming the file and the problem.
//
// Sources: GameController.cpp (reading, schedule, entry points, low fuel, friendly data) and
// GameControllerTakeOff.cpp (the take-off plan and its requests).
//
// Units: times in seconds; `elapsedTime` is game time scaled by Game::GAME_SPEED_FAKTOR.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "util/Geometrics.h"
#include "world/GameObject.h"
#include "world/TrafficRecords.h"

class FaultReport;

class GameController : public TrafficRecords {
public:
    // The records and the Host interface are TrafficRecords' (GameController::IncomingData,
    // GameController::Host, ...): world objects and overlays use them without the controller.

    // [SECTION] Tuning
    // Seconds into a game of the first arrival, whatever the first line says.
    static constexpr float FIRST_INCOMING_DELAY = 0.5f;
    // Minimum controller seconds between two uses of one entry point.
    static constexpr double ENTRY_POINT_REST = 5.0;
    // Draws of an entry point before an arrival is given up (the counter runs 40 down to -1).
    static constexpr int ENTRY_POINT_TRIES = 40;
    // lastUsed of every entry point when a game starts.
    static constexpr double ENTRY_POINT_UNUSED = -1000.0;
    // Extra seconds after a friendly turn before the next arrival.
    static constexpr float FRIENDLY_TURN_PAUSE = 1.0f;
    // Seconds between take-off requests when the plan names no interval.
    static constexpr float DEFAULT_TAKE_OFF_INTERVAL = 7.0f;
    // Departure runway ids lie in [0, MAX_TAKE_OFF_RUNWAY_ID].
    static constexpr int MAX_TAKE_OFF_RUNWAY_ID = 5;
    // The take-off weights of one departure runway add up to at most this.
    static constexpr int MAX_TAKE_OFF_WEIGHT = 1000000;

    // [SECTION] Life cycle
    // Reads the traffic file of the level `levelId` in its group (readLevelData()), from the
    // folder the in-play layer reads the level file from:
    // AppLevels::getLevelFullFolder(levelId, levelGroup).
    // `host` is the game that gets the arrivals and departures (null: they are dropped); it owns
    // the controller.
    GameController(int levelId, const std::string& levelGroup, Host* host);
    // Reads the traffic file of the level folder `folder` ("levels/classic/level-01"); for
    // tests and tools that have no level catalogue entry.
    GameController(const std::string& folder, Host* host);

    // Reads "<levelFolder>/incomings.xml" for the current difficulty. A file that gives no
    // arrivals (missing, malformed, without models, entry points or schedule, or whose entry
    // points all name models the catalogue has not) makes the controller unplayable, with one
    // line on stderr naming the file and the reason. Entries that are skipped or read as
    // something else (text where a number belongs, a model the catalogue has not) are said
    // once per kind of fault, naming the file, and play on as read.
    void readLevelData();
    // Says, once per kind and naming the traffic file, which runway ids the traffic sends
    // arrivals to or departures from that `levelHasRunway` denies. The game calls it once its
    // airports are built; what plays does not change.
    void reportUnknownRunways(const std::function<bool(int)>& levelHasRunway) const;
    // Reads "<levelFolder>/friendly-incomings.xml" and switches friendly turns on.
    void loadFriendlyData();
    // Reads the level file's "lowOnFuel" list (comma-separated turn counts).
    void setLowOnFuel(const engine::ValueMap& level);
    // Starts (or restarts) the schedule for a new game: resetCounters(), resetValidTimers().
    void start();
    // One playing frame of `dt` unscaled seconds.
    void update(float dt);
    // A friendly aircraft left the field (or was dropped otherwise); never below none.
    void friendlyPlaneGone() { activeFriendlies = activeFriendlies > 0 ? activeFriendlies - 1 : 0; }
    // Edge code of an edge word: "TOP"/"T" 0, "LEFT"/"L" 2, "RIGHT"/"R" 3, anything else 1.
    static int getAxis(const std::string& text);
    // The traffic difficulty, DifficultyLayer::getDifficultyLevel(): 0 easy, 1 medium,
    // anything else the full schedule.
    static int getDifficultyLevel();

    // [SECTION] Schedule and arrivals
    void resetCounters();
    void resetValidTimers();
    // Moves to the next schedule line that still has runs left (see GameController.cpp).
    void setNewIncomingLine();
    // Counts one ordinary arrival and sets the timer to the next one.
    void updateCounters();
    // One ordinary arrival: entry point, substitution, extras, then the host's announcement.
    void addIncomingPlane();
    // A valid entry point index, or -1 when none was found within the tries.
    int getValidIncomingPosition();
    // The extras of the next arrival (advances the low-fuel countdown).
    IncomingExtras getPlaneExtras();
    void drawLowOnFuelCountdown();
    void drawFriendlyTurn();
    // A friendly turn: one friendly model (one meant for the line's runway when the line names
    // one and a model has it) on a random flight line, announced by the host; activeFriendlies
    // counts it while it flies. Nothing without models or lines.
    void addFriendlyPlane();
    // Whether the traffic file gave a usable schedule and entry points.
    bool hasArrivals() const { return !incomingLines.empty() && !incomingPositions.empty(); }
    // Whether the traffic file gives arrivals that can come; a level whose traffic cannot is
    // not played (readLevelData() said why).
    bool isPlayable() const { return arrivalsProblem.empty(); }

    // [SECTION] Take-off (GameControllerTakeOff.cpp)
    // Reads the "take-off" dictionary of the traffic file; its faults go to `report`.
    void readTakeOffData(const engine::ValueMap& traffic, FaultReport& report);
    // One frame of `dt` real seconds: counts down to the next take-off request.
    void updateTakeOff(float dt);
    // Picks a runway group by its share and requests departures for it.
    bool requestTakeOffRunway();
    // One request for every runway id of `group`, in order; true when any placed one.
    bool requestTakeOffPlanesForRunwayGroup(const TakeOffRunways& group);
    // Picks a plane of runway `runwayId` by its share and asks the host to place it.
    bool requestTakeOffPlanesForRunwayId(int runwayId);
    // takeOffTimer <- a random element of takeOffIntervals.
    void updateTakeOffIntervalTime();

    // [SECTION] State, in order
    std::map<std::int64_t, IncomingTimeOutException> incomingTimeOuts;  // by model index
    std::uint64_t incomingCount = 0;  // arrivals scheduled in this game
    int incomingsLeftInLine = 0;
    float exceptionTimer = 0.0f;             // seconds to the next allowed substitution
    float nextIncomingTimer = 0.0f;          // seconds to the next arrival
    float elapsedTime = 0.0f;                // controller time, seconds
    int currentLine = -1;                    // index into incomingLines
    int lastPosition = -1;                   // index of the entry point used last
    std::vector<PlaneException> exceptions;  // file order reversed
    std::string levelFolder;
    Host* host = nullptr;             // the game that owns this controller, or null
    std::vector<std::string> planes;  // model ids by model index
    std::vector<int> runways;         // runway id by model index
    std::vector<IncomingTime> incomingLines;
    std::vector<IncomingData> incomingPositions;  // file order reversed
    bool friendlyMode = false;
    int friendlyTurn = 0;   // arrivals left to the next friendly turn
    int maxFriendlies = 0;  // friendly aircraft at once; 0 for no limit
    int activeFriendlies = 0;
    std::vector<FriendlyIncomingPlane> friendlyIncomingPlanes;
    std::vector<int> friendlyTurns;
    std::vector<AutoPlaneIncomingPoints> friendlyPaths;
    bool lowOnFuelEnabled = false;
    int lowOnFuelCountdown = 0;  // arrivals left to the next low-on-fuel arrival
    std::vector<int> lowOnFuelTurns;

    bool takeOffEnabled = false;
    float takeOffTimer = -1.0f;                  // seconds to the next take-off request
    std::vector<TakeOffPlane> takeOffPlanes;     // file order
    std::vector<TakeOffRunways> takeOffRunways;  // file order
    std::vector<float> takeOffIntervals;         // seconds
    // Why the traffic file gives no arrivals; empty when it does.
    std::string arrivalsProblem;

private:
    // Notes that the traffic file gives no arrivals, and says so on stderr with `problem`.
    void refuseArrivals(const std::string& problem);
    // Whether an entry point or a substitution names a model of the aircraft catalogue (true
    // when no catalogue is loaded).
    bool arrivesAsAModelOfTheCatalogue() const;
    // Appends one flight line of the friendly file; false (said to `report`) when malformed.
    bool addFriendlyPath(const std::string& line, FaultReport& report);
    // Reads the schedule lines of `key` into incomingLines.
    void readSchedule(const engine::ValueVector& lines, FaultReport& report,
                      const std::string& key);
    // Whether model index `index` names a model and a runway; reports it when not.
    bool isKnownModel(std::int64_t index, FaultReport& report, const char* what) const;
    // Says each model of `planes` that the aircraft catalogue has not (when one is loaded).
    void reportUnknownModels(FaultReport& report) const;
    // Says an entry point whose edge word, model index or position is no such thing.
    static void reportEntryPointText(const std::string& text, const std::vector<std::string>& items,
                                     FaultReport& report);
    // Says each piece of the comma-separated `text` that is no number (no whole number when
    // `whole`); `label` names the list in the line, `what` what belongs in it. Lists of one
    // `kind` (default: the label) are said together.
    static void checkPieces(const std::string& text, const std::string& label, bool whole,
                            const char* what, FaultReport& report,
                            const std::string& kind = std::string());
    // Says `entry`'s `key` when it is there but no number (`where` names the entry, or is
    // null for the file's top dictionary).
    static void checkNumber(const engine::ValueMap& entry, const char* key, FaultReport& report,
                            const char* where);
    // A number, or a string holding one decimal number.
    static bool isNumberValue(const engine::Value& value);
    // "a string \"x\"" for a string, else what the value is ("a dictionary"), for messages.
    static std::string describe(const engine::Value& value);
};
