// [SECTION] Construction  - sheets, focus, building and layout
// [SECTION] Focus         - gotoTableCell, updateEffects, the stored focus
// [SECTION] Carousel      - data source and delegate callbacks
// [SECTION] Snapping      - the page's touch listener
// [SECTION] Buttons       - settings, fleet, quit, starting a game
// [SECTION] Keys
#include "menus/StartPage.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "data/AppLevels.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/io/UserDefault.h"
#include "engine/platform/HostActivity.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/TableView.h"
#include "frame/AppScene.h"
#include "frame/Screens.h"
#include "menus/DifficultyLayer.h"
#include "menus/SimpleButton.h"
#include "menus/StartPageCell.h"
#include "services/AppLanguage.h"
#include "services/AppSound.h"
#include "services/DeviceInformation.h"

namespace {

constexpr const char* kIconSheet = "icons.plist";
// The sheets the page unloads again (the icon sheet stays for the other pages).
constexpr const char* kPageSheets[] = {"interface/start-page/start-page.plist",
                                       "interface/start-page/level-groups.plist",
                                       "interface/menu-items.plist"};
constexpr const char* kLogoFrame = "start-page-logo.png";
constexpr float kLogoScale = 0.75f;
constexpr engine::Size kButtonPadding{80.0f, 10.0f};
constexpr float kButtonFontSize = 20.0f;
constexpr float kButtonIconOffset = 10.0f;
constexpr float kCarouselHeight = 400.0f;
constexpr float kCarouselSideMargin = 50.0f;
constexpr float kCarouselRaise = 20.0f;
// Within this distance of offset 0 every scroll event refreshes the effects, design points.
constexpr float kNearStartOffset = 5.0f;
constexpr double kClockTicksPerSecond = 1.0e6;

std::function<void()>& minimizeHandler() {
    static std::function<void()> handler;
    return handler;
}

std::string pageText(const std::string& key) {
    return orv::AppLanguage::getInstance()->getString("start-page", key);
}

}  // namespace

// [SECTION] Construction

StartPage::StartPage() {
    orv::AppScene* scene = orv::AppScene::getInstance();
    scene->loadSprites(kIconSheet);
    for (const char* sheet : kPageSheets) scene->loadSprites(sheet);
    focusIndex = targetIndex = getLastLevelGroupFocus();
}

StartPage::~StartPage() {
    // The carousel may outlive this body by a moment; it must not call back into the page.
    if (carousel) {
        carousel->setDataSource(nullptr);
        carousel->setDelegate(nullptr);
    }
    setLastLevelGroupFocus(static_cast<int>(focusIndex));
    if (orv::AppScene* scene = orv::AppScene::getInstance())
        for (const char* sheet : kPageSheets) scene->unloadSprites(sheet);
}

StartPage* StartPage::createStartPage() {
    StartPage* page = engine::createAutoreleased<StartPage>();
    if (!page) return nullptr;
    page->setName(LAYER_NAME);
    page->buildLayout();
    return page;
}

void StartPage::buildLayout() {
    logo = engine::Sprite::create();
    logo->setSpriteFrame(kLogoFrame);
    logo->setScale(kLogoScale);

    auto press = [this](engine::Ref* sender) { btnPress(sender); };
    SimpleButton* settings = SimpleButton::createSimpleButton(
        "menu-items/settings.png", press, TAG_SETTINGS, kButtonPadding, pageText("SETTINGS"),
        kButtonFontSize, kButtonIconOffset);
    SimpleButton* fleet = SimpleButton::createSimpleButton(
        "menu-items/fleet.png", press, TAG_FLEET, kButtonPadding, pageText("MEET THE FLEET"),
        kButtonFontSize, kButtonIconOffset);
    SimpleButton* quitButton =
        SimpleButton::createSimpleButton("menu-items/exit.png", press, TAG_QUIT, kButtonPadding,
                                         pageText("QUIT"), kButtonFontSize, kButtonIconOffset);
    menu = engine::Menu::createWithItems({quitButton, settings, fleet});
    menu->alignItemsHorizontally();

    carousel = engine::TableView::create(this, engine::Size(kCarouselHeight, kCarouselHeight));
    carousel->setDelegate(this);
    carousel->setDirection(engine::ScrollView::Direction::Horizontal);
    carousel->setBounceable(true);
    carousel->setClippingToBounds(false);
    carousel->setSwallowTouches(false);
    carousel->setCascadeOpacityEnabled(true);

    addActiveNode(menu);
    addActiveNode(carousel);
    addChild(logo);
    addChild(menu);
    addChild(carousel);
    resetLayout();
    scheduleUpdate();

    engine::EventListenerTouchOneByOne* touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        return onPageTouchBegan(touch);
    };
    touches->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
        onPageTouchEnded(touch);
    };
    touches->onTouchCancelled = [this](engine::Touch* touch, engine::Event*) {
        onPageTouchEnded(touch);
    };
    addEvent(touches, TOUCH_PRIORITY);
}

