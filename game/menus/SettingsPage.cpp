/*
 * Builds the settings page and carries out its switches. The constructor loads the sheets and
 * reads the safe-area value, both before buildLayout makes the buttons. The items share one
 * callback, btnPress, which chooses the action by the sender's tag. Music, effects and
 * colour-blind help change at once and updateSwitches then shows their state, while a new
 * safe-area value waits in pendingSafeAreaValue until the destructor hands it over. The ways to
 * another page go through leaveTo.
 */
#include "menus/SettingsPage.h"

#include "data/GameColors.h"
#include "engine/events/Event.h"
#include "engine/scene/LayerColor.h"
#include "engine/widgets/Menu.h"
#include "frame/AppScene.h"
#include "frame/SafeArea.h"
#include "frame/Screens.h"
#include "menus/CircularButton.h"
#include "menus/InterfaceUtils.h"
#include "menus/SafeAreaButton.h"
#include "menus/SimpleButton.h"
#include "menus/SimpleTextButton.h"
#include "services/AppLanguage.h"
#include "services/AppSound.h"
#include "util/SafeFormat.h"

namespace {

// The constructor loads this list and the destructor unloads the same one, so a sheet added here
// is paired on both sides.
constexpr const char* kPageSheets[] = {"sprites.plist", "interface/more/more-page.plist",
                                       "game-interface/game-interface.plist", "safe-area.plist",
                                       "interface/menu-items.plist"};
constexpr const char* kFont = "fonts/LilitaOne.ttf";
constexpr float kRowFontSize = 30.0f;
constexpr float kRowMargin = 20.0f;
constexpr float kBottomFontSize = 20.0f;
constexpr float kSwitchScale = 1.0f;
constexpr engine::Color4B kBandColor{0, 0, 0, 200};
// The band is made this wide and stretched by resetLayout: on a page 1200 points wide its x scale
// is 12.
constexpr float kBandUnitWidth = 100.0f;
// Row places relative to the options menu, design points.
constexpr float kRowTextX = -200.0f;
constexpr float kRowButtonX = 150.0f;
// Four rows 86 points apart, centred in the band; the band stands kBandRaise above the
// middle of the page, clear of the tutorial and language buttons under it.
constexpr float kRowY[] = {-79.0f, -165.0f, -251.0f, -337.0f};
// The rows' middle lies at (-79 - 337) / 2 = -208 from the menu, and 212 - 208 = 4 is just
// kBandRaise. Change the row places, this or kBandRaise together, or the rows leave the middle of
// the band.
constexpr float kOptionsRaise = 212.0f;
constexpr float kBandRaise = 4.0f;

std::string text(const std::string& section, const std::string& key) {
    return orv::AppLanguage::getInstance()->getString(section, key);
}

}  // namespace

// The scene must exist before the page is made, since it is used here at once.
SettingsPage::SettingsPage() {
    orv::AppScene* scene = orv::AppScene::getInstance();
    for (const char* sheet : kPageSheets) scene->loadSprites(sheet);
    pendingSafeAreaValue = SafeArea::getInstance()->getSafeAreaValue();
}

// Handing the value over here covers each way of leaving, by title, key or another page's button.
// Several steps through the values reach SafeArea as one update, with the last value chosen.
SettingsPage::~SettingsPage() {
    SafeArea::getInstance()->updateSafeAreaValue(pendingSafeAreaValue);
    if (orv::AppScene* scene = orv::AppScene::getInstance())
        for (const char* sheet : kPageSheets) scene->unloadSprites(sheet);
}

SettingsPage* SettingsPage::createSettingsPage() {
    SettingsPage* page = engine::createAutoreleased<SettingsPage>();
    if (!page) return nullptr;
    page->setName(LAYER_NAME);
    page->buildLayout();
    return page;
}

