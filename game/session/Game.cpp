// The in-play layer: construction, level building, adding and looking up objects, and
// destruction.
//
// [SECTION] Construction
// [SECTION] Building the layer
// [SECTION] Reading the level file
// [SECTION] Adding objects
// [SECTION] Look-ups
#include "session/Game.h"

#include <algorithm>
#include <cstdio>

#include "data/Achievements.h"
#include "data/AppData.h"
#include "data/AppLevels.h"
#include "data/GameStatistics.h"
#include "engine/base/Macros.h"
#include "engine/base/Math.h"
#include "engine/core/Director.h"
#include "engine/events/EventListener.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/Application.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "frame/AppScene.h"
#include "frame/SafeArea.h"
#include "frame/Screens.h"
#include "interface/GameInterface.h"
#include "overlays/IncomingWarning.h"
#include "overlays/LandingLabel.h"
#include "services/TexturesHelper.h"
#include "session/GameDraw.h"
#include "util/DataFile.h"
#include "util/StringUtils.h"
#include "world/Airplane.h"
#include "world/Airport.h"
#include "world/Obstacle.h"
#include "world/Runway.h"

namespace {

// Sheets the layer loads when it is constructed and releases when it is destroyed.
// "icons.plist" holds the icons of the departures' take-off messages.
constexpr const char* kSheets[] = {"game/play-interface.plist",
                                   "game-interface/game-interface.plist",
                                   "speed-interface.plist",
                                   "sprites.plist",
                                   "sprites-aldane.plist",
                                   "safe-area.plist",
                                   "airport-runways/airport-runways.plist",
                                   "icons.plist"};

// Degrees to radians, as the level files' wind angle is converted.
constexpr float kDegreesToRadians = engine::kPi / 180.0f;

// Whether an array of object dictionaries has an element without a string "type".
bool lacksType(const engine::ValueMap& level, const char* key) {
    const engine::Value* array = engine::findValue(level, key);
    if (!array || array->getType() != engine::Value::Type::Vector) return false;
    for (const engine::Value& element : array->asValueVector()) {
        if (element.getType() != engine::Value::Type::Map) return true;
        const engine::Value* type = engine::findValue(element.asValueMap(), "type");
        if (!type || type->getType() != engine::Value::Type::String) return true;
    }
    return false;
}

}  // namespace

// [SECTION] Construction

Game* Game::createGame(int levelId, const std::string& levelGroup) {
    AppData::getInstance()->resetTableScale(levelId);
    // Owned here until it is built: a layer that cannot be built goes at once, so no trace of
    // it (the store's current game, its sheets) outlives this call.
    auto* game = new Game();
    if (!game->init()) {
        game->release();
        return nullptr;
    }
    game->setName(LAYER_NAME);
    game->levelId = levelId;
    game->levelGroup = levelGroup;
    if (!game->buildLayer()) {
        game->release();
        return nullptr;
    }
    game->autorelease();
    return game;
}

Game::Game() {
    scaleOnAnimateOut = false;
    setName(LAYER_NAME);
    if (orv::AppScene* scene = orv::AppScene::getInstance()) {
        for (const char* sheet : kSheets) scene->loadSprites(sheet);
    }
    // Whatever the previous game left behind (paused after a quit, game over), this one has
    // not started: the back key and the pause button do nothing until startGame().
    Game::gameStatus = GAME_NOT_STARTED;
    statistics = std::make_unique<GameStatistics>();
}

bool Game::init() {
    return orv::AppLayer::init();
}

Game::~Game() {
    // The application lets go of the recording's recorder and of a watch still playing.
    engine::Application* app = engine::Application::getInstance();
    if (app->getInputPlayer() == &watchPlayer) app->setInputPlayer(nullptr);
    if (recorderId != 0) app->removeInputRecorder(recorderId);
    // Everything this game loaded goes back, so that game after game leaves the sheets'
    // reference counts where they were (what the menus hold stays loaded through them).
    if (orv::AppScene* scene = orv::AppScene::getInstance()) {
        for (auto it = extraSpriteSheets.rbegin(); it != extraSpriteSheets.rend(); ++it)
            scene->unloadSprites(*it);
        if (!levelSheet.empty()) scene->unloadSprites(levelSheet);
        for (const char* sheet : kSheets) scene->unloadSprites(sheet);
    }
    quadTree.clear();
    // Paths name their aircraft by id; none may steer an aircraft of the next game. (This game
    // stays the current one until its GameContext part goes.)
    const RunningGame* current = AppData::getInstance()->currentGame;
    if (current == nullptr || current == this) PathControl::Path::clearPathList();
    objects.clear();
    selectablePlanes.clear();
    controller.reset();
    obstacles.clear();
    decorations.clear();
    airports.clear();
    orphanTrails.clear();
    statistics.reset();
}

