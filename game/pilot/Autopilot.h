// The built-in pilot (`--autoplay`): plays the game the way a person does, by looking at the
// screen and moving a finger.
//
// Every frame, after the game's own update, it reads the field (aircraft positions, headings,
// speeds, runway ids and paths; the airports' touchdown points, approach axes, landing radii
// and open state; the obstacles' collision circles) and acts only by pushing input events onto
// SDL's queue through engine::InputInjector. The application's pump turns them into touches at
// the start of the next frame, so the whole road platform -> event dispatcher -> touch handler
// runs as it does for a real finger.
//
// What it does:
//   - on the start page it touches the level group in the middle, on the map page the map in
//     the middle (a locked one: the map before it first); it dismisses instruction pages by
//     touching the shade;
//   - in play it gives every aircraft a path into the approach cone of its own runway
//     (helicopters straight to their helipad, departures first along their runway), checks the
//     planned tracks against each other and delays an arrival with holding circles when it
//     would meet other traffic, and re-routes aircraft that get a proximity warning;
//   - after a game over it presses replay (or, when told, menu and then the middle group
//     again); told to watch, it first watches the game again to its end, and a road run
//     watches it and skips the watch after a while; while a game is watched again it plays
//     nothing; it prints one line per game:
//       autoplay: level L difficulty D seed S landed N time T
//     and, when it watches, one line at the game over and one at the end of the watch, both
//     with the hash of the world's state there (the same for a game and its watch):
//       autoplay: game over landed N time T hash H
//       autoplay: watched the last game: landed N time T hash H
//     and, every 10 minutes of game time played, one line with the resident memory.
//
// Strokes are drawn over several frames, a few finger steps per frame. One finger (touch 0)
// draws at a time.
//
// Its sources are split by concern:
//   Autopilot.cpp          installation, the frame, strokes, the lines it prints
//   AutopilotMenus.cpp     the start page, the map page, instruction pages, the game-over screen
//   AutopilotTraffic.cpp   which aircraft gets a route and which route (decisions)
//   TrafficPrediction.*    where the traffic will be (tracks and clearances)
//   PilotRoutes.*          the routes themselves (approaches, holding circles, departures)
//
// Units: design points (origin bottom-left, y up), seconds.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "pilot/TrafficPrediction.h"

class Game;
class GameObject;
class Airplane;
class MapPage;

class Autopilot {
public:
    struct Options {
        std::optional<std::uint32_t> seed;  // printed in the game lines; none prints "-"
        // After a game over: true presses replay, false presses menu and starts the next game
        // from the start page.
        bool replay = true;
        // Games to play before the pilot closes the application (0: no end).
        int games = 0;
        // The whole road of one session: after `pauseAfterLandings` landings it pauses and
        // resumes with the back key, after `crashAfterLandings` landings it steers one aircraft
        // into another, after the game over it watches the game again and skips the watch after
        // `skipWatchAfterFrames`, then presses menu, and back on the start page it closes the
        // application.
        bool road = false;
        int pauseAfterLandings = 1;
        int crashAfterLandings = 3;
        int skipWatchAfterFrames = 600;  // director steps: 10 s of the game at double speed
        // After every game over the game is watched again to its end before the pilot goes
        // on (replay or menu).
        bool watch = false;
    };

    // Game time played between two memory lines, seconds.
    static constexpr double MEMORY_REPORT_PERIOD = 600.0;
    // Finger steps pushed per frame while a stroke is drawn (PilotRoutes::STEP_LENGTH long).
    static constexpr int STEPS_PER_FRAME = 6;

    // Creates the pilot and schedules it on the director's scheduler, after every game update.
    // Replaces a pilot installed before.
    static Autopilot* install(const Options& options);
    // The installed pilot, or null.
    static Autopilot* current();
    // Unschedules and deletes the installed pilot; a game still running gets its line first.
    static void uninstall();

    explicit Autopilot(const Options& options);
    ~Autopilot();
    Autopilot(const Autopilot&) = delete;
    Autopilot& operator=(const Autopilot&) = delete;

    // One frame of looking and acting.
    void step(float dt);

