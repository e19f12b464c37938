// The settings and language pages on the real launch: the safe-area step held until the page
// goes, rows whose text acts like their button, the switches and their button sound, the
// language list with its mark, and the pages they lead to.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "MenusTestSupport.h"
#include "data/GameColors.h"
#include "engine/audio/AudioEngine.h"
#include "engine/io/UserDefault.h"
#include "engine/platform/HostActivity.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Menu.h"
#include "menus/CircularButton.h"
#include "menus/LanguageSelection.h"
#include "menus/SafeAreaButton.h"
#include "menus/SettingsPage.h"
#include "menus/SimpleButton.h"
#include "menus/SimpleTextButton.h"

using engine::Vec2;

namespace {

/// The first label in `node`'s subtree (itself included), or null.
engine::Label* findLabel(engine::Node* node) {
    // Depth-first search in which the node itself is tested before its children, so an outer label
    // wins over one nested deeper. `node` must not be null, because its children are read without
    // a check; textOf makes that check for its callers.
    if (auto* label = dynamic_cast<engine::Label*>(node)) return label;
    for (engine::Node* child : node->getChildren())
        if (engine::Label* label = findLabel(child)) return label;
    return nullptr;
}

// A null node or one without a label gives a marker text instead of a crash, so a lookup by tag
// that finds nothing shows up as a readable mismatch in EXPECT_EQ.
std::string textOf(engine::Node* node) {
    engine::Label* label = node ? findLabel(node) : nullptr;
    return label ? label->getString() : "<no label>";
}

/// The text button of a row: the item with `tag` that is not the row's switch.
SimpleTextButton* rowText(SettingsPage* page, int tag) {
    // The tag alone cannot pick the text, since other items of the row may carry it too; the cast
    // to SimpleTextButton decides. Callers must check for null.
    for (engine::Node* child : page->getOptionsMenu()->getChildren()) {
        auto* text = dynamic_cast<SimpleTextButton*>(child);
        if (text && child->getTag() == tag) return text;
    }
    return nullptr;
}

// Starts the game with a chosen stored language and finds the pages by layer name. settings() and
// languages() search the scene on each call and give null when no such page is there, so a test
// calls them again after a change of page instead of keeping an old pointer.
class SettingsPageTest : public menustest::MenusTest {
protected:
    // The language goes into the store through the callback given to launch, not through a call to
    // AppLanguage. A test may launch several times; page pointers from before a new launch must
    // not be used after it.
    void launchIn(const std::string& language) {
        launch(engine::BackendKind::Null, [language](engine::UserDefault* store) {
            store->setStringForKey("appLanguage", language);
        });
    }
    SettingsPage* settings() const {
        return dynamic_cast<SettingsPage*>(layer(SettingsPage::LAYER_NAME));
    }
    LanguageSelection* languages() const {
        return dynamic_cast<LanguageSelection*>(layer(LanguageSelection::LAYER_NAME));
    }
    /// The next audio id: plays and stops a probe, so the ids used in between can be counted.
    static int probeAudioId() {
        // The probe uses up an id itself, and ids count up by one. If one probe returns 7, the
        // next returns 8 when nothing was played in between and 9 when one sound was.
        const int id = engine::AudioEngine::play2d("sounds/btn-press.ogg");
        engine::AudioEngine::stop(id);
        return id;
    }
    /// Whether the safe-area button shows the icon of step `value`.
    static bool showsSafeAreaIcon(SettingsPage* page, int value) {
        auto* image = dynamic_cast<engine::Sprite*>(page->getSafeAreaButton()->getNormalImage());
        engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(
            SafeArea::getInstance()->getSafeAreaIcon(value));
        // Compares frame pointers, so the button must show the very frame held in the cache. The
        // null checks keep a missing icon from counting as a match with a sprite that has no
        // frame.
        return image && frame && image->getSpriteFrame() == frame;
    }
};

// Leaves the page twice: first with the value back at the stored default, by the back key, then
// with a changed value, by the title. Between them the two halves cover both ways out and both
// outcomes for the store.
TEST_F(SettingsPageTest, SafeAreaStepCyclesOnThePageAndIsStoredOnlyWhenThePageGoesWithANewValue) {
    // A screen with rounded corners: the default step is 3.
    engine::HostActivity::setCornerRadius(40.0f);
    // Drops any instance made during the launch, so the one the page uses is created after the
    // corner radius was set.
    SafeArea::destroyInstance();
    SettingsPage* page = show(SettingsPage::createSettingsPage());
    ASSERT_EQ(SafeArea::getInstance()->getSafeAreaValue(), 3);  // the default
    EXPECT_TRUE(showsSafeAreaIcon(page, 3));
    ASSERT_NE(page->getSafeAreaButton()->getValueLabel(), nullptr);
    EXPECT_EQ(page->getSafeAreaButton()->getValueLabel()->getString(), "3 / 4");
    // Five taps go once round the five steps, with 4 wrapping to 0. They end on 3, the value the
    // page opened with, which the check after leaving depends on.
    for (int expected : {4, 0, 1, 2, 3}) {
        tap(centreOf(page->getSafeAreaButton()));
        EXPECT_EQ(page->getPendingSafeAreaValue(), expected);
        EXPECT_TRUE(showsSafeAreaIcon(page, expected)) << expected;
        // The button writes the value it shows beside its picture.
        EXPECT_EQ(page->getSafeAreaButton()->getValueLabel()->getString(),
                  std::to_string(expected) + " / 4");
    }
    // Five changes on the open page have left no trace in the store; the value is only pending.
    EXPECT_FALSE(engine::UserDefault::getInstance()->hasKey(SafeArea::VALUE_KEY));
    backKey();
    // Gives the settings page time to leave and the start page time to arrive; the lookups below
    // depend on both.
    run(0.6f);
    EXPECT_EQ(settings(), nullptr);
    ASSERT_NE(layer(StartPage::LAYER_NAME), nullptr);
    EXPECT_FALSE(engine::UserDefault::getInstance()->hasKey(
        SafeArea::VALUE_KEY));  // 3 again: nothing written

    // The start page is taken away by hand, so the second settings page is shown without it.
    scene_->removeAppLayer(layer(StartPage::LAYER_NAME));
    page = show(SettingsPage::createSettingsPage());
    tap(centreOf(page->getSafeAreaButton()));
    // Two taps take the pending value from 3 through 4 to 0, so this time it differs from the
    // value in use.
    tap(centreOf(page->getSafeAreaButton()));
    EXPECT_EQ(SafeArea::getInstance()->getSafeAreaValue(), 3);  // held by the page until it goes
    tap(centreOf(page->getTitleMenu()->getChildByTag(SettingsPage::TAG_BACK)));
    run(0.6f);
    EXPECT_EQ(settings(), nullptr);
    EXPECT_EQ(SafeArea::getInstance()->getSafeAreaValue(), 0);
    // The fallback is -1, so a key that was never written cannot pass for a stored 0.
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(SafeArea::VALUE_KEY, -1), 0);
    // The radius and the SafeArea instance outlive the page, so both are put back; otherwise the
    // next test would start with rounded corners and the value 0.
    engine::HostActivity::reset();
    SafeArea::destroyInstance();
}