// [SECTION] Building the layer

bool Game::buildLayer() {
    orv::AppScene* scene = orv::AppScene::getInstance();
    if (scene) {
        const engine::Size size = AppLevels::getInstance()->isLevelForTablets(levelId)
                                      ? scene->getDesignResolutionTablet()
                                      : scene->getDesignResolutionMobile();
        SafeArea::getInstance()->resizeSafeArea(true, size);
    }
    Achievements::getInstance()->setLevel(levelId);
    if (!buildLevel()) {
        // The menus get their design resolution back; the caller stays where it is.
        if (scene) scene->layOutForMenus();
        return false;
    }
    engine::Node* instructions = Screens::make(Screens::table().levelInstructions, levelId);
    if (instructions)
        addChild(instructions);
    else
        setupGame();
    return true;
}

void Game::tutorialReady() {
    setupGame();
}

void Game::setupGame() {
    if (!listening) {
        engine::EventListenerTouchAllAtOnce* touch = engine::EventListenerTouchAllAtOnce::create();
        touch->onTouchesBegan = [this](const std::vector<engine::Touch*>& t, engine::Event* e) {
            onTouchesBegan(t, e);
        };
        touch->onTouchesMoved = [this](const std::vector<engine::Touch*>& t, engine::Event* e) {
            onTouchesMoved(t, e);
        };
        touch->onTouchesEnded = [this](const std::vector<engine::Touch*>& t, engine::Event* e) {
            onTouchesEnded(t, e);
        };
        touch->onTouchesCancelled = [this](const std::vector<engine::Touch*>& t, engine::Event* e) {
            onTouchesCancelled(t, e);
        };
        addEvent(touch, TOUCH_PRIORITY);
        scheduleUpdate();
        listening = true;
    }
    startGame();
}

// [SECTION] Reading the level file

const char* Game::findMissingKey(const engine::ValueMap& level) {
    for (const char* key : {"levelSpeedFaktor", "bgTexture", "airports"})
        if (!engine::findValue(level, key)) return key;
    return nullptr;
}

