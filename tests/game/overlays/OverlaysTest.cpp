// The in-play overlays on a running scene: score panels against the real level catalogue,
// translations and store; the speed control's factors and flashes; landing labels, take-off
// messages and label indicators over time.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "../menus/UiTestSupport.h"
#include "data/AppLevels.h"
#include "engine/core/Random.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Label.h"
#include "overlays/GameScore.h"
#include "overlays/GameSpeedControl.h"
#include "overlays/LandingLabel.h"
#include "services/AppLanguage.h"
#include "world/GameGlobals.h"
#include "world/LabelIndicator.h"
#include "world/TakeOffMessage.h"

using engine::Color3B;
using engine::Size;
using engine::Vec2;

namespace {

// Fixture for checks that run the overlays on a live scene: a test creates an overlay, drives it
// through its setters, taps or advanced frames, and reads back labels, positions, opacity and
// factors. The overlays share process-wide state, namely the speed factors in GameGlobals and the
// list LANDING_LABELS, so each test begins with the factors reset and the list empty. The base
// set-up runs before the fixture's own and the base tear-down after it.
class OverlaysTest : public uitest::UiTest {
protected:
    void SetUp() override {
        uitest::UiTest::SetUp();
        orv::AppLanguage::getInstance()->init();  // English texts from the shipped files
        GameGlobals::resetGlobals();
        LandingLabel::LANDING_LABELS.clear();
    }
    void TearDown() override {
        GameGlobals::resetGlobals();
        uitest::UiTest::TearDown();
    }
    /// A level of the shipped catalogue (its record line is empty) and an unknown one (whose
    /// record format is a single number).
    static constexpr int kShippedLevel = 1;
    static constexpr int kUnknownLevel = 999;
};

// The line counts the lives beyond the current one: 3 lives read "° + 2", while 1 and 0 both leave
// it empty.
TEST_F(OverlaysTest, LivesLineShowsOnlyTheSpareLives) {
    GameScore* panel = GameScore::createGameScore(GameScore::LANDED_PLANES, kUnknownLevel);
    ASSERT_TRUE(panel);
    // A std::map is walked in key order, so the panel goes through 0, 1, 2, 3 and the line has to
    // appear from empty, not only shrink.
    const std::map<int, std::string> cases = {{3, "° + 2"}, {2, "° + 1"}, {1, ""}, {0, ""}};
    for (const auto& [lives, text] : cases) {
        panel->setLives(lives);
        EXPECT_EQ(panel->getLivesLabel()->getString(), text) << lives;
    }
}

TEST_F(OverlaysTest, PanelsStandInTheirCornersAndShowTheirCounters) {
    const Size visible = director_->getVisibleSize();
    GameScore* landed = GameScore::createGameScore(GameScore::LANDED_PLANES, kUnknownLevel);
    EXPECT_EQ(landed->getPosition(), Vec2(20.0f, visible.height - 20.0f));
    EXPECT_EQ(landed->getAnchorPoint(), Vec2(0.0f, 1.0f));
    EXPECT_EQ(landed->getMainLabel()->getHorizontalAlignment(), engine::TextHAlignment::Left);
    landed->setLandedPlanes(14);
    // The unknown level's format takes a single number, so of 5 and 6 only the 5 reaches the
    // label.
    landed->setExtras(5, 6);
    EXPECT_EQ(landed->getMainLabel()->getString(), "LANDED: 14");
    EXPECT_EQ(landed->getExtrasLabel()->getString(), "5");

    // The record must be stored before the panel is created, since no setter is called on that
    // panel afterwards. "12,3,4" is split into three values, and the first is the one shown after
    // "BEST:".
    engine::UserDefault::getInstance()->setStringForKey(AppLevels::highScoreKey(kShippedLevel),
                                                        "12,3,4");
    GameScore* best = GameScore::createGameScore(GameScore::TOP_SCORE, kShippedLevel);
    EXPECT_EQ(best->getPosition(), Vec2(visible.width - 20.0f, visible.height - 20.0f));
    EXPECT_EQ(best->getAnchorPoint(), Vec2(1.0f, 1.0f));
    EXPECT_EQ(best->getMainLabel()->getString(), "BEST: 12");
    EXPECT_EQ(best->getValues(), (std::array<std::int64_t, 3>{12, 3, 4}));

    // Nothing is stored for level 2 here, and a missing record has to read as 0.
    GameScore* neverPlayed = GameScore::createGameScore(GameScore::TOP_SCORE, 2);
    EXPECT_EQ(neverPlayed->getMainLabel()->getString(), "BEST: 0");

    // Hiding a panel only dims it: opacity drops to 50 of 255 while the labels stay visible nodes,
    // and showing it again restores 255.
    landed->setVisibility(false);
    for (engine::Label* label :
         {landed->getMainLabel(), landed->getExtrasLabel(), landed->getLivesLabel()}) {
        EXPECT_EQ(label->getOpacity(), 50);
        EXPECT_TRUE(label->isVisible());
    }
    landed->setVisibility(true);
    EXPECT_EQ(landed->getMainLabel()->getOpacity(), 255);
}

TEST_F(OverlaysTest, WithoutAnExtrasLineTheLivesMoveUpUnderTheMainLine) {
    GameScore* plain = GameScore::createGameScore(GameScore::LANDED_PLANES, kShippedLevel);
    GameScore* extras = GameScore::createGameScore(GameScore::LANDED_PLANES, kUnknownLevel);
    // Taken before any setLives call, this is the place where the lives line starts on both
    // panels. Y grows upwards, so the smaller value is the lower line. The first setLives lifts
    // the line to the extras line's height only on the level whose extras line is empty.
    const float lowY = extras->getLivesLabel()->getPositionY();
    EXPECT_FLOAT_EQ(plain->getLivesLabel()->getPositionY(), lowY);  // until the first setLives
    plain->setLives(3);
    extras->setLives(3);
    EXPECT_FLOAT_EQ(plain->getLivesLabel()->getPositionY(),
                    plain->getExtrasLabel()->getPositionY());
    EXPECT_FLOAT_EQ(extras->getLivesLabel()->getPositionY(), lowY);
    EXPECT_LT(lowY, extras->getExtrasLabel()->getPositionY());
}

TEST_F(OverlaysTest, SpeedTapsDoubleAndRestoreBothFactorsOnAFastLevel) {
    // The level's factor has to be set before reset, which takes the planes' factor from it.
    GameGlobals::LEVEL_SPEED_FAKTOR = 1.5;
    GameSpeedControl* control = GameSpeedControl::createGameSpeedControl();
    ASSERT_TRUE(control);
    control->reset(false);
    EXPECT_EQ(GameGlobals::PLANES_SPEED_FAKTOR, 1.5);
    struct Step {
        double game;
        double planes;
        int state;
    };
    // A tap toggles between two states. With a level factor of 1.5 the fast state gives game 2.0
    // and planes 1.5 * 2 = 3.0, and the next tap returns 1.0 and 1.5. These values are exact in
    // binary, so plain equality is enough.
    for (const Step& s : {Step{2.0, 3.0, 1}, Step{1.0, 1.5, 0}, Step{2.0, 3.0, 1}}) {
        control->click(0.0f);
        EXPECT_EQ(GameGlobals::GAME_SPEED_FAKTOR, s.game);
        EXPECT_EQ(GameGlobals::PLANES_SPEED_FAKTOR, s.planes);
        EXPECT_EQ(control->getSpeedState(), s.state);
        EXPECT_EQ(control->getFastLabel()->isVisible(), s.state == 1);
    }
    // The three taps leave the control in the fast state, so this reset has real work to do: the
    // game goes back to 1.0, but the planes go back to the level's 1.5 and not to 1.0.
    control->reset(false);
    EXPECT_EQ(GameGlobals::GAME_SPEED_FAKTOR, 1.0);
    EXPECT_EQ(GameGlobals::PLANES_SPEED_FAKTOR, 1.5);
    EXPECT_FALSE(control->getFastLabel()->isVisible());

    // "×2" stands beside the glyph: its left edge lies right of the glyph's right edge.
    const engine::Rect glyph = control->getIconLabel()->getBoundingBox();
    const engine::Rect fast = control->getFastLabel()->getBoundingBox();
    // A glyph without width would let the comparison below pass without proving anything.
    ASSERT_GT(glyph.size.width, 0.0f);
    EXPECT_GE(fast.getMinX(), glyph.getMaxX());
}

TEST_F(OverlaysTest, EachTapRestartsTheFlashAndAQuietResetFlashesNothing) {
    GameSpeedControl* control = GameSpeedControl::createGameSpeedControl();
    engine::Node* corner = engine::Node::create();  // the control sits in a corner button
    // The corner is offset on purpose: the large symbols must cancel their parent's position to
    // land in the middle of the screen.
    corner->setPosition(Vec2(20.0f, 5.0f));
    corner->addChild(control);
    scene_->addChild(corner);
    EXPECT_EQ(control->getContentSize(), Size(150.0f, 100.0f));
    const Size visible = director_->getVisibleSize();
    const Vec2 symbolsAt = control->getBigIndicators()->convertToWorldSpace(Vec2());
    EXPECT_NEAR(symbolsAt.x, visible.width * 0.5f, 1e-3f);  // in the middle of the screen
    EXPECT_NEAR(symbolsAt.y, visible.height * 0.5f, 1e-3f);
    engine::Sprite* fast = control->getFastForwardIndicator();
    engine::Sprite* play = control->getPlayIndicator();
    EXPECT_FALSE(fast->isVisible());
    EXPECT_FALSE(play->isVisible());

    control->click(0.0f);
    EXPECT_TRUE(fast->isVisible());
    EXPECT_EQ(fast->getOpacity(), 90);
    // The flash starts at 90 and fades evenly over one second, so half a second leaves about 45;
    // the tolerance covers rounding to whole opacity steps.
    run(0.5f);
    EXPECT_NEAR(fast->getOpacity(), 45, 2);
    // The second tap must stop the first symbol's fade as well as hide it, otherwise two flashes
    // would run at once.
    control->click(0.0f);  // within the first fade
    EXPECT_FALSE(fast->isVisible());
    EXPECT_EQ(fast->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(play->isVisible());
    EXPECT_EQ(play->getOpacity(), 90);
    run(1.0f);
    EXPECT_EQ(play->getOpacity(), 0);

    // The play symbol's fade ended in the run above, so a running action on it after the reset
    // could only come from the reset itself.
    control->click(0.0f);
    control->reset(false);
    EXPECT_EQ(GameGlobals::GAME_SPEED_FAKTOR, 1.0);
    EXPECT_TRUE(fast->isVisible());  // the flash of the tap goes on; the reset adds none
    EXPECT_EQ(play->getNumberOfRunningActions(), 0u);
    control->hideBigIndicators();
    EXPECT_FALSE(fast->isVisible());
    EXPECT_FALSE(play->isVisible());

    control->displayIcons(false);
    EXPECT_EQ(control->getIconLabel()->getOpacity(), 50);
    control->displayIcons(true);
    EXPECT_EQ(control->getIconLabel()->getOpacity(), 255);
}

TEST_F(OverlaysTest, LandingLabelPicksEachOfTheLevelsKeysEvenlyAndTranslatesIt) {
    engine::ValueMap level;
    level["landingLabels"] = engine::Value("NICE!,SMOOTH!,UNKNOWN KEY");
    LandingLabel::setLandingLabels(level);
    ASSERT_EQ(LandingLabel::LANDING_LABELS.size(), 3u);
    LandingLabel::setLandingLabels(engine::ValueMap{});  // a level without the key keeps them
    ASSERT_EQ(LandingLabel::LANDING_LABELS.size(), 3u);

    // A fixed seed makes the draws repeatable. Each of the three texts is expected 600 / 3 = 200
    // times; the spread of an even draw is about 12, so a margin of 50 still catches a key that is
    // favoured or skipped.
    engine::seedRandom(7);
    std::map<std::string, int> seen;
    const int draws = 600;
    for (int i = 0; i < draws; ++i) {
        LandingLabel* label = LandingLabel::createLandingLabel(Vec2(480, 320));
        ASSERT_TRUE(label);
        ++seen[label->getString()];
    }
    // Checked before the loop because seen[text] would insert a missing text with a count of 0.
    ASSERT_EQ(seen.size(), 3u);
    for (const char* text : {"NICE!", "SMOOTH!", "UNKNOWN KEY"}) {
        EXPECT_NEAR(seen[text], draws / 3, 50) << text;
    }
}

TEST_F(OverlaysTest, LandingLabelIsKeptOnScreenByItsWholeTextSize) {
    // With a single entry every draw gives the same text, so the size measured on the probe holds
    // for the labels created below.
    LandingLabel::LANDING_LABELS = {"GREAT LANDING!"};
    const Size win = director_->getWinSize();
    LandingLabel* probe = LandingLabel::createLandingLabel(Vec2(480, 320), 0);
    const Size text = probe->getContentSize();
    ASSERT_GT(text.width, 0.0f);
    struct Case {
        Vec2 at;
        Vec2 placed;
    };
    // Positions are clamped to a whole text width and height from each edge, not half: x = 0 moves
    // to text.width, and the far corner moves in by the full size.
    const Case cases[] = {
        {{0, 10}, {text.width, text.height}},
        {{win.width, win.height}, {win.width - text.width, win.height - text.height}},
        {{480, 320}, {480, 320}},
        {{text.width, text.height}, {text.width, text.height}},  // just inside stays
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LandingLabel::createLandingLabel(c.at, 0)->getPosition(), c.placed)
            << c.at.x << "," << c.at.y;
    }
}

TEST_F(OverlaysTest, LandingLabelGrowsTenfoldTurnsFadesAndLeavesInOneSecond) {
    LandingLabel::LANDING_LABELS = {"NICE!"};
    struct Case {
        int deviceMode;
        float start;
    };
    // The starting scale depends on the device mode, and the end is ten times that start: 0.2
    // grows to 2.0 and 0.4 to 4.0.
    for (const Case& c : {Case{2, 0.2f}, Case{1, 0.4f}}) {
        AppData::getInstance()->deviceMode = c.deviceMode;
        LandingLabel* label = LandingLabel::createLandingLabel(Vec2(480, 320));
        scene_->addChild(label);
        EXPECT_FLOAT_EQ(label->getScale(), c.start);
        run(0.5f);
        EXPECT_GT(label->getScale(), c.start);
        EXPECT_LT(label->getOpacity(), 255);
        EXPECT_NEAR(label->getRotation(), 7.5f, 0.3f);
        // The label takes itself off the scene when it is done, so the test holds its own
        // reference to read the scale and parent afterwards.
        label->retain();
        run(0.5f);
        EXPECT_NEAR(label->getScale(), c.start * 10.0f, 1e-4f);
        step();
        EXPECT_EQ(label->getParent(), nullptr);
        label->release();
    }
}

// An empty list still yields a label and not null, so a caller can add it without a check; it has
// no text and is gone after one frame.
TEST_F(OverlaysTest, LandingWithoutAnyKeyShowsNoLabel) {
    LandingLabel* label = LandingLabel::createLandingLabel(Vec2(480, 320));
    ASSERT_TRUE(label);
    scene_->addChild(label);
    label->retain();
    EXPECT_EQ(label->getString(), "");
    step();
    EXPECT_EQ(label->getParent(), nullptr);
    label->release();
}

TEST_F(OverlaysTest, TakeOffMessageCountsDownWithPulsesAndWarmerColours) {
    TakeOffMessage* message = TakeOffMessage::createTakeOffMessage();
    ASSERT_TRUE(message);
    scene_->addChild(message);
    message->setBgColor(Color3B(60, 140, 205));
    struct Step {
        int seconds;
        std::string text;
        bool pulses;
        Color3B bubble;
    };
    // The rows build on each other because one message goes through them all. Above the countdown
    // it shows "!!!" without a pulse; at 5 it turns amber and by 3 it is red.
    const Step steps[] = {
        {12, "!!!", false, {60, 140, 205}},
        {12, "!!!", false, {60, 140, 205}},  // the same value again does nothing
        {5, "5", true, TakeOffMessage::AMBER},
        {3, "3", true, TakeOffMessage::RED},
        {1, "1", true, TakeOffMessage::RED},
        {0, "1", false, TakeOffMessage::RED},  // never 0: the last second stays on 1
    };
    for (const Step& s : steps) {
        message->setTime(s.seconds);
        EXPECT_EQ(message->getTimeLabel()->getString(), s.text) << s.seconds;
        // Read before time advances, as the pulse is over after the 0.3 s below. That wait also
        // brings the scale back to 1 and leaves no action running to disturb the next row.
        EXPECT_EQ(message->getNumberOfRunningActions() > 0, s.pulses) << s.seconds;
        run(0.3f);
        EXPECT_EQ(message->getBalloon()->getColor(), s.bubble) << s.seconds;
        EXPECT_FLOAT_EQ(message->getScale(), 1.0f);
    }
    message->retain();
    message->remove();
    run(0.3f);
    step();
    EXPECT_EQ(message->getParent(), nullptr);
    EXPECT_EQ(message->getOpacity(), 0);
    message->release();
}

TEST_F(OverlaysTest, LabelIndicatorFadesAndGrowsInRealTimeThenLeaves) {
    // Both speeds must give the same figures, which shows that the indicator's clock ignores the
    // game speed factor.
    for (double gameSpeed : {1.0, 2.0}) {
        GameGlobals::GAME_SPEED_FAKTOR = gameSpeed;
        LabelIndicator* indicator = LabelIndicator::createLabelIndicator(
            LabelIndicator::LabelIndicatorData("12", Color3B(255, 80, 0), 1.0f, 1.0f, 2.0f), 1.5f);
        ASSERT_TRUE(indicator);
        EXPECT_FLOAT_EQ(indicator->getLabel()->getFontSize(), 30.0f);
        EXPECT_EQ(indicator->getLabel()->getColor(), Color3B(255, 80, 0));
        EXPECT_EQ(indicator->getLabel()->getOutlineWidth(), 3);
        EXPECT_EQ(indicator->getLabel()->getStyle().outlineColor, engine::Color4B(0, 0, 0, 255));
        scene_->addChild(indicator);
        indicator->retain();
        // A sixteenth is exact in binary, so eight steps add up to 0.5 without drift. Halfway, the
        // opacity is 255 * 0.5 = 127.5, cut to 127, and the scale lies midway between 1 and 2.
        for (int i = 0; i < 8; ++i) step(1.0f / 16.0f);  // 0.5 s exactly
        EXPECT_EQ(indicator->getLabel()->getOpacity(), 127) << gameSpeed;
        EXPECT_FLOAT_EQ(indicator->getScale(), 1.5f) << gameSpeed;

        indicator->pause();  // frozen where it is
        step(0.1f);
        EXPECT_FLOAT_EQ(indicator->getElapsed(), 0.5f);
        indicator->play();
        // The end is exclusive: at exactly 1.0 the indicator is still on the scene, and only the
        // next step, which passes 1.0, removes it.
        for (int i = 0; i < 8; ++i) step(1.0f / 16.0f);  // elapsed 1: not yet over
        EXPECT_EQ(indicator->getParent(), scene_);
        step(1.0f / 16.0f);
        EXPECT_EQ(indicator->getParent(), nullptr);
        indicator->release();
    }
}

}  // namespace
