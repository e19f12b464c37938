// The main menu: the game's logo at the top, a carousel of the level groups in the middle and
// the quit, settings and fleet buttons at the bottom. The carousel snaps so that one group
// stands enlarged in the middle; touching that group chooses the traffic difficulty (the
// group's place in the carousel) and leads to the map page. The focused group survives
// restarts in the key-value store.
#pragma once

#include <functional>

#include "menus/CarouselPage.h"

namespace engine {
class Menu;
class Ref;
class Sprite;
}  // namespace engine

class StartPage : public CarouselPage {
public:
    static constexpr const char* LAYER_NAME = "START_PAGE_LAYER";
    /// Store key of the group in the middle of the carousel.
    static constexpr const char* LAST_LEVEL_GROUP_FOCUS = "LAST_LEVEL_GROUP_FOCUS";
    /// Button tags.
    enum ButtonTag : int { TAG_SETTINGS = 0, TAG_FLEET = 1, TAG_QUIT = 2 };
    /// Custom event raised when the player quits.
    static constexpr const char* CLOSE_GAME_EVENT = "closeGameEvent";
    /// Two back-key releases closer than this (seconds) minimise the application.
    static constexpr double DOUBLE_BACK_TIME = 1.5;

    /// The page, built (autoreleased); null when it cannot be made.
    [[nodiscard]] static StartPage* createStartPage();
    /// Writes the focus back to the store and unloads the page's sheets (not the icons).
    ~StartPage() override;

    /// The stored focus (0 when none); setting writes and flushes.
    static int getLastLevelGroupFocus();
    static void setLastLevelGroupFocus(int index);

    /// Builds the logo, buttons, carousel and the page's touch listener, then lays out.
    void buildLayout();
    /// Lays the page out against the scene's margins and shows the target group in the middle.
    void resetLayout() override;

    /// Stores `index` as the difficulty and replaces the page by the map page (only while the
    /// page's input is on).
    void gotoLevelGroup(int index);
    /// The callback of the three buttons (see ButtonTag).
    void btnPress(engine::Ref* sender);
    /// The back key twice within DOUBLE_BACK_TIME minimises the application.
    void onKeyReleased(int keyCode, engine::Event* event) override;

    /// What minimising means; by default the host activity's "minimizeApp". Tests count it.
    static void setMinimizeHandler(std::function<void()> handler);

    engine::Menu* getMenu() const { return menu; }
    engine::Sprite* getLogo() const { return logo; }

protected:
    StartPage();
    template <typename T, typename... A>
    friend T* engine::createAutoreleased(A&&...);
    long cellCount() const override;
    CarouselCell* createCell(long index) override;
    void refillCell(CarouselCell* cell, long index) override;
    void middleCellTouched(long index) override;
    /// Quits the application (see the quit button).
    void quit();

    // Children of the page (kept alive by the tree).
    engine::Sprite* logo = nullptr;
    engine::Menu* menu = nullptr;
    double lastBackKeyTime = -1.0e9;  // seconds; far back, so the first release is single
};
