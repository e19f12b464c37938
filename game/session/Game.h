// The in-play layer: one instance exists while a level is played, and it owns everything of
// that game: the playing field with its background, level objects and airports, the aircraft
// in play, the flight paths (through PathControl::Path::list), the statistics of the game,
// the quad tree and the in-game interface.
//
// Its sources are split by phase:
//   Game.cpp         construction, level building, adding and looking up objects, destruction
//   GameUpdate.cpp   the per-frame update, clean-up, quad tree, collisions, warnings
//   GameTouch.cpp    the touch handlers, the landing approach and the landing
//   GameFriendly.cpp friendly traffic: flight lines on the screen and their announcement
//   GameSession.cpp  start, replay, pause, resume, back key, end, result, leaving, fades
//   GameWatch.cpp    the game recorded in memory, and watching it again from the game over
//
// While it exists, AppData::currentGame and GameContext::current() point at it. The class-wide
// values Game::gameStatus, Game::GAME_SPEED_FAKTOR, Game::LEVEL_SPEED_FAKTOR,
// Game::PLANES_SPEED_FAKTOR and Game::RUNWAY_COLOR are those of GameGlobals.
//
// Units: positions in design points (origin bottom-left, y up), times in seconds, headings in
// radians clockwise.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "frame/AppLayer.h"
#include "session/GameController.h"
#include "session/GameRecording.h"
#include "session/QuadTree.h"
#include "session/RecordingPlayer.h"
#include "world/GameContext.h"
#include "world/GameGlobals.h"
#include "world/GameObject.h"
#include "world/PathControl.h"

namespace engine {
class Event;
struct InputEvent;
class LayerColor;
class Node;
class Touch;
}  // namespace engine

class Airplane;
class Airport;
class GameDraw;
class GameInterface;
class GameStatistics;
class Runway;

