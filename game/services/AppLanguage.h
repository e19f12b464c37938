// Chooses the interface language, loads its translations and answers text look-ups by
// (section, English text); a text without a translation shows in English. Also knows the font
// files of each logical font per language.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "engine/platform/Application.h"

namespace orv {

class AppLanguage {
public:
    using LanguageType = engine::LanguageType;

    /// One entry of "languages/list.xml".
    struct Language {
        std::string iso2;  ///< two-letter code
        std::string
            lang;  ///< name: stem of the translation file and font folder, the stored choice
        bool isDefault = false;                     ///< the key "default" is present
        bool externalFonts = false;                 ///< the key "external-fonts" is present
        LanguageType type = LanguageType::English;  ///< the engine's language for iso2
    };

    /// One entry of "fonts/list.xml".
    struct Font {
        std::string name;                          ///< logical name
        std::string defaultPath;                   ///< file for languages without an entry in paths
        std::map<std::string, std::string> paths;  ///< language name -> font file
    };

    static constexpr const char* LANGUAGE_LIST_FILE = "languages/list.xml";
    static constexpr const char* FONT_LIST_FILE = "fonts/list.xml";
    /// Stored value of "appLanguage" meaning "follow the device".
    static constexpr const char* DEVICE_LANGUAGE = "deviceLanguage";

    /// The singleton, created empty on first use.
    static AppLanguage* getInstance();
    /// Drops the singleton (tests start afresh with it).
    static void destroyInstance();

    /// Reads the lists, chooses the language (falling back to English when its external fonts
    /// cannot be loaded) and loads its translations.
    void init();

    /// The translation of `text` in `section`, or `text` itself when there is none.
    std::string getString(const std::string& section, const std::string& text) const;

    LanguageType getLanguage() const { return language; }
    /// The name of the current language.
    std::string getLanguageString() const { return getLanguageString(language); }
    /// The name of language `type`; "english" when it is not in the list.
    std::string getLanguageString(LanguageType type) const;
    /// Switches to `type`, stores the choice, flushes and loads the translations.
    void setLanguage(LanguageType type);
    /// Loads "languages/<name>.xml" of the current language (empty when missing).
    void loadLanguage();
    /// Whether the player has chosen a language (the stored value is not "deviceLanguage").
    bool userHasDefinedLanguage() const;
    /// The device's language as the engine reports it.
    LanguageType getDefaultDeviceLanguage() const;
    /// The device's language when the game has it, English otherwise.
    LanguageType getDeviceLanguage() const;
    /// Sets the current language from the stored choice or the device.
    void detectCurrentLanguage();
    bool isExternalFont(LanguageType type) const;
    /// "fonts/<language name>".
    std::string getFontsAssetsFolder(LanguageType type) const;
    /// The font file of logical font `name` in language `type`; empty when there is no such font.
    std::string getFontFamily(const std::string& name, LanguageType type) const;
    std::string getFontFamily(const std::string& name) const {
        return getFontFamily(name, language);
    }
    /// Whether every font of language `type` can make a label (always true without external fonts).
    bool verifyLoadedFonts(LanguageType type) const;

    const std::vector<Language>& getLanguages() const { return languages; }
    const std::vector<Font>& getFonts() const { return fonts; }

private:
    AppLanguage() = default;
    const Language* findLanguage(LanguageType type) const;

    static AppLanguage* m_pInstance;

    LanguageType language = LanguageType::English;
    engine::ValueMap strings;
    std::vector<Language> languages;
    std::vector<Font> fonts;
};

}  // namespace orv