TEST_F(SettingsPageTest, ARowsTextActsExactlyLikeItsButton) {
    orv::AppSound* sound = orv::AppSound::getInstance();
    // One row of the page as data: `button` finds its control, `state` reads the value it changes,
    // and `next` gives the value expected after one tap. The loop below can then treat the
    // five-step safe area and the on/off switches alike.
    struct Row {
        const char* name;
        int tag;
        std::function<engine::Node*(SettingsPage*)> button;
        std::function<int(SettingsPage*)> state;
        std::function<int(int)> next;
    };
    const Row rows[] = {
        {"safe area", SettingsPage::TAG_SAFE_AREA,
         [](SettingsPage* p) { return p->getSafeAreaButton(); },
         [](SettingsPage* p) { return p->getPendingSafeAreaValue(); },
         [](int v) { return (v + 1) % 5; }},
        {"music", SettingsPage::TAG_MUSIC, [](SettingsPage* p) { return p->getMusicButton(); },
         [sound](SettingsPage*) { return int(sound->getMusicStatus()); },
         [](int v) { return 1 - v; }},
        {"sound", SettingsPage::TAG_SOUND, [](SettingsPage* p) { return p->getSoundButton(); },
         [sound](SettingsPage*) { return int(sound->getSoundStatus()); },
         [](int v) { return 1 - v; }},
        {"colour-blind assist", SettingsPage::TAG_COLOUR_BLIND,
         [](SettingsPage* p) { return p->getColourBlindButton(); },
         [](SettingsPage* p) {
             // The stored setting, which the button shows.
             EXPECT_EQ(p->getColourBlindButton()->getStatus(), GameColors::isColourBlindAssistOn());
             return int(GameColors::isColourBlindAssistOn());
         },
         [](int v) { return 1 - v; }},
    };
    EXPECT_FALSE(GameColors::isColourBlindAssistOn());  // off until the player turns it on
    SettingsPage* page = show(SettingsPage::createSettingsPage());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SimpleTextButton* text = rowText(page, row.tag);
        ASSERT_TRUE(text);
        // The text stands left of its button on the same line.
        const Vec2 textAt = centreOf(text);
        const Vec2 buttonAt = centreOf(row.button(page));
        EXPECT_LT(textAt.x, buttonAt.x);
        EXPECT_NEAR(textAt.y, buttonAt.y, 2.0f);
        // Read before either tap, as both expectations are worked out from it. With a safe-area
        // value of 3, the text must give 4 and the button then 0; a switch at 1 goes to 0 and back
        // to 1.
        const int before = row.state(page);
        tap(textAt);
        EXPECT_EQ(row.state(page), row.next(before));
        tap(buttonAt);
        // Two taps bring a switch back to where it began, so the colour-blind assist is off again
        // after the loop, and the single tap at the end of the test turns it on.
        EXPECT_EQ(row.state(page), row.next(row.next(before)));
    }
    // The switches show the settings they stand for.
    EXPECT_EQ(page->getMusicButton()->getStatus(), sound->getMusicStatus());
    EXPECT_EQ(page->getSoundButton()->getStatus(), sound->getSoundStatus());
    // The four rows stand 86 points apart on the band, and every button of a row lies
    // wholly on it; the tutorial and language buttons under the band stay clear of it.
    EXPECT_NEAR(centreOf(rowText(page, SettingsPage::TAG_SAFE_AREA)).y, 453.0f, 1.0f);
    EXPECT_NEAR(centreOf(rowText(page, SettingsPage::TAG_MUSIC)).y, 367.0f, 1.0f);
    EXPECT_NEAR(centreOf(rowText(page, SettingsPage::TAG_SOUND)).y, 281.0f, 1.0f);
    EXPECT_NEAR(centreOf(rowText(page, SettingsPage::TAG_COLOUR_BLIND)).y, 195.0f, 1.0f);
    // Converts two opposite corners to world space, so the scale and position of the parents are
    // included. The first of the pair is the lower left corner, as y grows upwards.
    auto worldBox = [](const engine::Node* node) {
        const Vec2 low = node->convertToWorldSpace(Vec2(0.0f, 0.0f));
        const engine::Size size = node->getContentSize();
        const Vec2 high = node->convertToWorldSpace(Vec2(size.width, size.height));
        return std::pair<Vec2, Vec2>(low, high);
    };
    const auto [bandLow, bandHigh] = worldBox(page->getBand());
    // The casts give the braced list one element type, whatever class of pointer each getter
    // returns.
    for (const engine::Node* button :
         {static_cast<const engine::Node*>(page->getSafeAreaButton()),
          static_cast<const engine::Node*>(page->getMusicButton()),
          static_cast<const engine::Node*>(page->getSoundButton()),
          static_cast<const engine::Node*>(page->getColourBlindButton())}) {
        const auto [low, high] = worldBox(button);
        EXPECT_GE(low.y, bandLow.y);
        EXPECT_LE(high.y, bandHigh.y);
    }
    for (const engine::Node* item : page->getBottomMenu()->getChildren()) {
        const auto* button = dynamic_cast<const SimpleButton*>(item);
        ASSERT_NE(button, nullptr);
        // The face is measured, not the menu item around it, and its upper edge has to be below
        // the lower edge of the band.
        EXPECT_LT(worldBox(button->getFace()).second.y, bandLow.y);
    }
    // Turned on by the player, the assist is in the store for the next run.
    tap(centreOf(page->getColourBlindButton()));
    // Throws away the store object that took the write, so the next use has to make a new one, as
    // a new run would.
    engine::UserDefault::destroyInstance();
    EXPECT_TRUE(GameColors::isColourBlindAssistOn());
}