class Game : public orv::AppLayer,
             public GameGlobals,
             public GameContext,
             public GameController::Host {
public:
    // Seconds of the fades from and to black.
    static constexpr float FADE_TIME = 1.0f;
    // Action tag of the fade sequences.
    static constexpr int FADE_ACTION_TAG = 101;
    // The crash marker: frames, colour and scale per unit of crash size.
    static constexpr const char* CRASH_MARKER_FRAME = "fx/crash-marker.png";
    static constexpr const char* CRASH_SCORCH_FRAME = "fx/scorch.png";
    static constexpr engine::Color3B CRASH_MARKER_COLOR{255, 90, 80};
    static constexpr float CRASH_MARKER_SCALE = 0.55f;
    // Seconds from the crash that ends the game to the game-over layer (scheduler time).
    static constexpr float GAME_OVER_DELAY = 3.0f;
    // Key of the one-shot timer that shows the game-over screen.
    static constexpr const char* GAME_OVER_TIMER = "captureScreen";
    // Fixed priority of the multi-touch listener.
    static constexpr int TOUCH_PRIORITY = 100;
    // Seconds an incoming warning is shown before its aircraft enters.
    static constexpr float INCOMING_WARNING_TIME = 2.0f;
    // Inset of the finger clamp area from the safe area, design points.
    static constexpr float PATH_LIMIT_INSET = 5.0f;
    // Slack added to the reach of two objects' circles before a pair is skipped unplaced,
    // design points.
    static constexpr float COLLISION_REACH_MARGIN = 0.01f;
    // Name of the layer node.
    static constexpr const char* LAYER_NAME = "Game";
    // The level speed factors a level may ask for, and the one played when it asks for another.
    static constexpr double MIN_LEVEL_SPEED = 0.1;
    static constexpr double MAX_LEVEL_SPEED = 10.0;
    static constexpr double DEFAULT_LEVEL_SPEED = 1.0;
    // A flight-line point this near the entry point counts as the entry itself, design points.
    static constexpr float FLIGHT_LINE_ENTRY_SLACK = 1.0f;

    // A friendly flight line as it stands on this screen: the entry point on its edge, the
    // heading it enters with (radians clockwise) and the four points it flies through.
    struct FriendlyRoute {
        engine::Vec2 entry;
        float heading = 0.0f;
        int edge = 1;
        std::vector<engine::Vec2> points;
    };
    // Places the design points of `line` on the screen as level objects are placed (the
    // design width centred, inside the safe area, times the level's object scale).
    static FriendlyRoute placeFlightLine(const GameController::AutoPlaneIncomingPoints& line);

    // A built game layer of `levelId` in group `levelGroup` (autoreleased), or null when the
    // layer cannot be built: a level file that cannot be read, lacks "levelSpeedFaktor",
    // "bgTexture" or "airports", or holds an object without "type", or traffic that gives no
    // arrivals, gives null with one line on stderr naming the file and the problem. The
    // caller adds the layer to the scene.
    [[nodiscard]] static Game* createGame(int levelId, const std::string& levelGroup);
    ~Game() override;

    // [SECTION] Building (Game.cpp)
    // Design resolution, achievements, level (with its traffic), then the instructions or
    // setupGame().
    // False when the level cannot be built.
    bool buildLayer();
    // Called by the instructions layer when it is dismissed: setupGame().
    void tutorialReady() override;
    // Registers the touch listener, schedules the per-frame update, startGame().
    void setupGame();
    // Reads the level file, creates the traffic controller and builds the field. False (with
    // one line on stderr) when the level file is malformed; nothing is built then.
    bool buildLevel();
    // The level's "levelSpeedFaktor": a number (or the text of one) from MIN_LEVEL_SPEED to
    // MAX_LEVEL_SPEED; anything else gives one line on stderr and DEFAULT_LEVEL_SPEED.
    double readLevelSpeed(const engine::Value& value) const;
    // Loads the sheets of "spriteSheets" (last entry first) and remembers them.
    void loadLevelExtraSpriteSheets(const engine::ValueMap& level);
    // Adds an "OBSTACLE" or "DECORATION" object dictionary; other types are skipped.
    void addGameObj(const engine::ValueMap& object);
    // Adds an airport read from its dictionary.
    void addAirport(const engine::ValueMap& airport);
    // Announces an arrival: an incoming warning for the model at the edge, which calls
    // addPlane when its INCOMING_WARNING_TIME is up.
    void addIncomingPlane(const GameController::IncomingData& data, int runwayId,
                          const GameController::IncomingExtras& extras) override;
    // Creates an aircraft from `data`, without traffic extras, and puts it in play (objects,
    // selectablePlanes, cruisingPlanesNode; night set-up on night levels) and reports the
    // arrival to the statistics. Returns the aircraft, or null (nothing reported) when none
    // could be created.
    Airplane* addPlane(const GameObject::IncomingObjectData& data);
    // Does nothing.
    void resetLayer() {}

    // [SECTION] Virtual slots, in order
    // The first object with `objectId` among `objects`, then `obstacles`; null when none.
    GameObject* findObjectWithId(std::int64_t objectId) override;
    // An incoming warning's time is up: addPlane(data), then the aircraft gets `extras`.
    void addPlane(const GameObject::IncomingObjectData& data,
                  const GameController::IncomingExtras& extras) override;
    virtual void addInvalidIncomingPosition(
        const GameController::InvalidIncomingPosition& position) {
        (void)position;
    }
    virtual void removeInvalidIncomingPositionsWithObjectId(std::int64_t objectId) {
        (void)objectId;
    }
    virtual bool displayExtraInformationOnGameOver() { return false; }
    virtual std::string getGameOverScore() { return std::string(); }
    virtual std::string getGameOverHighScore() { return std::string(); }
    // Starts the game, or starts it again on this layer (GameSession.cpp).
    virtual void startGame();
    // The game-over layer's replay: startGame().
    void retryGame() override;
    // Marks every dynamic object REMOVED; the next clean-up drops them.
    virtual void removeDynamicObjects();
    // True when the level has a stored high score (> 0) that this game's landings beat; once
    // the result is written, whether they beat the best stored before it.
    bool displayNewRecordMessage() override;
    // Offers the landed count to the level's high score.
    virtual void storeNewRecord();
    // Places a departure on a free open runway; false when none is free (GameTakeOff.cpp).
    bool requestTakeOffPlane(GameController::TakeOffPlane& plane) override;
    // Announces a friendly aircraft of `plane`'s model at the edge where `line` enters; it
    // flies the line and leaves the screen (GameFriendly.cpp). False when the model is
    // unknown or the field is not built.
    bool addFriendlyIncomingPlane(const GameController::FriendlyIncomingPlane& plane,
                                  const GameController::AutoPlaneIncomingPoints& line) override;
    // Reads the level flags of the level dictionary.
    virtual void setLevelExtras(const engine::ValueMap& level);
    // Collisions between the objects and their quad-tree candidates; lives and crashes.
    virtual void checkCollisions();
    // Rebuilds the quad tree from the collidable obstacles and objects.
    virtual void updateQuadTrees();
    // Drops the objects marked REMOVED, reporting traffic that left the screen.
    virtual void cleanObjectsArray();
    // Moves obstacles, objects and airports; updates the orphaned trails.
    virtual void updateGameObjects(float dt);
    // stop() on every object, then every obstacle.
    virtual void stopGameObjects();
    // Adds "objects", the airports and "objects-top", each array last element first.
    virtual void drawLevelComponents(const engine::ValueMap& level);
    // Creates the departing aircraft of `plane` on `runway`; false when none could be made
    // (GameTakeOff.cpp).
    virtual bool addTakeOffPlane(Runway* runway, GameController::TakeOffPlane& plane);

    // [SECTION] Frame update and collisions (GameUpdate.cpp)
    // One playing frame, in a fixed order of phases; nothing unless the game is being played
    // (GAME_PLAYING).
    void update(float dt) override;
    // Whether a collision circle of `a` overlaps one of `b`; false for the same object.
    bool checkCollision(GameObject* a, GameObject* b) const;
    // A crash costs a life unless graceTime is 0 or more; the last life ends the game.
    void removeLive() override;
    // After a crash: blink both when the game just ended, else crash the aircraft among them.
    void planesHadCollide(GameObject* a, GameObject* b);
    // Turns the aircraft along their paths and tests their landings.
    void updatePathObjects(float dt);
    // Adds or removes the proximity warning of every object that shows warnings.
    void checkProximityWarnings();
    // Whether `a` and `b` are closer than the sum of their warning radii.
    bool checkProximityWarning(GameObject* a, GameObject* b) const;
    // The pulsing ring of an aircraft that has just got its proximity warning.
    void addCollisionWarningAnimation(Airplane* aircraft) override;
    // The explosion (shaking the field briefly) and the marker of a crash, in crashEffectsNode.
    void addCrashEffects(const engine::Vec2& at, float size, std::uint32_t seed) override;
    // Removes every explosion and crash marker (a new game starts).
    void removeCrashEffects();

    // [SECTION] Touch input and landing (GameTouch.cpp)
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesCancelled(const std::vector<engine::Touch*>& touches,
                            engine::Event* event) override;
    // Asks the airports whether the finger at `point` brings the path into a landing
    // approach; when one does, the aircraft starts its landing sequence.
    bool checkLandingSequence(GameObject* aircraft, PathControl::Path* path,
                              PathControl::Point point);
    // Lands an aircraft in its landing sequence once it is close enough.
    void checkLand(GameObject* aircraft, PathControl::Path* path);

    // [SECTION] Session flow (GameSession.cpp)
    // Playing -> paused, with the pause layer; nothing in any other status or once leaving.
    void pauseGame() override;
    // Paused -> playing; nothing in any other status or once leaving. The caller removes the
    // pause layer.
    void resumeGame() override;
    // Playing -> ended: the result is written at once (updateScores()); the game-over layer
    // follows GAME_OVER_DELAY seconds later.
    void endGame();
    // Writes the game's result once per game and flushes it: high score, games finished,
    // landings of the group. Later calls for the same game do nothing.
    void updateScores();
    // The pause layer's navigation: updateScores(), then leaveGame().
    void quitGame() override;
    // Stops and clears the game and removes the layer (fading to black).
    void leaveGame() override;
    // The one-shot timer of endGame().
    void captureScreen(float dt);
    void captureScreenCallBack(bool succeeded, const std::string& fileName);
    void showGameOverInterface();
    void clearGame();
    void stopGameActions();
    void stopIncomingWarnings();
    void removeIncomingWarnings();
    void stopLandingMessages();
    void removeLandingMessages();
    void removeGameTrails();
    void stopCollisionWarningAnimations();
    void removeCollisionWarningAnimations();
    // The back key (6) pauses while playing and resumes while paused, with "btn-press";
    // nothing once the game is leaving.
    void onKeyReleased(int keyCode, engine::Event* event) override;
    void animateIn() override;
    void animateInDone() override;
    void animateOut() override;
    // Shows again what the field covered (see coverLayersBelow).
    void onExit() override;
    // The field fills the screen with its opaque ground once faded in: the menus' water below it
    // cannot be seen, so it is not drawn while the game covers it (one full-screen fill less
    // per frame). `covered` false shows it again.
    void coverLayersBelow(bool covered);
    void animateOutDone() override;
    // Gives the menus their design resolution back, adds the start page, removes the layer.
    void layerDidDisappear() override;

    // [SECTION] Watching the last game (GameWatch.cpp)
    // Director steps per shown frame while a game is watched (double speed), and while the
    // watch skips to its end (ten seconds of a 60-frame game per frame).
    static constexpr int WATCH_STEPS_PER_FRAME = 2;
    static constexpr int SKIP_STEPS_PER_FRAME = 600;
    // A game starts (not a watched one): the recording starts over, from where the game
    // starts (the random sources, the next object id, the airports' headings).
    void beginRecording();
    // Every update, whatever the status, with the update's `dt` (the director's frame time,
    // seconds): the recording notes the frame, or the watch moves on.
    void noteFrameForWatch(float dt);
    // The game over: the recording is complete; a watch ends and gives the game-over screen.
    void recordingReachedGameOver();
    bool canWatchLastGame() const override;
    // The game that just ended is played again from its start, from its recording, at double
    // speed under the watch layer; it writes no result. Back at its game over, the game-over
    // screen comes back.
    void watchLastGame() override;
    // The watch runs on to the game over without drawing most frames, and silent.
    void skipWatch() override;
    bool isWatching() const override { return watching; }
    bool isSkippingWatch() const { return watching && skipping; }
    const GameRecording& getRecording() const { return recording; }
    // The viewer's own input while watching: the back key skips, touches go to the watch
    // layer, going to the background holds the watch until the foreground.
    void watchUserInput(const engine::InputEvent& event);
    // The watch is over (at its game over, or cut short): the input player goes, and so do the
    // watch layer and the silence of a skip.
    void endWatch();

    // [SECTION] Look-ups
    // The running game when it is an in-play layer (not a stand-in), or null.
    static Game* current() { return dynamic_cast<Game*>(GameContext::current()); }
    // The first runway with `runwayId`, airports in order and runways in order; null when none.
    Runway* getRunwayWithId(int runwayId) override;
    GameStatistics* getStatistics() const override { return statistics.get(); }
    double getGameTime() const override { return gameTime; }
    int getLives() const override { return lives; }
    int getLevelId() const { return levelId; }
    const std::string& getLevelGroup() const { return levelGroup; }
    const std::string& getLevelFile() const { return levelFile; }

    // [SECTION] State, in order (containers and level flags are GameContext's)
    QuadTree quadTree;
    bool friendlyPlanes = false;             // "friendlyPlanes" read as a boolean
    GameDraw* pathsNode = nullptr;           // child of the layer (null until that node exists)
    engine::Node* safeAreaNode = nullptr;    // child of the layer; may be absent
    GameInterface* gameInterface = nullptr;  // child of the layer; may be absent
    std::vector<engine::RefPtr<GameObject>> objects;  // aircraft in play
    std::vector<engine::RefPtr<GameObject>> obstacles;
    std::vector<engine::RefPtr<GameObject>> decorations;
    std::vector<Airport*> airports;  // children of the layer, which keeps them alive
    int lives = 0;
    float graceTime = 0.0f;  // seconds; while >= 0 a collision costs no life
    int levelId = 0;
    std::string levelGroup;
    std::vector<engine::RefPtr<GameObject>> selectablePlanes;  // the same aircraft as objects
    std::unique_ptr<GameStatistics> statistics;
    std::unique_ptr<GameController> controller;  // created by buildLayer
    double gameTime = 0.0;                       // seconds played in this game
    engine::Node* backgroundNode = nullptr;      // child of the layer
    std::vector<std::string> extraSpriteSheets;  // "spriteSheets" entries with ".plist"
    PathControl::Rectangle pathLimits;           // finger points are clamped to it
    engine::LayerColor* fadeLayer = nullptr;     // child of the layer while a fade runs
    std::string levelFile;                       // the level file read by buildLevel
    std::string levelSheet;                      // the level's own sprite sheet

protected:
    Game();
    bool init() override;
    template <typename T, typename... A>
    friend T* engine::createAutoreleased(A&&...);

private:
    // addPlane with `extras`: creates the aircraft and puts it in play; null when none.
    Airplane* putPlaneInPlay(const GameObject::IncomingObjectData& data,
                             const GameController::IncomingExtras& extras);
    // Reports one object that left the screen to the statistics and the traffic.
    void reportDeparture(GameObject* object);
    // Which of the required keys the level dictionary lacks (first missing), or null.
    static const char* findMissingKey(const engine::ValueMap& level);

    // Candidates of one collision query, reused for every object of a frame.
    std::vector<GameObject*> candidates;
    bool listening = false;       // setupGame() has run
    bool leaving = false;         // leaveGame() has run: the layer fades out and goes
    bool resultRecorded = false;  // updateScores() has written this game's result
    bool newRecord = false;       // this game beat the best stored before it
    // The game in progress (or the last one) in memory, and its playback while watched.
    GameRecording recording;
    RecordingPlayer watchPlayer;
    int recorderId = 0;  // the recording's recorder on the application (0: none yet)
    bool watching = false;
    bool skipping = false;
    // The watch layer in the scene while watching (the scene keeps it too).
    engine::RefPtr<orv::AppLayer> watchLayer;
};