bool Game::buildLevel() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Size inset = SafeArea::getInstance()->getSafeArea();
    const std::string folder = AppLevels::getInstance()->getLevelFullFolder(levelId, levelGroup);
    if (folder.empty()) {
        engine::logError("level %d: not in the level catalogue", levelId);
        return false;
    }
    levelFile = folder + "/level" + std::string() + ".xml";
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!files->isFileExist(levelFile)) {
        engine::logError("%s: level file not found", levelFile.c_str());
        return false;
    }
    const engine::ValueMap level = files->getValueMapFromFile(levelFile);
    // A malformed level builds nothing: the checks run before any sheet or node is made.
    if (level.empty()) {
        engine::logError("%s: not a readable level dictionary", levelFile.c_str());
        return false;
    }
    if (const char* missing = findMissingKey(level)) {
        engine::logError("%s: missing required key \"%s\"", levelFile.c_str(), missing);
        return false;
    }
    // A level without a single airport can never be played to an end: refuse it.
    if (const engine::Value* list = engine::findValue(level, "airports");
        list->getType() != engine::Value::Type::Vector || list->asValueVector().empty()) {
        engine::logError("%s: \"airports\" must be a non-empty array of airports",
                         levelFile.c_str());
        return false;
    }
    for (const char* key : {"objects", "objects-top"}) {
        if (lacksType(level, key)) {
            engine::logError("%s: an element of \"%s\" has no \"type\"", levelFile.c_str(), key);
            return false;
        }
    }

    // The traffic of a level that builds, from the level's own folder; a malformed level reads
    // no traffic file. Traffic that gives no arrivals would make an endless empty level: it is
    // refused like a malformed level (the controller said why, naming the file).
    controller = std::make_unique<GameController>(levelId, levelGroup, this);
    if (!controller->isPlayable()) {
        controller.reset();
        return false;
    }

    orv::AppScene* scene = orv::AppScene::getInstance();
    levelSheet = folder + ".plist";
    if (scene) scene->loadSprites(levelSheet);

    loadLevelExtraSpriteSheets(level);
    setLevelExtras(level);
    if (friendlyPlanes) controller->loadFriendlyData();
    if (lowOnFuel) controller->setLowOnFuel(level);
    LandingLabel::setLandingLabels(level);

    Game::LEVEL_SPEED_FAKTOR = readLevelSpeed(*engine::findValue(level, "levelSpeedFaktor"));

    engine::Sprite* background = orv::TexturesHelper::fillScreenWithTexture(
        engine::findValue(level, "bgTexture")->asString(), 1.0f);
    if (background) {
        if (const engine::Value* tint = engine::findValue(level, "bgTextureTint")) {
            const std::vector<int> rgb = spliti(tint->asString(), ',');
            // Missing channels read as 0; each is kept within 0-255.
            auto channel = [&rgb](size_t i) {
                return static_cast<uint8_t>(i < rgb.size() ? std::clamp(rgb[i], 0, 255) : 0);
            };
            background->setColor(engine::Color3B(channel(0), channel(1), channel(2)));
        }
    }
    backgroundNode = engine::Node::create();
    if (background) backgroundNode->addChild(background);

    pathLimits =
        PathControl::Rectangle{inset.width + PATH_LIMIT_INSET, inset.height + PATH_LIMIT_INSET,
                               visible.width - inset.width - PATH_LIMIT_INSET,
                               visible.height - inset.height - PATH_LIMIT_INSET};

    collisionWarningsNode = engine::Node::create();
    damageTrailsNode = engine::Node::create();
    cruisingPlanesNode = engine::Node::create();
    groundPlanesNode = engine::Node::create();
    takeOffPlanesNode = engine::Node::create();
    warningsNode = engine::Node::create();
    labelsNode = engine::Node::create();
    crashEffectsNode = engine::Node::create();
    pathsNode = GameDraw::createGameDraw();
    safeAreaNode = scene ? SafeArea::getInstance()->createSafeArea() : nullptr;
    gameInterface = GameInterface::createGameInterface(levelId);

    addChild(backgroundNode);
    drawLevelComponents(level);
    // The traffic's runway ids are checked against the runways just built.
    controller->reportUnknownRunways(
        [this](int runwayId) { return getRunwayWithId(runwayId) != nullptr; });
    if (pathsNode) addChild(pathsNode);
    addChild(collisionWarningsNode);
    // Smoke trails lie under every aircraft, so a trail never covers its own aircraft.
    addChild(damageTrailsNode);
    addChild(groundPlanesNode);
    addChild(takeOffPlanesNode);
    addChild(cruisingPlanesNode);
    addChild(crashEffectsNode);
    if (safeAreaNode) addChild(safeAreaNode);
    if (gameInterface) addChild(gameInterface);
    addChild(warningsNode);
    addChild(labelsNode);
    return true;
}

double Game::readLevelSpeed(const engine::Value& value) const {
    const bool number = value.isNumber() || (value.getType() == engine::Value::Type::String &&
                                             isDecimalNumber(value.asString()));
    const double factor = number ? value.asDouble() : 0.0;
    if (number && factor >= MIN_LEVEL_SPEED && factor <= MAX_LEVEL_SPEED) return factor;
    // Absurd speeds (none, backwards, frozen or beyond the screen in a frame) play nothing
    // sensible: one line, and the level plays at the ordinary speed.
    char shown[32];
    std::snprintf(shown, sizeof shown, "%g", factor);
    const std::string what = number ? std::string(shown)
                             : value.getType() == engine::Value::Type::String
                                 ? "the text \"" + value.asString() + "\""
                                 : std::string(DataFile::typeName(value));
    engine::logError("%s: \"levelSpeedFaktor\" is %s, not a speed factor from %g to %g; %g is used",
                     levelFile.c_str(), what.c_str(), MIN_LEVEL_SPEED, MAX_LEVEL_SPEED,
                     DEFAULT_LEVEL_SPEED);
    return DEFAULT_LEVEL_SPEED;
}

void Game::loadLevelExtraSpriteSheets(const engine::ValueMap& level) {
    const engine::Value* sheets = engine::findValue(level, "spriteSheets");
    if (!sheets) return;
    const engine::ValueVector& names = sheets->asValueVector();
    orv::AppScene* scene = orv::AppScene::getInstance();
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        extraSpriteSheets.push_back(it->asString() + ".plist");
        if (scene) scene->loadSprites(extraSpriteSheets.back());
    }
}