TEST_F(SettingsPageTest, TurningSoundOffIsSilentAndTurningItOnIsHeard) {
    SettingsPage* page = show(SettingsPage::createSettingsPage());
    orv::AppSound* sound = orv::AppSound::getInstance();
    ASSERT_TRUE(sound->getSoundStatus());
    const int first = probeAudioId();
    // Without a valid id the counting below would prove nothing, so the test stops here.
    ASSERT_NE(first, engine::AudioEngine::kInvalidAudioId) << "no audio device";
    tap(centreOf(page->getSoundButton()));
    EXPECT_FALSE(sound->getSoundStatus());
    EXPECT_FALSE(page->getSoundButton()->getStatus());
    // The fallback is true, so false can only come from a value that was really stored.
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("soundOn", true));
    const int second = probeAudioId();
    EXPECT_EQ(second, first + 1);  // no button sound in between
    tap(centreOf(page->getSoundButton()));
    EXPECT_TRUE(sound->getSoundStatus());
    // The tap that turns sound on must itself be heard, so the setting has to change before the
    // button sound is played. That sound takes second + 1 and the probe second + 2.
    EXPECT_EQ(probeAudioId(), second + 2);  // the button sound was played
    // The safe-area row plays the button sound too, while sound is on.
    const int before = probeAudioId();
    tap(centreOf(page->getSafeAreaButton()));
    EXPECT_EQ(probeAudioId(), before + 2);
}

