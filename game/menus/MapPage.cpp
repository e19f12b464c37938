// [SECTION] Construction  - sheet, cards, focus, building and layout
// [SECTION] Focus         - the stored focus
// [SECTION] Carousel      - the map cards
// [SECTION] Leaving       - a map, the groups
#include "menus/MapPage.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "data/AppLevels.h"
#include "engine/events/Event.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/TableView.h"
#include "frame/AppScene.h"
#include "frame/Screens.h"
#include "menus/DifficultyLayer.h"
#include "menus/InterfaceUtils.h"
#include "menus/SimpleTextButton.h"
#include "services/AppLanguage.h"
#include "services/AppSound.h"

namespace {

// The carousel's middle stands this far below the screen's middle, design points.
constexpr float kCarouselDrop = 10.0f;
// The traffic line under the back title: its size and how far below the title's middle.
constexpr float kSubtitleSize = 22.0f;
constexpr float kSubtitleDrop = 42.0f;
constexpr engine::Color4B kSubtitleColour(214, 240, 255, 255);
// The dots: their spacing and height above the bottom of the screen, points; the opacity and
// scale of the dot of a map that is not in the middle.
constexpr float kDotSpacing = 28.0f;
constexpr float kDotsRaise = 20.0f;
constexpr std::uint8_t kSideDotOpacity = 110;
constexpr float kSideDotScale = 0.7f;

// Each missing folder or picture is said once in a run, however often the page comes back.
bool firstReport(const std::string& path) {
    static std::set<std::string> reported;
    return reported.insert(path).second;
}

}  // namespace

// [SECTION] Construction

MapPage::MapPage() {
    if (orv::AppScene* scene = orv::AppScene::getInstance()) {
        scene->loadSprites(SHEET);
        sheetLoaded = true;
    }
    difficulty = DifficultyLayer::getDifficultyLevel();
    readCards();
    // A stored focus beyond the maps there are (a shorter catalogue, a broken store) is the
    // nearest map.
    focusIndex = targetIndex =
        std::clamp<long>(getLastMapFocus(), 0L, std::max(0L, cellCount() - 1));
}

MapPage::~MapPage() {
    setLastMapFocus(static_cast<int>(focusIndex));
    if (!sheetLoaded) return;
    if (orv::AppScene* scene = orv::AppScene::getInstance()) scene->unloadSprites(SHEET);
}

MapPage* MapPage::createMapPage() {
    MapPage* page = engine::createAutoreleased<MapPage>();
    if (!page || !page->build()) return nullptr;
    return page;
}

void MapPage::readCards() {
    AppLevels* levels = AppLevels::getInstance();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::vector<AppLevel>& maps = levels->getMaps();
    cards.clear();
    for (std::size_t i = 0; i < maps.size(); ++i) {
        MapPageCell::Card card;
        card.map = maps[i];
        card.open = levels->isMapOpen(i);
        if (i > 0) card.opener = maps[i - 1].name;
        const std::vector<std::int64_t> best =
            levels->getHighScoreForLevel(card.map.id, difficulty);
        card.best = best.empty() ? 0 : best[0];
        const std::string levelFile = levels->getLevelFullFolder(card.map.id, "level.xml");
        const std::string picture = levels->getLevelFullFolder(card.map.id, PICTURE_FILE);
        // Without its folder (no level file) or its picture the map is a plain card.
        const std::string missing = !files->isFileExist(levelFile) ? levelFile
                                    : !files->isFileExist(picture) ? picture
                                                                   : std::string();
        if (missing.empty())
            card.picture = picture;
        else if (firstReport(missing))
            std::fprintf(stderr, "%s: no such file; the map \"%s\" shows a plain card\n",
                         missing.c_str(), card.map.name.c_str());
        cards.push_back(std::move(card));
    }
}