void Game::setLevelExtras(const engine::ValueMap& level) {
    isHdLevel = engine::findValue(level, "hd") != nullptr;
    isNight = engine::findValue(level, "night") != nullptr;
    const engine::Value* damage = engine::findValue(level, "combatDamageFaktor");
    combatDamageFaktor = damage ? damage->asFloat() : 1.0f;
    hasLights = engine::findValue(level, "lights") != nullptr;
    frozenRunways = engine::findValue(level, "frozenRunways") != nullptr;
    lowOnFuel = engine::findValue(level, "lowOnFuel") != nullptr;
    const engine::Value* friendly = engine::findValue(level, "friendlyPlanes");
    friendlyPlanes = friendly ? friendly->asBool() : false;
    wind[0] = wind[1] = wind[2] = 0.0f;
    if (const engine::Value* w = engine::findValue(level, "wind")) {
        const std::vector<float> parts = splitf(w->asString(), ',');
        for (size_t i = 0; i < 3 && i < parts.size(); ++i) wind[i] = parts[i];
        wind[2] *= kDegreesToRadians;
    }
}

void Game::drawLevelComponents(const engine::ValueMap& level) {
    auto addAll = [this, &level](const char* key, auto add) {
        const engine::Value* array = engine::findValue(level, key);
        if (!array) return;
        const engine::ValueVector& elements = array->asValueVector();
        for (auto it = elements.rbegin(); it != elements.rend(); ++it)
            (this->*add)(it->asValueMap());
    };
    addAll("objects", &Game::addGameObj);
    addAll("airports", &Game::addAirport);
    addAll("objects-top", &Game::addGameObj);
}

// [SECTION] Adding objects

void Game::addGameObj(const engine::ValueMap& object) {
    const engine::Value* typeValue = engine::findValue(object, "type");
    const std::string type = typeValue ? typeValue->asString() : std::string();
    if (type == "OBSTACLE") {
        if (Obstacle* obstacle = Obstacle::createObstacle(object)) {
            obstacles.emplace_back(obstacle);
            addChild(obstacle);
        }
    } else if (type == "DECORATION") {
        if (GameObject* decoration = GameObject::createGameObject()) {
            decoration->kind = DECORATION;
            decoration->setObjectData(object);
            decorations.emplace_back(decoration);
            addChild(decoration);
        }
    }
}

Airplane* Game::addPlane(const GameObject::IncomingObjectData& data) {
    return putPlaneInPlay(data, GameController::IncomingExtras());
}

void Game::addPlane(const GameObject::IncomingObjectData& data,
                    const GameController::IncomingExtras& extras) {
    putPlaneInPlay(data, extras);
}

Airplane* Game::putPlaneInPlay(const GameObject::IncomingObjectData& data,
                               const GameController::IncomingExtras& extras) {
    Airplane* aircraft = Airplane::createPlane(data);
    // An arrival that could not be built (its model is not in the catalogue) is not in the
    // air: counting it would leave the aircraft-in-the-air count high for the whole game.
    if (!aircraft) {
        if (data.player == FRIENDLY && controller)
            controller->friendlyPlaneGone();  // announced, but never in play
        return nullptr;
    }
    aircraft->setExtras(extras);
    if (isNight) aircraft->setupNightPlane(data);
    objects.emplace_back(aircraft);
    // Friendly traffic flies its own line: the player cannot pick it up.
    if (data.player != FRIENDLY) selectablePlanes.emplace_back(aircraft);
    cruisingPlanesNode->addChild(aircraft);
    statistics->planeArrived(gameTime);
    return aircraft;
}

void Game::addIncomingPlane(const GameController::IncomingData& data, int runwayId,
                            const GameController::IncomingExtras& extras) {
    IncomingWarning* warning =
        IncomingWarning::createIncomingPlaneWarning(data.planeId, USER, this);
    if (!warning) return;
    if (warningsNode) {
        warningsNode->addChild(warning);
        warning->setRunwayId(runwayId);
        warning->calculateWarningPosition(data);
    }
    warning->startIncomingWarning(INCOMING_WARNING_TIME);
    warning->setExtras(extras);
}

void Game::addAirport(const engine::ValueMap& airport) {
    if (Airport* created = Airport::createAirport(airport)) {
        airports.push_back(created);
        addChild(created);
    }
}

// [SECTION] Look-ups

GameObject* Game::findObjectWithId(std::int64_t objectId) {
    for (const auto& object : objects)
        if (object->objectId == objectId) return object.get();
    for (const auto& obstacle : obstacles)
        if (obstacle->objectId == objectId) return obstacle.get();
    return nullptr;
}

Runway* Game::getRunwayWithId(int runwayId) {
    for (Airport* airport : airports)
        for (const auto& runway : airport->getRunways())
            if (runway->runwayId == runwayId) return runway.get();
    return nullptr;
}