TEST_F(SettingsPageTest, LanguageButtonNamesTheCurrentLanguageAndLeadsToTheLanguagePage) {
    struct Case {
        const char* language;
        const char* title;
        const char* button;
    };
    for (Case c : {Case{"english", "< SETTINGS", "LANGUAGE: English"},
                   Case{"spanish", "< AJUSTES", "IDIOMA: Español"}, Case{"german", "", ""}}) {
        SCOPED_TRACE(c.language);
        launchIn(c.language);
        SettingsPage* page = show(SettingsPage::createSettingsPage());
        const std::string title =
            textOf(page->getTitleMenu()->getChildByTag(SettingsPage::TAG_BACK));
        const std::string button =
            textOf(page->getBottomMenu()->getChildByTag(SettingsPage::TAG_LANGUAGE));
        if (*c.title) {
            EXPECT_EQ(title, c.title);
            EXPECT_EQ(button, c.button);
        } else {
            // rfind with position 0 matches only at the very start, so this is a test for the
            // prefix.
            EXPECT_EQ(title.rfind("< ", 0), 0u)
                << title;  // every language fills the title and button
            // A percent sign left in the text would mean that the language name had not been put
            // in place of the format's %s.
            EXPECT_EQ(button.find('%'), std::string::npos) << button;
        }
    }
    // This is the page from the last pass of the loop. Its button is found by tag, so the step
    // does not depend on the language that pass left behind.
    SettingsPage* page = settings();
    tap(centreOf(page->getBottomMenu()->getChildByTag(SettingsPage::TAG_LANGUAGE)));
    run(0.6f);
    EXPECT_EQ(settings(), nullptr);
    EXPECT_NE(languages(), nullptr);
}