// The order matters: updateSwitches needs all three round buttons, and resetLayout needs the band
// and the three menus, so each runs after the last of them is made.
void SettingsPage::buildLayout() {
    auto press = [this](engine::Ref* sender) { btnPress(sender); };

    band = engine::LayerColor::create(kBandColor, kBandUnitWidth, BAND_HEIGHT);
    band->setIgnoreAnchorPointForPosition(false);
    // With the lower-left corner as anchor, the stretch in resetLayout grows the band to the right
    // from x = 0.
    band->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    band->setCascadeOpacityEnabled(true);

    titleMenu = engine::Menu::createWithItems(
        {InterfaceUtils::getBackTitle(text("more-page", "SETTINGS"), press, TAG_BACK)});

    // A row's text carries the same tag as the button beside it, so touching either does the same.
    // Anchored at its left edge, the text starts at the same x however long the translation is.
    auto rowText = [&](const std::string& key, int tag, float y) {
        SimpleTextButton* button =
            InterfaceUtils::getButton(text("more-page", key), kRowFontSize, press, tag, kFont,
                                      engine::Color4B(255, 255, 255, 255), kRowMargin);
        button->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        button->setPosition(engine::Vec2(kRowTextX, y));
        return button;
    };
    SimpleTextButton* safeAreaText = rowText("SAFE AREA", TAG_SAFE_AREA, kRowY[0]);
    SimpleTextButton* musicText = rowText("music", TAG_MUSIC, kRowY[1]);
    SimpleTextButton* soundText = rowText("sound-fx", TAG_SOUND, kRowY[2]);
    SimpleTextButton* colourBlindText = rowText("colour-blind", TAG_COLOUR_BLIND, kRowY[3]);

    safeAreaButton = SafeAreaButton::createSafeAreaButton(
        SafeArea::getInstance()->getSafeAreaIcon(pendingSafeAreaValue), press, TAG_SAFE_AREA);
    safeAreaButton->setPosition(engine::Vec2(kRowButtonX, kRowY[0]));
    safeAreaButton->setValueText(safeAreaValueText(pendingSafeAreaValue));
    musicButton = CircularButton::createCircularButton("music", press);
    musicButton->setTag(TAG_MUSIC);
    musicButton->setScale(kSwitchScale);
    musicButton->setPosition(engine::Vec2(kRowButtonX, kRowY[1]));
    soundButton = CircularButton::createCircularButton("sound", press);
    soundButton->setTag(TAG_SOUND);
    soundButton->setScale(kSwitchScale);
    soundButton->setPosition(engine::Vec2(kRowButtonX, kRowY[2]));
    colourBlindButton = CircularButton::createCircularButton("shapes", press);
    colourBlindButton->setTag(TAG_COLOUR_BLIND);
    colourBlindButton->setScale(kSwitchScale);
    colourBlindButton->setPosition(engine::Vec2(kRowButtonX, kRowY[3]));
    // The round buttons are given no state when made; this sets it before the page is first shown.
    updateSwitches();
    optionsMenu =
        engine::Menu::createWithItems({safeAreaText, safeAreaButton, musicText, musicButton,
                                       soundText, soundButton, colourBlindText, colourBlindButton});

    SimpleButton* tutorial =
        SimpleButton::createSimpleButton("menu-items/tutorial.png", press, TAG_TUTORIAL,
                                         text("more-page", "TUTORIAL"), kBottomFontSize, 0.0f);
    orv::AppLanguage* language = orv::AppLanguage::getInstance();
    // Two lookups: the language's key gives its readable name, and that name then fills the place
    // in the "language" text of the button.
    const std::string languageName = text("language-selection-page", language->getLanguageString());
    SimpleButton* languageButton = SimpleButton::createSimpleButton(
        "menu-items/language.png", press, TAG_LANGUAGE,
        safeFormat(text("more-page", "language"), {languageName}), kBottomFontSize, 0.0f);
    bottomMenu = engine::Menu::createWithItems({tutorial, languageButton});
    bottomMenu->alignItemsHorizontally();

    // The band is added first so that it is drawn behind the menus.
    addChild(band);
    addChild(optionsMenu);
    addChild(titleMenu);
    addChild(bottomMenu);
    addActiveNode(titleMenu);
    addActiveNode(bottomMenu);
    addActiveNode(optionsMenu);
    resetLayout();
}

// Only places and scales what buildLayout made, from the current margins, so it can run again
// whenever they change.
void SettingsPage::resetLayout() {
    const orv::AppScene::Margin margin = orv::AppScene::getInstance()->getMargin();
    const float w = margin.width;
    const float h = margin.height;
    titleMenu->setPosition(engine::Vec2(margin.left, margin.topEdge));
    // On a page 640 points high the menu stands at 320 + 212 = 532, and the rows at 453, 367, 281
    // and 195.
    optionsMenu->setPosition(engine::Vec2(w * 0.5f, h * 0.5f + kOptionsRaise));
    bottomMenu->setPosition(engine::Vec2(w * 0.5f, margin.bottom * 0.5f));
    band->setScaleX(w / kBandUnitWidth);
    // y is the band's lower edge: half its height below the page's middle, then raised by
    // kBandRaise.
    band->setPosition(engine::Vec2(0.0f, h * 0.5f - BAND_HEIGHT * 0.5f + kBandRaise));
}

