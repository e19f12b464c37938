/*
 * Checks which language the manager picks from the stored choice and the device's locale, and
 * which texts and font files it then hands out. The manager, the store and the file access are
 * shared by the whole process, so the fixture resets them before each test and puts the locale
 * variables back afterwards. A test usually calls initWith, which sets the store and the locale
 * before it creates and initialises the manager, then queries it or switches language. Tests that
 * need other assets change the asset root before that call. What was really stored is checked
 * through a reloaded store, not through the manager.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "ServicesTestSupport.h"
#include "services/AppLanguage.h"

using orv::AppLanguage;
using Type = engine::LanguageType;

namespace {

class AppLanguageTest : public ::testing::Test {
protected:
    // Clears all three locale variables, since LC_ALL and LC_MESSAGES take precedence over LANG
    // and would hide the locale that initWith sets.
    void SetUp() override {
        servicestest::freshFilesAndStore();
        AppLanguage::destroyInstance();
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* value = std::getenv(name);
            // Copies the value before unsetenv, as the pointer from getenv need not stay valid
            // after it. An unset variable is kept as nullopt.
            saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            ::unsetenv(name);
        }
    }
    void TearDown() override {
        AppLanguage::destroyInstance();
        for (const auto& [name, value] : saved) {
            // A variable that was not set before is removed again, not left behind as an empty
            // one.
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }
    /// Initialises a fresh manager with the stored choice `stored` (none when null) on a
    /// device whose locale is `locale`.
    AppLanguage* initWith(const char* stored, const char* locale) {
        // Null writes nothing and also clears nothing: a choice stored earlier stays, so a caller
        // that runs several cases must refresh the store itself.
        if (stored) {
            engine::UserDefault::getInstance()->setStringForKey("appLanguage", stored);
            engine::UserDefault::getInstance()->flush();
        }
        ::setenv("LANG", locale, 1);
        // Needed although SetUp does the same, because a test may call this repeatedly and a kept
        // instance would carry over the previous language.
        AppLanguage::destroyInstance();
        AppLanguage* language = AppLanguage::getInstance();
        language->init();
        return language;
    }
    // Filled by SetUp with each variable's name and former value, and read by TearDown.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

TEST_F(AppLanguageTest, ListsAreReadInReverseFileOrder) {
    AppLanguage* language = initWith(nullptr, "en_GB.UTF-8");
    const auto& languages = language->getLanguages();
    // Guards the front, back and index accesses below, which would be out of range on a shorter
    // list.
    ASSERT_EQ(languages.size(), 5u);
    EXPECT_EQ(languages.front().lang, "japanese");
    EXPECT_EQ(languages.back().lang, "english");
    EXPECT_TRUE(languages.back().isDefault) << "the key's presence counts, not its value";
    EXPECT_TRUE(languages.front().externalFonts);
    EXPECT_FALSE(languages[1].externalFonts);
    EXPECT_EQ(languages[3].type, Type::German);
    ASSERT_EQ(language->getFonts().size(), 2u);
    EXPECT_EQ(language->getFonts().front().name, "planes");
}

// The store is refreshed for each row because SetUp runs once for the whole table.
TEST_F(AppLanguageTest, LanguageChoiceFromStoredDeviceOrMissingValues) {
    struct Case {
        const char* stored;  // null: nothing stored
        const char* locale;
        Type expected;
    };
    const Case cases[] = {
        {nullptr, "de_DE.UTF-8", Type::German},   // the device's language is one of ours
        {nullptr, "it_IT.UTF-8", Type::English},  // the device's language is not
        {nullptr, "C", Type::English},            //
        {"deviceLanguage", "es_ES.UTF-8", Type::Spanish},
        {"spanish", "de_DE.UTF-8", Type::Spanish},  // the player's choice beats the device
        {"french", "C", Type::French},
        {"klingon", "de_DE.UTF-8", Type::English},  // a stored value that is no language
        {"", "de_DE.UTF-8", Type::English},
        {"japanese", "C", Type::English},  // its fonts cannot be loaded
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.stored ? c.stored : "(none)") << " / " << c.locale);
        servicestest::freshFilesAndStore();
        AppLanguage* language = initWith(c.stored, c.locale);
        EXPECT_EQ(language->getLanguage(), c.expected);
        // Any stored value other than "deviceLanguage" counts as the player's choice, even one
        // that ends in English: "klingon" gives English and still true. The null check comes
        // first, as a std::string must not be built from null.
        EXPECT_EQ(language->userHasDefinedLanguage(),
                  c.stored && std::string(c.stored) != "deviceLanguage");
    }
}

TEST_F(AppLanguageTest, AFontFallBackIsNotStored) {
    AppLanguage* language = initWith("japanese", "C");
    EXPECT_EQ(language->getLanguage(), Type::English);
    // The fall back changes only the language in use; the store keeps the player's choice.
    EXPECT_EQ(servicestest::reloadedStore()->getStringForKey("appLanguage"), "japanese");
    EXPECT_FALSE(language->verifyLoadedFonts(Type::Japanese));
    EXPECT_TRUE(language->verifyLoadedFonts(Type::German))
        << "languages without external fonts always pass";
    EXPECT_TRUE(language->isExternalFont(Type::Japanese));
    // Italian is not among the five listed languages, and the answer for such a language is false.
    EXPECT_FALSE(language->isExternalFont(Type::Italian));
}

// A text's key is its English wording, so handing back the key is the fall back. "score" has no
// German entry and comes back as "score".
TEST_F(AppLanguageTest, GetStringFallsBackToTheEnglishText) {
    AppLanguage* language = initWith("german", "C");
    EXPECT_EQ(language->getString("game-over", "game-over"), "Spiel vorbei");
    EXPECT_EQ(language->getString("start-page", "QUIT"), "BEENDEN");
    EXPECT_EQ(language->getString("game-over", "score"), "score");  // section without the key
    EXPECT_EQ(language->getString("no-such-section", "SETTINGS"), "SETTINGS");
    EXPECT_EQ(language->getString("", ""), "");
}

TEST_F(AppLanguageTest, SetLanguageStoresTheChoiceAndLoadsItsTranslations) {
    AppLanguage* language = initWith(nullptr, "de_DE.UTF-8");
    // Makes sure the German texts are loaded first, so that the Spanish one below proves a
    // replacement.
    ASSERT_EQ(language->getString("start-page", "QUIT"), "BEENDEN");

    language->setLanguage(Type::Spanish);
    EXPECT_EQ(language->getString("start-page", "QUIT"), "SALIR");
    EXPECT_EQ(servicestest::reloadedStore()->getStringForKey("appLanguage"), "spanish");

    // French has no translation file: every text shows its English key.
    language->setLanguage(Type::French);
    EXPECT_EQ(language->getLanguageString(), "french");
    // Also shows that the Spanish texts were dropped, as they would still give "SALIR" here.
    EXPECT_EQ(language->getString("start-page", "QUIT"), "QUIT");
    EXPECT_EQ(language->getString("game-over", "game-over"), "game-over");
}

TEST_F(AppLanguageTest, NamesAndFontFiles) {
    AppLanguage* language = initWith(nullptr, "C");
    EXPECT_EQ(language->getLanguageString(Type::German), "german");
    EXPECT_EQ(language->getLanguageString(Type::Korean), "english");  // not in the list
    EXPECT_EQ(language->getFontsAssetsFolder(Type::Spanish), "fonts/spanish");
    // The first of two entries for the same language wins.
    EXPECT_EQ(language->getFontFamily("menu", Type::German), "fonts/german-first.otf");
    EXPECT_EQ(language->getFontFamily("menu", Type::Spanish), "fonts/spanish.otf");
    // French has no menu font of its own and gets the same file as English, the current language
    // here.
    EXPECT_EQ(language->getFontFamily("menu", Type::French), "fonts/TestFont.otf");
    EXPECT_EQ(language->getFontFamily("menu"), "fonts/TestFont.otf");  // current: English
    // Entries belong to one font name: the German file of "menu" is not used for "planes".
    EXPECT_EQ(language->getFontFamily("planes", Type::German), "fonts/TestFont.otf");
    EXPECT_EQ(language->getFontFamily("no-such-font", Type::German), "");
}

// The root is switched after SetUp and before the manager is created. With no languages listed,
// even a German device matches nothing and gets English.
TEST_F(AppLanguageTest, MissingListsGiveEnglish) {
    engine::FileUtils::getInstance()->setAssetRoot(TARMIVA_FIXTURES_DIR
                                                   "/game/frame");  // has no lists
    AppLanguage* language = initWith(nullptr, "de_DE.UTF-8");
    EXPECT_TRUE(language->getLanguages().empty());
    EXPECT_TRUE(language->getFonts().empty());
    EXPECT_EQ(language->getLanguage(), Type::English);
    EXPECT_EQ(language->getLanguageString(), "english");
    EXPECT_EQ(language->getString("start-page", "QUIT"), "QUIT");
}

}  // namespace

namespace {

// The shipped lists, translations and fonts, read the way the game reads them.
TEST_F(AppLanguageTest, ShippedLanguagesTranslateAndTheirFontsLoad) {
    engine::FileUtils::getInstance()->setAssetRoot(TARMIVA_ASSETS_DIR);
    AppLanguage* language = initWith(nullptr, "C");
    EXPECT_EQ(language->getLanguageString(), "english");
    ASSERT_EQ(language->getLanguages().size(), 5u);
    for (const char* font : {"LilitaOne", "KomikaPlanes"})
        EXPECT_FALSE(language->getFontFamily(font).empty()) << font;

    // English is left out because its texts equal their keys, so the check below for a text that
    // differs from its key would fail for it.
    const std::pair<Type, const char*> translated[] = {{Type::Spanish, "spanish"},
                                                       {Type::German, "german"},
                                                       {Type::Portuguese, "portuguese"},
                                                       {Type::French, "french"}};
    for (const auto& [type, name] : translated) {
        SCOPED_TRACE(name);
        // Switches the same manager from one language to the next, so each turn must replace the
        // texts of the one before.
        language->setLanguage(type);
        EXPECT_EQ(language->getLanguageString(), name);
        EXPECT_NE(language->getString("start-page", "SETTINGS"), "SETTINGS")
            << "no translation loaded";
        EXPECT_TRUE(language->verifyLoadedFonts(type));
    }
}

}  // namespace
