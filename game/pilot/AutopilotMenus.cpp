// The built-in pilot on the screens around a game: the start page, the map page, the
// instruction pages and the game-over screen. It looks at a screen for a while before it touches
// it, as a person does.
#include <algorithm>
#include <cstdio>

#include "engine/core/Director.h"
#include "engine/platform/InputInjector.h"
#include "engine/widgets/TableView.h"
#include "frame/AppScene.h"
#include "interface/GameOverLayer.h"
#include "interface/GameOverNavigation.h"
#include "interface/GameWatchLayer.h"
#include "menus/CircularButton.h"
#include "menus/MapPage.h"
#include "menus/MapPageCell.h"
#include "menus/StartPage.h"
#include "pages/LevelInstructionsLayer.h"
#include "pilot/Autopilot.h"
#include "pilot/ScreenLook.h"
#include "session/Game.h"

using engine::Vec2;
using ScreenLook::centreOf;
using ScreenLook::findLayer;
using ScreenLook::tap;

namespace {

// Frames a menu screen must have its input on before the pilot touches it (a person looks first).
constexpr int kMenuLookFrames = 30;
// The start page's middle group is touched this far below the screen's centre, design points.
constexpr float kMiddleGroupDrop = 10.0f;
// How far inside the carousel's edge the pilot touches a card that stands partly beyond it.
constexpr float kCarouselEdgeInset = 12.0f;

// Where a person touches a map card: its middle, or, for a card that stands partly beyond the
// carousel's view (a side card on a narrow screen), the middle of its height at the nearest
// point inside the view, where the carousel takes touches.
engine::Vec2 touchPoint(MapPageCell* cell, engine::Node* carousel) {
    engine::Vec2 p = centreOf(cell->getCard());
    const float left = carousel->convertToWorldSpace(engine::Vec2(0.0f, 0.0f)).x;
    const float right =
        carousel->convertToWorldSpace(engine::Vec2(carousel->getContentSize().width, 0.0f)).x;
    if (right - left > 2.0f * kCarouselEdgeInset)
        p.x = std::clamp(p.x, left + kCarouselEdgeInset, right - kCarouselEdgeInset);
    return p;
}

}  // namespace

bool Autopilot::stepInstructions() {
    if (!findLayer<LevelInstructionsLayer>(orv::AppScene::getInstance(), 3)) return false;
    // Nobody reads while the game still fades in from black.
    if (const Game* game = Game::current(); game && game->fadeLayer) return true;
    // A page is read for a second, then the back key closes them all (as their skip button).
    if (++menuWait > 2 * kMenuLookFrames) {
        engine::InputInjector::backKey();
        menuWait = kMenuLookFrames;
    }
    return true;
}

void Autopilot::stepMenus() {
    orv::AppScene* scene = orv::AppScene::getInstance();
    if (auto* maps = findLayer<MapPage>(scene, 1)) {
        stepMapPage(maps);
        return;
    }
    auto* start = findLayer<StartPage>(scene, 1);
    if (!start || !start->eventsActive()) {
        menuWait = 0;
        return;
    }
    if (++menuWait < kMenuLookFrames) return;
    menuWait = -10000;  // one touch per visit of the page
    if (!results.empty()) {
        std::printf("autoplay: start page\n");
        std::fflush(stdout);
    }
    if (options.road && !results.empty()) {
        wantQuit = true;
        return;
    }
    if (options.games > 0 && static_cast<int>(results.size()) >= options.games) {
        wantQuit = true;
        return;
    }
    // The group in the middle of the carousel stands at the centre of the screen.
    const engine::Director* director = engine::Director::getInstance();
    const Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    tap(Vec2(origin.x + visible.width * 0.5f, origin.y + visible.height * 0.5f - kMiddleGroupDrop));
}

void Autopilot::stepMapPage(MapPage* page) {
    if (!page->eventsActive()) {
        menuWait = 0;
        return;
    }
    if (++menuWait < kMenuLookFrames) return;
    menuWait = -10000;  // one touch per visit of the page
    // The cards the pilot sees: the one in the middle and the one left of it.
    const long middle = page->getFocusIndex();
    auto* card = dynamic_cast<MapPageCell*>(page->getCarousel()->cellAtIndex(middle));
    if (!card) return;
    if (card->isOpen()) {
        tap(touchPoint(card, page->getCarousel()));
        return;
    }
    // A locked map cannot be played: the map before it comes to the middle, and is looked at
    // again (the first maps are always open).
    if (auto* before = dynamic_cast<MapPageCell*>(page->getCarousel()->cellAtIndex(middle - 1))) {
        tap(touchPoint(before, page->getCarousel()));
        menuWait = 0;
    }
}

void Autopilot::stepGameOver() {
    auto* over = findLayer<GameOverLayer>(orv::AppScene::getInstance(), 1);
    if (!over || !over->eventsActive() || !over->getNavigation()) {
        gameOverWait = 0;
        return;
    }
    if (++gameOverWait != kMenuLookFrames) return;
    GameOverNavigation* nav = over->getNavigation();
    // Told to watch (and on the road) the game is watched once before the pilot goes on.
    if ((options.watch || options.road) && !watchedThisGame && nav->getWatchButton()) {
        watchedThisGame = true;
        tap(centreOf(nav->getWatchButton()));
        return;
    }
    const bool enough = options.games > 0 && static_cast<int>(results.size()) >= options.games;
    if (enough && options.replay && !options.road) {
        wantQuit = true;
        return;
    }
    CircularButton* button =
        (options.replay && !options.road) ? nav->getReplayButton() : nav->getMenuButton();
    if (button) tap(centreOf(button));
}

void Autopilot::stepWatch(Game* game) {
    gameOverWait = 0;
    if (watchFrames < 0) {
        watchFrames = 0;
        std::printf("autoplay: watching the last game (level %d)\n", game->getLevelId());
        std::fflush(stdout);
    }
    if (!options.road || ++watchFrames != options.skipWatchAfterFrames) return;
    auto* watch = findLayer<GameWatchLayer>(orv::AppScene::getInstance(), 1);
    if (!watch || !watch->getSkipButton()) return;
    tap(centreOf(watch->getSkipButton()));
    std::printf("autoplay: skipping the watch\n");
    std::fflush(stdout);
}