// The button has one string to fill in. With this text printf would read that pointer as an int
// for %d, then look for a second argument that was never passed, which is undefined behaviour.
TEST_F(SettingsPageTest, ALanguageFormatThatDoesNotFitIsShownAsItIs) {
    // A translation whose "language" text carries a conversion other than %s must not be
    // handed to printf: the button shows the text unchanged.
    launchIn("english");
    const std::string dir = menustest::scratchDir() + "/assets";
    std::filesystem::create_directories(dir + "/2.0/languages");
    const std::string fileText = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>more-page</key><dict><key>language</key><string>LANGUAGE: %d %s</string></dict></dict></plist>)";
    FILE* file = std::fopen((dir + "/2.0/languages/english.xml").c_str(), "w");
    ASSERT_TRUE(file);
    std::fputs(fileText.c_str(), file);
    std::fclose(file);
    // The scratch folder stands before the normal one, so its english.xml is found first while
    // other assets still come from "2.0".
    engine::FileUtils::getInstance()->setSearchPaths({dir + "/2.0", "2.0"});
    // The launch has already read the language, so it is loaded again. This must come after the
    // search paths are changed and before the page is built with its texts.
    orv::AppLanguage::getInstance()->loadLanguage();
    testing::internal::CaptureStderr();
    SettingsPage* page = show(SettingsPage::createSettingsPage());
    // Ends the capture and drops the text: output from building the page is kept out of the test
    // log but not checked.
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(textOf(page->getBottomMenu()->getChildByTag(SettingsPage::TAG_LANGUAGE)),
              "LANGUAGE: %d %s");
}

// The same button is tapped on the same page without a tutorial page and then with one, so the
// table of screens has to be consulted at the tap and not when the page is built.
TEST_F(SettingsPageTest, TutorialButtonLeadsToTheTutorialWhenThereIsOne) {
    SettingsPage* page = show(SettingsPage::createSettingsPage());
    engine::Node* tutorial = page->getBottomMenu()->getChildByTag(SettingsPage::TAG_TUTORIAL);
    testing::internal::CaptureStderr();
    tap(centreOf(tutorial));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("tutorial"), std::string::npos);
    run(0.6f);
    EXPECT_EQ(settings(), page);
    // The failed attempt must leave input on, or the page would stay on screen without answering;
    // the second tap below needs it too.
    EXPECT_TRUE(page->eventsActive());

    Screens::table().tutorialPage = [] { return menustest::StandInLayer::create("TUTORIAL"); };
    tap(centreOf(tutorial));
    run(0.6f);
    EXPECT_EQ(settings(), nullptr);
    EXPECT_NE(layer("TUTORIAL"), nullptr);
}

TEST_F(SettingsPageTest, LanguagePageMarksTheCurrentLanguageAmongTheFive) {
    struct Case {
        engine::LanguageType current;
        int marked;  // tag, or -1
    };
    // Italian is a language the list does not offer. Its -1 equals none of the tags, so no item
    // may carry the mark.
    const Case cases[] = {{engine::LanguageType::English, LanguageSelection::TAG_ENGLISH},
                          {engine::LanguageType::Spanish, LanguageSelection::TAG_SPANISH},
                          {engine::LanguageType::German, LanguageSelection::TAG_GERMAN},
                          {engine::LanguageType::Portuguese, LanguageSelection::TAG_PORTUGUESE},
                          {engine::LanguageType::French, LanguageSelection::TAG_FRENCH},
                          {engine::LanguageType::Italian, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.current));
        orv::AppLanguage::getInstance()->setLanguage(c.current);
        LanguageSelection* page = show(LanguageSelection::createLanguageSelection());
        const std::vector<engine::Node*>& items = page->getLanguageMenu()->getChildren();
        ASSERT_EQ(items.size(), 5u);
        // The tags are written out as numbers, so changed tag values fail here as well as a
        // changed order. English has the highest tag yet comes first.
        const std::vector<int> order = {5, 1, 2, 3,
                                        4};  // English, Spanish, German, Portuguese, French
        for (size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i]->getTag(), order[i]);
            const std::string text = textOf(items[i]);
            // The mark is "> " before the name and " <" after it. The length test asks for a name
            // between them: "> <" has only 3 characters, yet it passes both the prefix and the
            // suffix test because they share its space.
            const bool marked =
                text.rfind("> ", 0) == 0 && text.size() > 4 && text.substr(text.size() - 2) == " <";
            EXPECT_EQ(marked, items[i]->getTag() == c.marked) << text;
            if (i > 0) {
                EXPECT_LT(items[i]->getPositionY(), items[i - 1]->getPositionY());  // top to bottom
            }
        }
        // Each pass needs a page built after its language was set, so the old one is removed and
        // given time to go.
        scene_->removeAppLayer(page);
        run(0.3f);
    }
}