void StartPage::resetLayout() {
    const orv::AppScene::Margin margin = orv::AppScene::getInstance()->getMargin();
    const float w = margin.width;
    const float h = margin.height;
    logo->setPosition(
        engine::Vec2(w * 0.5f, margin.topEdge - logo->getBoundingBox().size.height * 0.5f));
    menu->setPosition(engine::Vec2(w * 0.5f, margin.bottom * 0.5f));
    carousel->setViewSize(engine::Size(w - 2.0f * kCarouselSideMargin, kCarouselHeight));
    carousel->setPosition(
        engine::Vec2(kCarouselSideMargin, h * 0.5f - kCarouselHeight * 0.5f + kCarouselRaise));
    carousel->reloadData();
    gotoTableCell(targetIndex);
    updateEffects(false);
}

// [SECTION] Focus

int StartPage::getLastLevelGroupFocus() {
    return engine::UserDefault::getInstance()->getIntegerForKey(LAST_LEVEL_GROUP_FOCUS, 0);
}

void StartPage::setLastLevelGroupFocus(int index) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setIntegerForKey(LAST_LEVEL_GROUP_FOCUS, index);
    store->flush();
}

long StartPage::groupCount() const {
    return static_cast<long>(AppLevels::getInstance()->groups.size());
}

void StartPage::gotoTableCell(long index) {
    // A stored focus from a catalogue with more groups (or a broken store) would leave the
    // middle of the carousel empty: keep it within the groups there are.
    index = std::clamp(index, 0L, std::max(0L, groupCount() - 1));
    focusIndex = targetIndex = index;
    carousel->stopAllActions();
    carousel->setContentOffset(engine::Vec2(-static_cast<float>(index) * getDefaultCellWidth(),
                                            carousel->getContentOffset().y));
}

void StartPage::updateEffects(bool animated) {
    for (engine::TableViewCell* cell : carousel->getCellsInUse())
        if (auto* groupCell = dynamic_cast<StartPageCell*>(cell))
            groupCell->isSelected(cell->getIdx() == focusIndex, animated);
}

void StartPage::update(float dt) {
    for (engine::TableViewCell* cell : carousel->getCellsInUse())
        if (auto* groupCell = dynamic_cast<StartPageCell*>(cell)) groupCell->step(dt);
}

// [SECTION] Carousel

long StartPage::numberOfCellsInTableView(engine::TableView*) {
    return groupCount();
}

engine::Size StartPage::tableCellSizeForIndex(engine::TableView*, long idx) {
    return StartPageCell::getCellSizeForIndex(idx);
}

engine::TableViewCell* StartPage::tableCellAtIndex(engine::TableView* table, long idx) {
    StartPageCell* cell = dynamic_cast<StartPageCell*>(table->dequeueCell());
    if (cell)
        cell->buildLayout(idx);
    else
        cell = StartPageCell::createLevelGroupCell(idx);
    // A cell that comes into sight holding the focus shows it at once.
    if (cell) cell->isSelected(idx == focusIndex, false);
    return cell;
}

void StartPage::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    const long index = cell->getIdx();
    if (index == focusIndex) {
        gotoLevelGroup(static_cast<int>(index));
        return;
    }
    // The page's touch-ended handler, which comes next, scrolls this group to the middle.
    focusIndex = targetIndex = index;
}

void StartPage::tableCellHighlight(engine::TableView*, engine::TableViewCell*) {}

void StartPage::tableCellUnhighlight(engine::TableView*, engine::TableViewCell*) {}

