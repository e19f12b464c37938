// [SECTION] Construction  - sheets, focus, building and layout
// [SECTION] Focus         - the stored focus
// [SECTION] Carousel      - the group cards
// [SECTION] Buttons       - settings, fleet, quit, choosing a group
// [SECTION] Keys
#include "menus/StartPage.h"

#include <utility>

#include "data/AppLevels.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/io/UserDefault.h"
#include "engine/platform/HostActivity.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Menu.h"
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
// The carousel's middle stands this far above the screen's middle, design points.
constexpr float kCarouselRaise = 45.0f;

// The handler lives in a function-local static, built on first use. It can therefore be set before
// a start page exists, and it outlasts each page that reads it.
std::function<void()>& minimizeHandler() {
    static std::function<void()> handler;
    return handler;
}

// Looks up a text in the "start-page" group of the language service; the keys are themselves
// English captions, such as "MEET THE FLEET".
std::string pageText(const std::string& key) {
    return orv::AppLanguage::getInstance()->getString("start-page", key);
}

}  // namespace

// [SECTION] Construction

StartPage::StartPage() {
    orv::AppScene* scene = orv::AppScene::getInstance();
    scene->loadSprites(kIconSheet);
    for (const char* sheet : kPageSheets) scene->loadSprites(sheet);
    // Position and target begin at the same stored group, before buildLayout() builds the
    // carousel, so the page opens on the group that was in focus when the last one was destroyed.
    focusIndex = targetIndex = getLastLevelGroupFocus();
}

StartPage::~StartPage() {
    // Saved here so that every way of leaving the page that destroys it keeps the focus; the next
    // page's constructor reads it back.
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

    // The three buttons share this callback, and btnPress() tells them apart by tag. It captures
    // the page itself, which is sound as long as the buttons live no longer than the page that
    // holds their menu.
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
    // The order of the list is the order on screen, from left to right: quit, settings, fleet.
    menu = engine::Menu::createWithItems({quitButton, settings, fleet});
    menu->alignItemsHorizontally();

    addActiveNode(menu);
    addChild(logo);
    addChild(menu);
    buildCarousel();
    // Comes last because it positions the logo, the menu and the carousel, which must all exist by
    // now.
    resetLayout();
}

void StartPage::resetLayout() {
    const orv::AppScene::Margin margin = orv::AppScene::getInstance()->getMargin();
    const float w = margin.width;
    const float h = margin.height;
    // The bounding box includes the scale, unlike the content size. A logo 200 high at scale 0.75
    // measures 150, so its centre goes 75 below topEdge and its top touches that edge.
    logo->setPosition(
        engine::Vec2(w * 0.5f, margin.topEdge - logo->getBoundingBox().size.height * 0.5f));
    menu->setPosition(engine::Vec2(w * 0.5f, margin.bottom * 0.5f));
    // For a height of 640 the carousel's middle lands at 320 + 45 = 365.
    layoutCarousel(w, h * 0.5f + kCarouselRaise);
}

// [SECTION] Focus

int StartPage::getLastLevelGroupFocus() {
    // The default of 0 puts the first group in focus when nothing has been stored yet.
    return engine::UserDefault::getInstance()->getIntegerForKey(LAST_LEVEL_GROUP_FOCUS, 0);
}

void StartPage::setLastLevelGroupFocus(int index) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setIntegerForKey(LAST_LEVEL_GROUP_FOCUS, index);
    // Written out at once, so the focus does not depend on a later save.
    store->flush();
}

// [SECTION] Carousel

long StartPage::cellCount() const {
    return static_cast<long>(AppLevels::getInstance()->groups.size());
}

CarouselCell* StartPage::createCell(long index) {
    return StartPageCell::createLevelGroupCell(index);
}

void StartPage::refillCell(CarouselCell* cell, long index) {
    // The cast holds because createCell() makes nothing but StartPageCell objects. The existing
    // cell is laid out again for the new index instead of being replaced.
    static_cast<StartPageCell*>(cell)->buildLayout(index);
}

void StartPage::middleCellTouched(long index) {
    gotoLevelGroup(static_cast<int>(index));
}

// [SECTION] Buttons

void StartPage::gotoLevelGroup(int index) {
    // A second touch during the change of page ends here, since the first one has already switched
    // the input off.
    if (!eventsActive()) return;
    deactivateEvents();
    // The group's index is passed on as the difficulty level, and it is set before the map page is
    // made so that it is in place while that page is being built.
    DifficultyLayer::setDifficultyLevel(index);
    replaceOrStay(Screens::make(Screens::table().mapPage), "start page", "map page");
}

void StartPage::btnPress(engine::Ref* sender) {
    if (!eventsActive()) return;
    const int tag = static_cast<engine::Node*>(sender)->getTag();
    // Input is switched off inside the cases rather than ahead of the switch, so an unknown tag
    // leaves the page usable.
    switch (tag) {
        case TAG_SETTINGS: {
            deactivateEvents();
            orv::AppSound::getInstance()->playSound("btn-press");
            // The new page is built while this one still stands; make() may return null, and the
            // two names tell replaceOrStay() which change was being tried.
            replaceOrStay(Screens::make(Screens::table().settingsPage), "start page",
                          "settings page");
            break;
        }
        case TAG_FLEET: {
            deactivateEvents();
            orv::AppSound::getInstance()->playSound("btn-press");
            replaceOrStay(Screens::make(Screens::table().fleetPage), "start page", "fleet page");
            break;
        }
        case TAG_QUIT:
            quit();
            break;
        default:
            break;
    }
}

void StartPage::quit() {
    // Input goes off before the teardown, so no button can ask for a sound once the sound manager
    // is destroyed.
    deactivateEvents();
    // Nothing may play after the audio is shut down: the sound manager goes first.
    orv::AppSound::destroyAppSound();
    engine::AudioEngine::end();
    engine::Director* director = engine::Director::getInstance();
    // Listeners inside the game are told before the director is ended. The same constant then
    // serves as the name of the static host method, whose signature "()V" means no arguments and
    // no result.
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
    // The first press only records its time; a second one within DOUBLE_BACK_TIME minimises the
    // app. A gap of exactly that length is already too long.
    if (time - lastBackKeyTime < DOUBLE_BACK_TIME) {
        // An empty handler tests false, so setting an empty function brings back the device's own
        // minimising.
        if (const auto& handler = minimizeHandler())
            handler();
        else
            orv::DeviceInformation::getInstance()->minimizeApp();
    }
    // Stored after every accepted press, also one that has just minimised the app, so a quick
    // third press counts as a double press again.
    lastBackKeyTime = time;
}