TEST_F(SettingsPageTest,
       ChoosingALanguageSwitchesToItAndRebuildsTheSettingsPageEvenWhenItIsTheCurrentOne) {
    launchIn("english");
    // The language page is opened directly, with no settings page before it, so the one found
    // after the tap must have been created by the choice.
    show(LanguageSelection::createLanguageSelection());
    // The current language: still a new settings page.
    tap(centreOf(languages()->getLanguageMenu()->getChildByTag(LanguageSelection::TAG_ENGLISH)));
    run(0.6f);
    EXPECT_EQ(languages(), nullptr);
    SettingsPage* first = settings();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("appLanguage", ""), "english");

    tap(centreOf(first->getBottomMenu()->getChildByTag(SettingsPage::TAG_LANGUAGE)));
    run(0.6f);
    ASSERT_NE(languages(), nullptr);
    tap(centreOf(languages()->getLanguageMenu()->getChildByTag(LanguageSelection::TAG_SPANISH)));
    // The page is looked up anew after this. `first` belonged to the page that was left for the
    // language list and must not be used any more.
    run(0.6f);
    ASSERT_NE(settings(), nullptr);
    EXPECT_EQ(orv::AppLanguage::getInstance()->getLanguage(), engine::LanguageType::Spanish);
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("appLanguage", ""), "spanish");
    EXPECT_EQ(textOf(settings()->getTitleMenu()->getChildByTag(SettingsPage::TAG_BACK)),
              "< AJUSTES");

    // The back key and the back title of the language page change nothing.
    tap(centreOf(settings()->getBottomMenu()->getChildByTag(SettingsPage::TAG_LANGUAGE)));
    run(0.6f);
    ASSERT_NE(languages(), nullptr);
    EXPECT_EQ(textOf(languages()->getTitleMenu()->getChildByTag(LanguageSelection::TAG_BACK)),
              "< IDIOMA");
    // Leaves by the back key first; the list is then opened again to leave by its title. Spanish
    // must survive both.
    backKey();
    run(0.6f);
    ASSERT_NE(settings(), nullptr);
    EXPECT_EQ(orv::AppLanguage::getInstance()->getLanguage(), engine::LanguageType::Spanish);
    tap(centreOf(settings()->getBottomMenu()->getChildByTag(SettingsPage::TAG_LANGUAGE)));
    run(0.6f);
    tap(centreOf(languages()->getTitleMenu()->getChildByTag(LanguageSelection::TAG_BACK)));
    run(0.6f);
    ASSERT_NE(settings(), nullptr);
    EXPECT_EQ(orv::AppLanguage::getInstance()->getLanguage(), engine::LanguageType::Spanish);
}

TEST_F(SettingsPageTest, PagesIgnoreInputWhileTheyAnimateIn) {
    // Added with no time run before the tap and the back key, so both arrive while the page is
    // still coming in.
    scene_->addLayer(SettingsPage::createSettingsPage());
    SettingsPage* page = settings();
    const int before = page->getPendingSafeAreaValue();
    tap(centreOf(page->getSafeAreaButton()));
    backKey();
    EXPECT_EQ(page->getPendingSafeAreaValue(), before);
    // A back key accepted by mistake would need time to take the page away, so its absence can
    // only be judged after this run.
    run(0.6f);
    EXPECT_EQ(settings(), page);
}

}  // namespace
