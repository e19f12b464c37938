/*
 * Connects the shared screen table to the concrete screens and can begin a run inside a level.
 * gameScreens builds a table of factories, install assigns it to the shared table, and
 * startLevelDirectly makes its layers through that shared table, so the table must be filled
 * before it is called.
 */
#include "screens/ScreenSetup.h"

#include "engine/io/UserDefault.h"
#include "interface/GameInterfacePause.h"
#include "interface/GameOverLayer.h"
#include "interface/GameWatchLayer.h"
#include "menus/DifficultyLayer.h"
#include "menus/LanguageSelection.h"
#include "menus/MapPage.h"
#include "menus/SettingsPage.h"
#include "menus/SplashScreen.h"
#include "menus/StartPage.h"
#include "pages/LevelInstructionsLayer.h"
#include "pages/LoadingGameLayer.h"
#include "pages/MeetTheFleet.h"
#include "pages/TutorialPage.h"
#include "services/AppSound.h"
#include "session/Game.h"

// Each factory returns the screen's own type; the table's functions take it as an AppLayer.
Screens ScreenSetup::gameScreens() {
    Screens screens;
    screens.splashScreen = [] { return SplashScreen::createSplashScreen(); };
    screens.startPage = [] { return StartPage::createStartPage(); };
    screens.mapPage = [] { return MapPage::createMapPage(); };
    screens.settingsPage = [] { return SettingsPage::createSettingsPage(); };
    screens.languagePage = [] { return LanguageSelection::createLanguageSelection(); };
    screens.tutorialPage = [] { return TutorialPage::createTutorialPage(); };
    screens.fleetPage = [] { return MeetTheFleet::createMeetTheFleet(); };
    screens.loadingLayer = [](int level, const std::string& levelFile) {
        return LoadingGameLayer::createLoadingGameLayer(level, levelFile);
    };
    screens.game = [](int level, const std::string& levelFile) {
        return Game::createGame(level, levelFile);
    };
    screens.pauseLayer = [] { return GameInterfacePause::createGameInterfacePause(); };
    screens.gameOverLayer = [](int levelId) { return GameOverLayer::createGameOverLayer(levelId); };
    screens.watchLayer = [] { return GameWatchLayer::createGameWatchLayer(); };
    // The explicit return type hands this layer over as an engine::Node pointer, where the other
    // entries leave the type to be deduced.
    screens.levelInstructions = [](int levelId) -> engine::Node* {
        return LevelInstructionsLayer::createLevelInstructionsLayer(levelId);
    };
    return screens;
}

void ScreenSetup::install() {
    Screens::table() = gameScreens();
}

orv::AppLayer* ScreenSetup::startLevelDirectly(int level, int difficulty) {
    // Called for its side effect: the first call builds the sound manager, which reads the
    // settings and starts the music when it is on.
    orv::AppSound::getInstance();
    SplashScreen::loadSharedAssets();
    // The water under the menus, for when the player leaves the level.
    SplashScreen::addMenuBackground();
    // Any negative value leaves the stored difficulty alone. Otherwise the new value is in the
    // store before the level is built, and since it is flushed it also stays for later runs that
    // use the same store.
    if (difficulty >= 0) {
        engine::UserDefault::getInstance()->setIntegerForKey(DifficultyLayer::DIFFICULTY_KEY,
                                                             difficulty);
        engine::UserDefault::getInstance()->flush();
    }
    // Straight into play: no instruction pages before this one game.
    Screens& screens = Screens::table();
    // The entry is saved, cleared for the one build below and then put back, so levels started
    // later have their instruction pages again. This relies on screens being a reference; clearing
    // a copy would leave the shared table unchanged.
    const auto instructions = screens.levelInstructions;
    screens.levelInstructions = nullptr;
    orv::AppLayer* game = Screens::make(screens.game, level, "");
    // Restored before the result is looked at, so the entry comes back whether or not the level
    // could be built.
    screens.levelInstructions = instructions;
    return game ? game : Screens::make(screens.startPage);
}
