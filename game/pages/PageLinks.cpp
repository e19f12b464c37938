/*
 * Keeps one table of replaceable functions through which the pages reach other screens and the
 * running game. The accessors return references into that table, so assigning to one changes the
 * link for later callers. The factories given to MenuNavigation are separate from the table, and
 * resetLinks does not touch them.
 */
#include "pages/PageLinks.h"

#include "data/AppData.h"
#include "menus/MenuNavigation.h"
#include "menus/SettingsPage.h"
#include "menus/StartPage.h"
#include "pages/LoadingGameLayer.h"
#include "pages/MeetTheFleet.h"
#include "pages/TutorialPage.h"
#include "session/Game.h"

namespace {

struct Links {
    PageLinks::PageFactory startPage;
    PageLinks::PageFactory settingsPage;
    PageLinks::GameFactory createGame;
    PageLinks::GameReady gameReady;
};

Links defaultLinks() {
    Links result;
    result.startPage = [] { return static_cast<orv::AppLayer*>(StartPage::createStartPage()); };
    result.settingsPage = [] {
        return static_cast<orv::AppLayer*>(SettingsPage::createSettingsPage());
    };
    result.createGame = [](int level, const std::string& levelFile) {
        return static_cast<orv::AppLayer*>(Game::createGame(level, levelFile));
    };
    result.gameReady = [] {
        // The game is looked up when the link is called, not when the table is built, so it is the
        // one current at that moment.
        Game* running = AppData::getInstance()->currentGame;
        if (!running) return false;
        running->tutorialReady();
        return true;
    };
    return result;
}

Links& links() {
    // Filled on first use, so a link can be read or replaced without any set-up call before it.
    static Links instance = defaultLinks();
    return instance;
}

}  // namespace

PageLinks::PageFactory& PageLinks::startPage() {
    return links().startPage;
}

PageLinks::PageFactory& PageLinks::settingsPage() {
    return links().settingsPage;
}

PageLinks::GameFactory& PageLinks::createGame() {
    return links().createGame;
}

PageLinks::GameReady& PageLinks::gameReady() {
    return links().gameReady;
}

void PageLinks::resetLinks() {
    // Assigns into the same object, so references obtained earlier stay valid and see the default
    // links again.
    links() = defaultLinks();
}

void PageLinks::installPageLinks() {
    MenuNavigation::setLoadingGameLayerFactory([](int level, const std::string& levelFile) {
        return static_cast<orv::AppLayer*>(
            LoadingGameLayer::createLoadingGameLayer(level, levelFile));
    });
    MenuNavigation::setMeetTheFleetFactory(
        [] { return static_cast<orv::AppLayer*>(MeetTheFleet::createMeetTheFleet()); });
    MenuNavigation::setTutorialPageFactory(
        [] { return static_cast<orv::AppLayer*>(TutorialPage::createTutorialPage()); });
}