    // [SECTION] Figures of the games played
    // What ended a game, as seen on the field in the frame the game ended.
    enum class Ending {
        None,       // the run stopped during the game
        Collision,  // two aircraft touched
        Obstacle,   // an aircraft hit an obstacle, or fell from the damage one did
        Fuel,       // an aircraft ran out of fuel
        Unknown,    // the game ended and none of the above was seen
    };
    // The word printed for an ending ("collision", "obstacle", "fuel", "unknown", "-").
    static const char* endingName(Ending ending);

    struct GameResult {
        int level = 0;
        int difficulty = 0;
        std::int64_t landed = 0;
        double time = 0.0;
        bool finished = false;  // ended by a crash (false: the run stopped during the game)
        Ending ending = Ending::None;
    };
    const std::vector<GameResult>& getResults() const { return results; }
    int getPauses() const { return pauses; }
    // Prints the line of the game in progress, once (for the end of a run).
    void reportRunningGame();

private:
    // A stroke waiting to be drawn or being drawn by the finger.
    struct Stroke {
        std::int64_t objectId = 0;
        std::vector<engine::Vec2> points;  // finger positions; the first is the touch-down
        std::size_t next = 0;              // next point to push
        bool crash = false;                // steered into another aircraft on purpose
    };
    // What the pilot remembers of one aircraft.
    struct Plan {
        double plannedAt = -1.0;   // game time of the last stroke
        bool holding = false;      // the last route has holding circles before the approach
        bool toRunway = false;     // the last route ends in a landing approach
        std::int64_t strokes = 0;  // strokes drawn for it
    };

    using Track = TrafficPrediction::Track;

    // [SECTION] Menus (AutopilotMenus.cpp)
    // The start page: the middle group, or the end of the run once enough games are played;
    // the map page after it (stepMapPage).
    void stepMenus();
    // The map page: the map in the middle, or the one before it when the middle one is locked.
    void stepMapPage(MapPage* page);
    // Instruction pages over a new game: touched until they are gone. True while one is up.
    bool stepInstructions();
    // The game-over screen: replay or menu (a road run watches the game first), or the end of
    // the run.
    void stepGameOver();
    // A game watched again: nothing is played; a road run skips it after a while.
    void stepWatch(Game* game);

    // [SECTION] Play (Autopilot.cpp)
    void stepGame(Game* game);
    void drawStroke();

    // [SECTION] Decisions (AutopilotTraffic.cpp)
    // Looks at every aircraft and queues the strokes it needs; at most one new stroke a frame.
    void planTraffic(Game* game);
    // Chooses a route for `plane` and queues its stroke; false when it has no route.
    bool planAircraft(Game* game, Airplane* plane);
    // Queues a stroke steering `plane` into another aircraft.
    bool planCrash(Game* game);
    // Notes why aircraft start falling (fuel or damage), for the game's ending.
    void watchFalls(Game* game);
    // What ended `game`, from the field as the ending frame left it.
    Ending endingOf(Game* game) const;
    // Prints the game line and records the result.
    void finishGame(Game* game, bool finished);
    void reportMemory();

    Options options;
    std::deque<Stroke> strokes;
    bool fingerDown = false;
    std::map<std::int64_t, Plan> plans;
    TrafficPrediction traffic;
    // Aircraft of the game seen low on fuel in the last frame, and the endings of those that
    // have started falling since.
    std::map<std::int64_t, bool> lowOnFuel;
    std::map<std::int64_t, Ending> falls;
    std::vector<GameResult> results;
    Game* lastGame = nullptr;
    int lastStatus = -1;
    bool gameReported = false;
    double playedTime = 0.0;  // game time over all games
    double nextMemoryReport = MEMORY_REPORT_PERIOD;
    int menuWait = 0;  // frames the current menu screen has been seen
    int gameOverWait = 0;
    int watchFrames = -1;          // director steps of the watch under way; -1: none
    bool watchedThisGame = false;  // the watch button was pressed on this game's game over
    int pauseFrames = 0;
    int pauses = 0;
    bool pausedOnce = false;
    bool wantQuit = false;
    bool quitSent = false;
    int frame = 0;
    int crashCooldown = 0;
};
