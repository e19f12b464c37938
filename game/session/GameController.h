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
#include "world/GameObject.h"
#include "world/Geometrics.h"

class FaultReport;

class GameController {
public:
    // [SECTION] Records (value types)

    // One possible entry point of an arrival.
    struct IncomingData {
        int edge = 1;                  // screen edge: 0 top, 1 bottom, 2 left, 3 right
        std::int64_t planeIndex = 0;   // index into `planes` and `runways`
        std::string planeId;           // planes[planeIndex]
        float position = 0.0f;         // fraction along the edge: 0 left / bottom, 1 right / top
        float inversePosition = 1.0f;  // 1 - position: the fraction of the opposite edge aimed at
        double lastUsed = 0.0;         // controller time of the last use, seconds
    };

    // One line of the arrival schedule.
    struct IncomingTime {
        float interval = 0.0f;           // seconds between two arrivals of the line
        float lineDelay = 0.0f;          // seconds from the line's last arrival to the next line
        float exceptionInterval = 0.0f;  // minimum seconds between two substitutions
        int count = 0;                   // arrivals in one run of the line
        int repeats = -1;                // runs allowed per game; -1 for no limit
        int remaining = -1;              // runs left in this game
    };

    // A model substitution: an arrival of model `from` becomes model `to` once more than
    // `minPlanes` arrivals have been scheduled (always when `minPlanes` is 0).
    struct PlaneException {
        int from = 0;
        std::int64_t to = 0;
        int minPlanes = 0;
    };

    // A model that does not arrive again until `timeOut` seconds after its last arrival.
    struct IncomingTimeOutException {
        float timeOut = 0.0f;   // seconds
        float lastTime = 0.0f;  // controller time of the last arrival, seconds
    };

    // What an arrival carries besides its model and runway.
    struct IncomingExtras {
        bool lowOnFuel = false;
        int fuelTime = 0;  // whole seconds; 0 from the controller, set by the incoming warning
    };

    // A friendly model and the runway it lands on.
    struct FriendlyIncomingPlane {
        std::string planeId;
        int runwayId = -1;
    };

    // A predefined friendly flight line of four points (design points).
    struct AutoPlaneIncomingPoints {
        int edge = 1;
        int value = 0;
        Geometrics::Point p1, p2, p3, p4;
        int runwayId = -1;  // -1 for none
    };

    // An entry point reported as unusable for an object (the game ignores these).
    struct InvalidIncomingPosition {
        int edge = 1;
        float position = 0.0f;
        std::int64_t objectId = 0;
    };

    // A group of runways that take departures together.
    struct TakeOffRunways {
        float probability = 0.0f;  // cumulative share of the group, 0 to 1 after reading
        std::vector<int> runways;  // runway ids
    };

    // One kind of departing aircraft.
    struct TakeOffPlane {
        std::string planeId;           // aircraft model id
        int runwayId = -1;             // departure runway id, 0 to 5
        int destinationRunwayId = -1;  // runway it must land on afterwards
        bool lockRunway = true;        // the departure runway closes while the aircraft waits
        float probability = 0.0f;      // cumulative share among its runway's planes, ending at 1
        float maxTaxiTime = 10.0f;     // seconds it waits before it starts by itself
    };

    // What the controller and the incoming warnings need of the running game. The in-play
    // layer derives from it and hands itself to its controller and its warnings when it
    // creates them; tests use a recording double.
    class Host {
    public:
        Host(const Host&) = delete;
        Host& operator=(const Host&) = delete;
        virtual ~Host() = default;

        // Announces an arrival at entry point `data` that must land on `runwayId`.
        virtual void addIncomingPlane(const IncomingData& data, int runwayId,
                                      const IncomingExtras& extras) = 0;
        // Creates an aircraft that enters now (called by an incoming warning on time-up).
        virtual void addPlane(const GameObject::IncomingObjectData& data,
                              const IncomingExtras& extras) = 0;
        // Places a departure of `plane` on a free open runway; false when none is free.
        virtual bool requestTakeOffPlane(TakeOffPlane& plane) = 0;
        // Announces a friendly aircraft of `plane`'s model that flies along `line`; false
        // when none can be announced (the controller then counts no friendly in play).
        virtual bool addFriendlyIncomingPlane(const FriendlyIncomingPlane& plane,
                                              const AutoPlaneIncomingPoints& line) = 0;

    protected:
        Host() = default;
    };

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
