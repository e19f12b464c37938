// The map page: after a level group was chosen on the start page, the player picks the map to
// play. A carousel of the maps (every level of the maps group, in catalogue order) snaps like
// the start page's; each card shows the map's picture, its name and its best at the chosen
// traffic difficulty. Touching the card in the middle starts that map through the loading
// layer; touching a side card brings it to the middle. The back title at the top-left and
// the back key lead back to the groups. The map in the middle survives restarts in the
// key-value store; locked maps (see AppLevels) show what opens them and do not start. A row of
// dots at the bottom shows which map of how many stands in the middle.
#pragma once

#include <string>
#include <vector>

#include "menus/CarouselPage.h"
#include "menus/MapPageCell.h"

namespace engine {
class Label;
class Menu;
class Node;
class Ref;
}  // namespace engine

class MapPage : public CarouselPage {
public:
    static constexpr const char* LAYER_NAME = "MAP_PAGE_LAYER";
    /// Store key of the map in the middle of the carousel.
    static constexpr const char* LAST_MAP_FOCUS = "LAST_MAP_FOCUS";
    /// The page's own sheet (plain card, padlock).
    static constexpr const char* SHEET = "interface/map-page/map-page.plist";
    /// The picture of a map, in its level folder.
    static constexpr const char* PICTURE_FILE = "preview.png";
    /// Tag of the back title.
    static constexpr int TAG_BACK = 0;

    /// The page for the stored traffic difficulty, built (autoreleased); null when it cannot be
    /// made.
    [[nodiscard]] static MapPage* createMapPage();
    /// Writes the focus back to the store and unloads the page's sheet.
    ~MapPage() override;

    /// The stored focus (0 when none); setting writes and flushes.
    static int getLastMapFocus();
    static void setLastMapFocus(int index);

    /// Cards in the middle of the screen, the back title at the top-left with the traffic
    /// line under it, the dots at the bottom.
    void resetLayout() override;
    /// Steps the cards' scales; the dot of the map in the middle stands out.
    void update(float dt) override;
    /// Starts the map at `index` through the loading layer when it is open (only while the
    /// page's input is on); a locked map's padlock shakes.
    void gotoMap(long index);
    /// Back to the start page (only while the page's input is on).
    void gotoGroups();
    /// The back title's callback.
    void btnPress(engine::Ref* sender);
    /// The back key leads back to the groups.
    void onKeyReleased(int keyCode, engine::Event* event) override;

    /// The traffic difficulty the page shows the bests of ("game-difficulty").
    int getDifficulty() const { return difficulty; }
    const std::vector<MapPageCell::Card>& getCards() const { return cards; }
    engine::Menu* getMenu() const { return menu; }
    engine::Label* getSubtitle() const { return subtitle; }
    /// The row of dots, one per map (empty without the sheet's frame).
    engine::Node* getDots() const { return dots; }

protected:
    MapPage();
    template <typename T, typename... A>
    friend T* engine::createAutoreleased(A&&...);
    bool build();
    /// The cards of the catalogue's maps: open or locked, picture or plain, best at the page's
    /// difficulty. A map without its folder or picture is said once on stderr.
    void readCards();

    long cellCount() const override;
    CarouselCell* createCell(long index) override;
    void refillCell(CarouselCell* cell, long index) override;
    void middleCellTouched(long index) override;

    // Children of the page (kept alive by the tree); the subtitle is null when its font is
    // missing or the group has no traffic line.
    engine::Menu* menu = nullptr;
    engine::Label* subtitle = nullptr;
    engine::Node* dots = nullptr;
    std::vector<MapPageCell::Card> cards;
    int difficulty = 0;
    bool sheetLoaded = false;
};