void StartPage::scrollViewDidScroll(engine::ScrollView* view) {
    if (std::fabs(view->getContentOffset().x) <= kNearStartOffset) updateEffects(true);
}

// [SECTION] Snapping

double StartPage::now() {
    return engine::Director::getInstance()->getTotalTime();
}

bool StartPage::onPageTouchBegan(engine::Touch*) {
    touchStartTime = now();
    touchStartOffset = carousel->getContentOffset().x;
    return true;
}

void StartPage::onPageTouchEnded(engine::Touch*) {
    const double endTime = now();
    const float offset = carousel->getContentOffset().x;
    // Positive when the content went left, towards the higher groups.
    const float distance = touchStartOffset - offset;
    const double ticks = (endTime - touchStartTime) * kClockTicksPerSecond;
    const float speed = ticks > 0.0 ? static_cast<float>(distance / ticks) : 0.0f;
    long step = std::lround(distance / getDefaultCellWidth());
    if (step == 0 && std::fabs(speed) >= FLICK_SPEED) step = speed > 0.0f ? 1 : -1;

    targetIndex = std::clamp(focusIndex + step, 0L, std::max(0L, groupCount() - 1));
    const float duration = speed == 0.0f
                               ? MAX_SNAP_DURATION
                               : std::min(MAX_SNAP_DURATION, FLICK_SPEED / std::fabs(speed) * 0.5f);
    carousel->stopAllActions();
    carousel->setContentOffsetInDuration(
        engine::Vec2(-static_cast<float>(targetIndex) * getDefaultCellWidth(),
                     carousel->getContentOffset().y),
        duration);
    focusIndex = targetIndex;
    updateEffects(true);
}

// [SECTION] Buttons

void StartPage::gotoLevelGroup(int index) {
    if (!eventsActive()) return;
    deactivateEvents();
    DifficultyLayer::setDifficultyLevel(index);
    orv::AppLayer* loading = Screens::make(Screens::table().loadingLayer, 1, "");
    if (!loading) {
        Screens::reportMissing("start page", "loading layer");
        activateEvents();
        return;
    }
    replaceAppLayer(loading);
}

void StartPage::btnPress(engine::Ref* sender) {
    if (!eventsActive()) return;
    const int tag = static_cast<engine::Node*>(sender)->getTag();
    switch (tag) {
        case TAG_SETTINGS: {
            deactivateEvents();
            orv::AppSound::getInstance()->playSound("btn-press");
            leaveTo(Screens::make(Screens::table().settingsPage), "settings page");
            break;
        }
        case TAG_FLEET: {
            deactivateEvents();
            orv::AppSound::getInstance()->playSound("btn-press");
            leaveTo(Screens::make(Screens::table().fleetPage), "fleet page");
            break;
        }
        case TAG_QUIT:
            quit();
            break;
        default:
            break;
    }
}

void StartPage::leaveTo(orv::AppLayer* next, const char* what) {
    if (next) {
        replaceAppLayer(next);
        return;
    }
    Screens::reportMissing("start page", what);
    activateEvents();
}

void StartPage::quit() {
    deactivateEvents();
    // Nothing may play after the audio is shut down: the sound manager goes first.
    orv::AppSound::destroyAppSound();
    engine::AudioEngine::end();
    engine::Director* director = engine::Director::getInstance();
    director->getEventDispatcher()->dispatchCustomEvent(CLOSE_GAME_EVENT);
    engine::HostActivity::callStaticVoid(orv::DeviceInformation::HOST_ACTIVITY_CLASS,
                                         CLOSE_GAME_EVENT, "()V");
    director->end();
}

// [SECTION] Keys

void StartPage::setMinimizeHandler(std::function<void()> handler) {
    minimizeHandler() = std::move(handler);
}

void StartPage::onKeyReleased(int keyCode, engine::Event*) {
    if (!eventsActive() || keyCode != engine::EventKeyboard::KEY_BACK) return;
    const double time = now();
    if (time - lastBackKeyTime < DOUBLE_BACK_TIME) {
        if (const auto& handler = minimizeHandler())
            handler();
        else
            orv::DeviceInformation::getInstance()->minimizeApp();
    }
    lastBackKeyTime = time;
}