bool MapPage::build() {
    setName(LAYER_NAME);
    orv::AppLanguage* language = orv::AppLanguage::getInstance();
    // The group whose card was touched: the one at the difficulty's place in the carousel.
    const auto& groups = AppLevels::getInstance()->groups;
    const std::size_t place = static_cast<std::size_t>(AppLevels::recordDifficulty(difficulty));
    const AppLevelGroup group = place < groups.size() ? groups[place] : AppLevelGroup();

    SimpleTextButton* back = InterfaceUtils::getBackTitle(
        language->getString("aldane", group.name),
        [this](engine::Ref* sender) { btnPress(sender); }, TAG_BACK);
    if (!back) return false;
    menu = engine::Menu::create();
    menu->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    back->setPosition(0.0f, 0.0f);
    menu->addChild(back);
    addActiveNode(menu);
    addChild(menu);

    if (!group.subtitle.empty()) {
        engine::LabelStyle style = InterfaceUtils::getTitleStyle();
        style.fontSize = kSubtitleSize;
        style.textColor = kSubtitleColour;
        subtitle =
            engine::Label::createWithStyle(language->getString("aldane", group.subtitle), style);
        if (subtitle) {
            subtitle->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
            addChild(subtitle);
        }
    }

    dots = engine::Node::create();
    for (long i = 0; i < cellCount(); ++i) {
        engine::Sprite* dot = engine::Sprite::createWithSpriteFrameName(MapPageCell::DOT_FRAME);
        if (!dot) break;
        dot->setPosition(
            engine::Vec2((static_cast<float>(i) - (cellCount() - 1) * 0.5f) * kDotSpacing, 0.0f));
        dots->addChild(dot);
    }
    addChild(dots);

    buildCarousel();
    resetLayout();
    return true;
}

void MapPage::update(float dt) {
    CarouselPage::update(dt);
    long i = 0;
    for (engine::Node* dot : dots->getChildren()) {
        const bool middle = i++ == focusIndex;
        dot->setOpacity(middle ? 255 : kSideDotOpacity);
        dot->setScale(middle ? 1.0f : kSideDotScale);
    }
}

void MapPage::resetLayout() {
    orv::AppScene* scene = orv::AppScene::getInstance();
    if (!scene) return;
    const orv::AppScene::Margin margin = scene->getMargin();
    menu->setPosition(margin.left, margin.topEdge);
    if (subtitle) subtitle->setPosition(margin.left + 4.0f, margin.topEdge - kSubtitleDrop);
    dots->setPosition(margin.center.x, margin.bottom + kDotsRaise);
    layoutCarousel(margin.width, margin.height * 0.5f - kCarouselDrop);
}

// [SECTION] Focus

int MapPage::getLastMapFocus() {
    return engine::UserDefault::getInstance()->getIntegerForKey(LAST_MAP_FOCUS, 0);
}

void MapPage::setLastMapFocus(int index) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setIntegerForKey(LAST_MAP_FOCUS, index);
    store->flush();
}

// [SECTION] Carousel

long MapPage::cellCount() const {
    return static_cast<long>(cards.size());
}

CarouselCell* MapPage::createCell(long index) {
    if (index < 0 || index >= cellCount()) return nullptr;
    return MapPageCell::createMapCell(index, cellCount(), cards[static_cast<std::size_t>(index)]);
}

void MapPage::refillCell(CarouselCell* cell, long index) {
    if (index < 0 || index >= cellCount()) return;
    static_cast<MapPageCell*>(cell)->buildLayout(index, cellCount(),
                                                 cards[static_cast<std::size_t>(index)]);
}

void MapPage::middleCellTouched(long index) {
    gotoMap(index);
}

// [SECTION] Leaving

void MapPage::gotoMap(long index) {
    if (!eventsActive() || index < 0 || index >= cellCount()) return;
    const MapPageCell::Card& card = cards[static_cast<std::size_t>(index)];
    if (!card.open) {
        orv::AppSound::getInstance()->playSound("btn-press");
        if (auto* cell = dynamic_cast<MapPageCell*>(carousel->cellAtIndex(index)))
            cell->shakeLock();
        return;
    }
    deactivateEvents();
    orv::AppSound::getInstance()->playSound("btn-press");
    setLastMapFocus(static_cast<int>(index));
    replaceOrStay(Screens::make(Screens::table().loadingLayer, card.map.id, ""), "map page",
                  "loading layer");
}

void MapPage::gotoGroups() {
    if (!eventsActive()) return;
    deactivateEvents();
    orv::AppSound::getInstance()->playSound("btn-press");
    replaceOrStay(Screens::make(Screens::table().startPage), "map page", "start page");
}

void MapPage::btnPress(engine::Ref* sender) {
    (void)sender;
    gotoGroups();
}

void MapPage::onKeyReleased(int keyCode, engine::Event*) {
    if (keyCode == engine::EventKeyboard::KEY_BACK) gotoGroups();
}