// The caller has already built `next` when this runs, so both pages exist for a while. Input goes
// off before the replacement, so a second touch or the back key cannot start another one.
void SettingsPage::leaveTo(orv::AppLayer* next, const char* what) {
    deactivateEvents();
    orv::AppSound::getInstance()->playSound("btn-press");
    replaceOrStay(next, "settings page", what);
}

void SettingsPage::btnPress(engine::Ref* sender) {
    if (!eventsActive()) return;
    // The cast is unchecked: whatever is passed as sender must be a Node. Tags without a case are
    // ignored.
    switch (static_cast<engine::Node*>(sender)->getTag()) {
        case TAG_BACK:
            leaveTo(Screens::make(Screens::table().startPage), "start page");
            break;
        case TAG_MUSIC:
            switchMusic();
            break;
        case TAG_SOUND:
            switchSound();
            break;
        case TAG_COLOUR_BLIND:
            switchColourBlind();
            break;
        case TAG_SAFE_AREA:
            switchSafeArea();
            break;
        case TAG_LANGUAGE:
            leaveTo(Screens::make(Screens::table().languagePage), "language page");
            break;
        case TAG_TUTORIAL:
            leaveTo(Screens::make(Screens::table().tutorialPage), "tutorial page");
            break;
        default:
            break;
    }
}

void SettingsPage::switchMusic() {
    orv::AppSound* sound = orv::AppSound::getInstance();
    sound->setMusic(!sound->getMusicStatus());
    sound->playSound("btn-press");
    updateSwitches();
}

void SettingsPage::switchSound() {
    orv::AppSound* sound = orv::AppSound::getInstance();
    // Switched first, so turning effects off is silent and turning them on is heard.
    sound->setSound(!sound->getSoundStatus());
    sound->playSound("btn-press");
    updateSwitches();
}

void SettingsPage::switchColourBlind() {
    GameColors::setColourBlindAssist(!GameColors::isColourBlindAssistOn());
    orv::AppSound::getInstance()->playSound("btn-press");
    updateSwitches();
}

// Steps through 0 to MAX_VALUE and round again: with a maximum of 4, 3 gives 4 and 4 gives 0. The
// >= also brings a value above the maximum back to 0. Only the pending value and the button change
// here.
void SettingsPage::switchSafeArea() {
    pendingSafeAreaValue =
        pendingSafeAreaValue >= SafeArea::MAX_VALUE ? 0 : pendingSafeAreaValue + 1;
    resetSafeAreaBtn();
    orv::AppSound::getInstance()->playSound("btn-press");
}

void SettingsPage::resetSafeAreaBtn() {
    // Picture before text, because the text is placed from the button's size.
    safeAreaButton->updateIcon(SafeArea::getInstance()->getSafeAreaIcon(pendingSafeAreaValue));
    safeAreaButton->setValueText(safeAreaValueText(pendingSafeAreaValue));
}

std::string SettingsPage::safeAreaValueText(int value) {
    return std::to_string(value) + " / " + std::to_string(SafeArea::MAX_VALUE);
}

// Reads the states back from their owners instead of flipping the buttons, so the buttons show
// what is really set. Each switch function calls it after its change.
void SettingsPage::updateSwitches() {
    orv::AppSound* sound = orv::AppSound::getInstance();
    soundButton->set(sound->getSoundStatus());
    musicButton->set(sound->getMusicStatus());
    colourBlindButton->set(GameColors::isColourBlindAssistOn());
}

void SettingsPage::onKeyReleased(int keyCode, engine::Event*) {
    // The key does not come through btnPress, so it needs its own test that input is on; otherwise
    // it could start a second replacement while the page is being left.
    if (!eventsActive() || keyCode != engine::EventKeyboard::KEY_BACK) return;
    leaveTo(Screens::make(Screens::table().startPage), "start page");
}
