/*
 * Keeps the interface language, its texts and the font files per language in one object created on
 * first use. init reads both lists, picks the language from the store or the device, tries its
 * external fonts and loads the translations last; the look-ups then read what it left. setLanguage
 * reloads the texts as well but does not touch the font search paths. Until init has run the
 * language list is empty, so every language type is named "english".
 */
#include "services/AppLanguage.h"

#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Label.h"
#include "util/ValueLookup.h"

namespace orv {

namespace {

constexpr const char* kLanguageKey = "appLanguage";
constexpr const char* kEnglish = "english";

}  // namespace

AppLanguage* AppLanguage::m_pInstance = nullptr;

AppLanguage* AppLanguage::getInstance() {
    if (!m_pInstance) m_pInstance = new AppLanguage();
    return m_pInstance;
}

// Pointers handed out by getInstance dangle after this. The next getInstance builds a new object
// with empty lists, so init has to run again.
void AppLanguage::destroyInstance() {
    delete m_pInstance;
    m_pInstance = nullptr;
}

void AppLanguage::init() {
    engine::FileUtils* files = engine::FileUtils::getInstance();

    // Both lists are walked from the last element to the first, so they end up in the reverse
    // of file order; the look-ups below search them from the back, which finds the first
    // entry of the file first.
    fonts.clear();
    engine::ValueVector fontList = files->getValueVectorFromFile(FONT_LIST_FILE);
    for (auto it = fontList.rbegin(); it != fontList.rend(); ++it) {
        const engine::ValueMap& entry = it->asValueMap();
        Font font;
        font.name = stringOr(entry, "name");
        font.defaultPath = stringOr(entry, "default");
        if (const engine::Value* extras = engine::findValue(entry, "extras")) {
            const engine::ValueVector& list = extras->asValueVector();
            // Last to first: the entry that stands first in the file is written last and wins.
            for (auto e = list.rbegin(); e != list.rend(); ++e) {
                const engine::ValueMap& extra = e->asValueMap();
                font.paths[stringOr(extra, "lang")] = stringOr(extra, "path");
            }
        }
        fonts.push_back(std::move(font));
    }

    languages.clear();
    engine::ValueVector languageList = files->getValueVectorFromFile(LANGUAGE_LIST_FILE);
    for (auto it = languageList.rbegin(); it != languageList.rend(); ++it) {
        const engine::ValueMap& entry = it->asValueMap();
        Language l;
        l.iso2 = stringOr(entry, "iso2");
        l.lang = stringOr(entry, "lang");
        // The presence of the key is what counts, so an entry whose "default" holds false is
        // marked as well; "external-fonts" works the same way.
        l.isDefault = engine::findValue(entry, "default") != nullptr;
        l.externalFonts = engine::findValue(entry, "external-fonts") != nullptr;
        l.type = engine::Application::languageTypeForCode(l.iso2);
        languages.push_back(std::move(l));
    }

    detectCurrentLanguage();

    if (isExternalFont(language)) {
        std::vector<std::string> paths = files->getSearchPaths();
        // This folder has to be among the search paths before verifyLoadedFonts tries to make
        // labels from the fonts.
        paths.push_back(files->getWritablePath() + getFontsAssetsFolder(language));
        files->setSearchPaths(paths);
        // Not stored: the next launch tries the chosen language again.
        if (!verifyLoadedFonts(language)) language = LanguageType::English;
    }
    // Comes after the font check, so the texts belong to the language that was finally kept: after
    // a fallback the English texts are loaded, not those of the stored choice.
    loadLanguage();
}

std::string AppLanguage::getString(const std::string& section, const std::string& text) const {
    // The section is looked up first, so the same English text can have different translations in
    // two sections.
    const engine::Value* sectionValue = engine::findValue(strings, section);
    if (!sectionValue) return text;
    const engine::Value* translated = engine::findValue(sectionValue->asValueMap(), text);
    return translated ? translated->asString() : text;
}

// The result points into the languages vector, so it must not be kept across another init or
// destroyInstance. It is null for a type that is not in the list, and callers test for that. If
// two entries share a type, the one earlier in the file wins.
const AppLanguage::Language* AppLanguage::findLanguage(LanguageType type) const {
    for (auto it = languages.rbegin(); it != languages.rend(); ++it)
        if (it->type == type) return &*it;
    return nullptr;
}

std::string AppLanguage::getLanguageString(LanguageType type) const {
    const Language* l = findLanguage(type);
    return l ? l->lang : std::string(kEnglish);
}

void AppLanguage::setLanguage(LanguageType type) {
    // Set first, because the stored name and the translation file name are both derived from this
    // member. A type that is not in the list is stored as "english", while getLanguage still
    // returns the type given here.
    language = type;
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setStringForKey(kLanguageKey, getLanguageString());
    store->flush();
    loadLanguage();
}

void AppLanguage::loadLanguage() {
    std::string file = "languages/" + getLanguageString() + ".xml";
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // A missing translation file is allowed (every text then shows in English); only a file
    // that is there and unreadable is reported, by the reader.
    strings = files->isFileExist(file) ? files->getValueMapFromFile(file) : engine::ValueMap();
}

bool AppLanguage::userHasDefinedLanguage() const {
    // A missing key reads as the marker passed as default, so a first launch and a stored wish to
    // follow the device both count as no choice.
    return engine::UserDefault::getInstance()->getStringForKey(kLanguageKey, DEVICE_LANGUAGE) !=
           DEVICE_LANGUAGE;
}

AppLanguage::LanguageType AppLanguage::getDefaultDeviceLanguage() const {
    return engine::Application::getCurrentLanguage();
}

AppLanguage::LanguageType AppLanguage::getDeviceLanguage() const {
    LanguageType device = getDefaultDeviceLanguage();
    return findLanguage(device) ? device : LanguageType::English;
}

void AppLanguage::detectCurrentLanguage() {
    std::string stored =
        engine::UserDefault::getInstance()->getStringForKey(kLanguageKey, DEVICE_LANGUAGE);
    if (stored != DEVICE_LANGUAGE) {
        // Set before the search, so a stored name that the list does not contain ends in English
        // instead of following the device.
        language = LanguageType::English;
        for (auto it = languages.rbegin(); it != languages.rend(); ++it) {
            if (it->lang == stored) {
                language = it->type;
                break;
            }
        }
    } else {
        language = getDeviceLanguage();
    }
}

bool AppLanguage::isExternalFont(LanguageType type) const {
    const Language* l = findLanguage(type);
    // A language that is not in the list counts as having no external fonts.
    return l && l->externalFonts;
}

std::string AppLanguage::getFontsAssetsFolder(LanguageType type) const {
    return "fonts/" + getLanguageString(type);
}

std::string AppLanguage::getFontFamily(const std::string& name, LanguageType type) const {
    const std::string langName = getLanguageString(type);
    for (auto it = fonts.rbegin(); it != fonts.rend(); ++it) {
        if (it->name != name) continue;
        auto path = it->paths.find(langName);
        // The first font in file order with this name decides. If it has no path for the language
        // its default path is returned, and a later font of the same name is not consulted.
        return path != it->paths.end() ? path->second : it->defaultPath;
    }
    return {};
}

bool AppLanguage::verifyLoadedFonts(LanguageType type) const {
    if (!isExternalFont(type)) return true;
    for (auto it = fonts.rbegin(); it != fonts.rend(); ++it) {
        // The label serves only as a loading test and its text does not matter; one font that
        // yields no label is enough to reject the language.
        engine::Label* label =
            engine::Label::createWithTTF("test", getFontFamily(it->name, type), 10.0f);
        if (!label) return false;
    }
    return true;
}

}  // namespace orv
