#include "screens/ScreenSetup.h"

#include "interface/GameInterfacePause.h"
#include "interface/GameOverLayer.h"
#include "menus/LanguageSelection.h"
#include "menus/MapPage.h"
#include "menus/SettingsPage.h"
#include "menus/SplashScreen.h"
#include "menus/StartPage.h"
#include "pages/LevelInstructionsLayer.h"
#include "pages/LoadingGameLayer.h"
#include "pages/MeetTheFleet.h"
#include "pages/TutorialPage.h"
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
    screens.levelInstructions = [](int levelId) -> engine::Node* {
        return LevelInstructionsLayer::createLevelInstructionsLayer(levelId);
    };
    return screens;
}

void ScreenSetup::install() {
    Screens::table() = gameScreens();
}
