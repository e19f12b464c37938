/*
 * Lists the languages, applies the one touched and returns to the settings page. Language buttons,
 * back title and back key all end in leave(); btnPress serves every button and tells them apart by
 * tag. The first accepted press or key switches the page's events off, and they come back on only
 * if the settings page cannot be made. The sprite sheet stays loaded for as long as the page
 * lives.
 */
#include "menus/LanguageSelection.h"

#include "engine/events/Event.h"
#include "engine/widgets/Menu.h"
#include "frame/AppScene.h"
#include "frame/Screens.h"
#include "menus/InterfaceUtils.h"
#include "menus/SimpleTextButton.h"
#include "services/AppLanguage.h"
#include "services/AppSound.h"

namespace {

constexpr const char* kSheet = "sprites.plist";
constexpr const char* kSection = "language-selection-page";
constexpr const char* kFont = "fonts/LilitaOne.ttf";
constexpr float kFontSize = 30.0f;
constexpr float kMargin = 20.0f;

// One row of the list: the button's tag, the key of its name within kSection, and the language it
// sets. A new row here is enough for both the menu and the tag lookup.
struct Entry {
    int tag;
    const char* key;
    engine::LanguageType language;
};

// Top to bottom.
constexpr Entry kEntries[] = {
    {LanguageSelection::TAG_ENGLISH, "english", engine::LanguageType::English},
    {LanguageSelection::TAG_SPANISH, "spanish", engine::LanguageType::Spanish},
    {LanguageSelection::TAG_GERMAN, "german", engine::LanguageType::German},
    {LanguageSelection::TAG_PORTUGUESE, "portuguese", engine::LanguageType::Portuguese},
    {LanguageSelection::TAG_FRENCH, "french", engine::LanguageType::French},
};

}  // namespace

LanguageSelection::LanguageSelection() {
    orv::AppScene::getInstance()->loadSprites(kSheet);
}

LanguageSelection::~LanguageSelection() {
    // Balances the load in the constructor; the scene is tested because the page may be destroyed
    // when there is none.
    if (orv::AppScene* scene = orv::AppScene::getInstance()) scene->unloadSprites(kSheet);
}

LanguageSelection* LanguageSelection::createLanguageSelection() {
    LanguageSelection* page = engine::createAutoreleased<LanguageSelection>();
    if (!page) return nullptr;
    page->setName(LAYER_NAME);
    page->buildLayout();
    return page;
}

// `language` is written only on a match, so after false the caller must not read it.
bool LanguageSelection::languageForTag(int tag, engine::LanguageType& language) {
    for (const Entry& entry : kEntries) {
        if (entry.tag == tag) {
            language = entry.language;
            return true;
        }
    }
    return false;
}

void LanguageSelection::buildLayout() {
    auto press = [this](engine::Ref* sender) { btnPress(sender); };
    orv::AppLanguage* languages = orv::AppLanguage::getInstance();

    // The back title passes no tag and so gets the default 0, yet it shares the handler of the
    // language buttons.
    titleMenu = engine::Menu::createWithItems(
        {InterfaceUtils::getBackTitle(languages->getString(kSection, "select-language"), press)});

    std::vector<engine::MenuItem*> items;
    for (const Entry& entry : kEntries) {
        std::string name = languages->getString(kSection, entry.key);
        // The current language is marked in its text, as in "> English <". This is done once,
        // while building; a choice leaves the page, so the mark is not updated.
        if (entry.language == languages->getLanguage()) name = "> " + name + " <";
        items.push_back(InterfaceUtils::getButton(name, kFontSize, press, entry.tag, kFont,
                                                  engine::Color4B(255, 255, 255, 255), kMargin));
    }
    languageMenu = engine::Menu::createWithItems(items);
    languageMenu->alignItemsVertically();

    addChild(titleMenu);
    addChild(languageMenu);
    addActiveNode(titleMenu);
    addActiveNode(languageMenu);
    resetLayout();
}

// Only positions the menus, so it can run again when the margins change, but not before
// buildLayout has created them.
void LanguageSelection::resetLayout() {
    const orv::AppScene::Margin margin = orv::AppScene::getInstance()->getMargin();
    titleMenu->setPosition(engine::Vec2(margin.left, margin.topEdge));
    languageMenu->setPosition(margin.center);
}

// Both callers have switched events off. If the settings page cannot be made, they must be
// switched on again, or this page would stay on screen without reacting.
void LanguageSelection::leave() {
    if (orv::AppLayer* settings = Screens::make(Screens::table().settingsPage)) {
        replaceAppLayer(settings);
    } else {
        Screens::reportMissing("language page", "settings page");
        activateEvents();
    }
}

void LanguageSelection::btnPress(engine::Ref* sender) {
    // Drops further presses once one has been accepted, so the page is not replaced twice.
    if (!eventsActive()) return;
    deactivateEvents();
    orv::AppSound::getInstance()->playSound("btn-press");
    engine::LanguageType language;
    // The language is set before leave(), so that the settings page is created with the new one
    // already in force. A tag outside the table changes nothing and just leaves.
    if (languageForTag(static_cast<engine::Node*>(sender)->getTag(), language))
        orv::AppLanguage::getInstance()->setLanguage(language);
    leave();
}

// The back key takes the same way out as the back title, with the language untouched.
void LanguageSelection::onKeyReleased(int keyCode, engine::Event*) {
    if (!eventsActive() || keyCode != engine::EventKeyboard::KEY_BACK) return;
    deactivateEvents();
    orv::AppSound::getInstance()->playSound("btn-press");
    leave();
}
