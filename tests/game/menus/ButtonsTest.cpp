// The button classes under real menus and injected touches: layout from the shipped icon
// frames and fonts, press feedback over time, glows, and the text-button factory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "UiTestSupport.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Menu.h"
#include "menus/BlinkButton.h"
#include "menus/CircularButton.h"
#include "menus/InterfaceUtils.h"
#include "menus/SafeAreaButton.h"
#include "menus/SimpleButton.h"
#include "menus/SimpleTextButton.h"

using engine::Color3B;
using engine::Size;
using engine::Vec2;

namespace {

// Buttons are driven the way a player drives them: a test builds one, show() places it in a live
// menu, a touch goes to the returned point and frames are run before the result is read. Buttons
// made with recorder() report their presses through pressedTags_, so a test can check both the
// look of a press and how often the callback fired.
class ButtonsTest : public uitest::UiTest {
protected:
    /// Puts `item` into a menu in the scene and returns the world point of its content centre.
    Vec2 show(engine::MenuItem* item) {
        // The item joins the menu and scene before the conversion, because its world position
        // depends on its parents' transforms; a point taken earlier could miss the button. The
        // centre is measured in the item's own space, so the anchor point does not matter.
        engine::Menu* menu = engine::Menu::createWithItems({item});
        scene_->addChild(menu);
        const Size size = item->getContentSize();
        return item->convertToWorldSpace(Vec2(size.width * 0.5f, size.height * 0.5f));
    }
    // The tag is read when the callback fires, not when it is made, so a tag set after creation is
    // still the one recorded. The callback holds a pointer to the fixture and must not fire after
    // the test has ended.
    engine::MenuItem::Callback recorder() {
        return [this](engine::Ref* sender) {
            pressedTags_.push_back(static_cast<engine::Node*>(sender)->getTag());
        };
    }
    // One entry per callback, in firing order, so a repeated tag means repeated presses.
    std::vector<int> pressedTags_;
};

// Gives a zero size when no sprite can be made for the frame, which is why several tests assert a
// positive width before they calculate with it.
Size frameSize(const std::string& name) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(name);
    return sprite ? sprite->getContentSize() : Size();
}

TEST_F(ButtonsTest, SimpleButtonIsSizedByIconAndPaddingAndItsLabelStandsUnderTheIcon) {
    const Size icon = frameSize("icons/music.png");
    ASSERT_GT(icon.width, 0.0f);

    // An empty label text creates no label at all, and with no padding passed the item is 50 wider
    // and 10 taller than its icon.
    SimpleButton* plain = SimpleButton::createSimpleButton("icons/music.png", recorder(), 4, "");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->getLabel(), nullptr);
    EXPECT_EQ(plain->getContentSize(), Size(icon.width + 50.0f, icon.height + 10.0f));
    EXPECT_EQ(plain->getAnchorPoint(), Vec2(0.5f, 0.0f));
    EXPECT_EQ(plain->getFace()->getPosition(), Vec2((icon.width + 50.0f) * 0.5f, 0.0f));
    EXPECT_EQ(plain->getSelectedImage(), nullptr);

    SimpleButton* labelled =
        SimpleButton::createSimpleButton("icons/music.png", recorder(), 5, Size(20, 4),
                                         "A much wider label than the icon", 25.0f, 30.0f);
    ASSERT_TRUE(labelled && labelled->getLabel());
    const float labelWidth = labelled->getLabel()->getContentSize().width;
    ASSERT_GT(labelWidth, icon.width);
    // The icon stands above its label (at least its offset up), never on it; the item is that
    // much taller.
    const float labelHeight = labelled->getLabel()->getContentSize().height;
    // The lift is the larger of the requested offset, 30, and the label's height plus the gap. If
    // those add up to 36, the icon stands at 36 and the item grows by 6; if they add up to 28, the
    // lift stays 30 and the item is just the icon plus its padding of 4.
    const float lift = std::max(30.0f, labelHeight + SimpleButton::LABEL_GAP);
    EXPECT_EQ(labelled->getContentSize(),
              Size(icon.width + 20.0f, icon.height + 4.0f + lift - 30.0f));
    EXPECT_FLOAT_EQ(labelled->getFace()->getPositionX(), (labelWidth + 20.0f) * 0.5f);
    EXPECT_FLOAT_EQ(labelled->getIcon()->getPositionY(), lift);
    EXPECT_GE(labelled->getIcon()->getPositionY(), labelHeight);
    EXPECT_EQ(labelled->getLabel()->getOutlineWidth(), 1);
    EXPECT_TRUE(labelled->getLabel()->isShadowEnabled());
}

TEST_F(ButtonsTest, SimpleButtonTintsWhilePressedAndFiresItsTagOnRelease) {
    SimpleButton* button = SimpleButton::createSimpleButton("icons/sound.png", recorder(), 7);
    const Vec2 at = show(button);
    auto touch = touchDown(at);
    run(0.1f);
    EXPECT_EQ(button->getFace()->getColor(), Color3B(125, 125, 125));
    EXPECT_EQ(button->getIcon()->getDisplayedColor(),
              Color3B(125, 125, 125));  // the face passes it on
    // A held touch only tints; the callback belongs to the release.
    EXPECT_TRUE(pressedTags_.empty());
    touchUp(touch, at);
    run(0.05f);
    EXPECT_EQ(button->getFace()->getColor(), Color3B::white());
    EXPECT_EQ(pressedTags_, std::vector<int>{7});
}

TEST_F(ButtonsTest, TextButtonBoxesItsLabelWithTheMarginAndTintsTheBox) {
    SimpleTextButton* button =
        InterfaceUtils::getButton("Play", 30.0f, recorder(), 3, "fonts/LilitaOne.ttf",
                                  engine::Color4B(255, 200, 0, 255), 12.0f);
    ASSERT_TRUE(button);
    engine::Node* box = button->getNormalImage();
    // The count is asserted, not just expected, so that a box without children ends the test
    // before its first child is read.
    ASSERT_EQ(box->getChildrenCount(), 1u);
    auto* label = dynamic_cast<engine::Label*>(box->getChildren()[0]);
    ASSERT_TRUE(label);
    const Size text = label->getContentSize();
    // The margin of 12 lies on both sides of the text, hence 24 on each axis.
    EXPECT_EQ(button->getContentSize(), Size(text.width + 24.0f, text.height + 24.0f));
    EXPECT_EQ(label->getPosition(),
              Vec2(button->getContentSize().width * 0.5f, button->getContentSize().height * 0.5f));
    EXPECT_EQ(label->getTextColor(), engine::Color4B(255, 200, 0, 255));
    EXPECT_EQ(label->getOutlineWidth(), 2);

    const Vec2 at = show(button);
    auto touch = touchDown(at);
    run(0.1f);
    // The displayed colour is the one to read here, since it includes the tint passed down from
    // the box, while the label's own text colour was checked separately above.
    EXPECT_EQ(label->getDisplayedColor(), Color3B(125, 125, 125));
    touchUp(touch, at);
    run(0.05f);
    EXPECT_EQ(label->getDisplayedColor(), Color3B::white());
    EXPECT_EQ(pressedTags_, std::vector<int>{3});

    // A font that cannot be found leaves an empty, still touchable box.
    SimpleTextButton* broken =
        InterfaceUtils::getButton("Play", 30.0f, recorder(), 9, "fonts/none.ttf");
    ASSERT_TRUE(broken);
    // With no text to measure only the margin remains: 10 on each side when the argument is left
    // out.
    EXPECT_EQ(broken->getContentSize(), Size(20.0f, 20.0f));
}

TEST_F(ButtonsTest, CircularButtonWithoutTitlesIsTheIconWithItsMarginAnchoredAtItsCentre) {
    const Size icon = frameSize("icons/play.png");
    ASSERT_GT(icon.width, 0.0f);
    for (float assetScale : {1.0f, 0.5f}) {
        // The scale lives in the shared AppData and is set before the button is created, because
        // the expected layout depends on it. For an icon 100 wide the item is 130 wide at scale 1
        // and 80 at scale 0.5: the icon shrinks but the margin of 15 a side does not.
        AppData::getInstance()->assetScale = assetScale;
        CircularButton* button = CircularButton::createCircularButton("play", recorder());
        ASSERT_TRUE(button);
        const Size scaled(icon.width * assetScale, icon.height * assetScale);
        EXPECT_EQ(button->getContentSize(), Size(scaled.width + 30.0f, scaled.height + 30.0f))
            << assetScale;
        EXPECT_FLOAT_EQ(button->getAnchorPoint().x, 0.5f);
        EXPECT_FLOAT_EQ(button->getAnchorPoint().y, 0.5f);
        EXPECT_EQ(button->getIcon()->getPosition(),
                  Vec2(scaled.width * 0.5f + 15.0f, scaled.height * 0.5f + 15.0f));
        // Unlike the icon's position, the overlay's is given in the icon's unscaled size, so it is
        // the same for both scales.
        EXPECT_EQ(button->getOffOverlay()->getPosition(),
                  Vec2(icon.width * 0.5f, icon.height * 0.5f));
    }
}

TEST_F(ButtonsTest, CircularButtonTitlesStandBesideTheIconAndFollowTheState) {
    const Size icon = frameSize("icons/music.png");
    // Height from which the title positions are derived. For an icon 80 high it is 58: a title
    // alone stands 10 lower at 48, while a title with a subtitle stays at 58 with the subtitle at
    // 33.
    const float base = icon.height * 0.5f + 18.0f;
    CircularButton* onlyOn = CircularButton::createCircularButton("music", recorder(), "Music on");
    ASSERT_TRUE(onlyOn && onlyOn->getOnTitle());
    EXPECT_EQ(onlyOn->getOffTitle(), nullptr);
    EXPECT_EQ(onlyOn->getOnTitle()->getPosition(), Vec2(90.0f, base - 10.0f));
    // The first 30 is the margin a button without titles also has; the second is the extra room
    // that comes with a title.
    EXPECT_FLOAT_EQ(onlyOn->getContentSize().width,
                    icon.width + onlyOn->getOnTitle()->getContentSize().width + 30.0f + 30.0f);
    EXPECT_TRUE(onlyOn->getStatus());
    // No frame is run between a state change and the checks after it, so title, overlay and icon
    // colour have to change at once, not through a timed fade.
    onlyOn->setOff();
    EXPECT_FALSE(onlyOn->getStatus());
    EXPECT_EQ(onlyOn->getOnTitle()->getOpacity(), 0);  // no text at all in the off state
    EXPECT_EQ(onlyOn->getIcon()->getColor(), Color3B(241, 99, 33));
    EXPECT_EQ(onlyOn->getOffOverlay()->getOpacity(), 255);
    onlyOn->set(true);
    EXPECT_EQ(onlyOn->getOnTitle()->getOpacity(), 255);
    EXPECT_EQ(onlyOn->getOffOverlay()->getOpacity(), 0);
    EXPECT_EQ(onlyOn->getIcon()->getColor(), Color3B::white());

    // The texts are passed as on title, off title, on subtitle, off subtitle. The empty last one
    // creates no label, so the off title keeps the position of a title alone while the on title
    // moves up; each state is laid out separately.
    CircularButton* full = CircularButton::createCircularButton("sound", recorder(), "Sound",
                                                                "Silent", "effects on", "");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->getOnTitle()->getPosition(), Vec2(90.0f, base));  // moved up by its subtitle
    EXPECT_EQ(full->getOnSubtitle()->getPosition(), Vec2(90.0f, base - 25.0f));
    EXPECT_EQ(full->getOffTitle()->getPosition(), Vec2(90.0f, base - 10.0f));
    EXPECT_EQ(full->getOffSubtitle(), nullptr);
}

TEST_F(ButtonsTest, CircularButtonPressFadesTheOverlayInWhileTheIconStaysShown) {
    CircularButton* button = CircularButton::createCircularButton("reload", recorder());
    // This factory call takes no tag, so it is set here for the recorder to report.
    button->setTag(11);
    const Vec2 at = show(button);
    auto touch = touchDown(at);
    // The fade needs frames to run; 0.15 seconds is enough to complete it in either direction.
    run(0.15f);
    EXPECT_EQ(button->getPressOverlay()->getOpacity(), 255);
    EXPECT_TRUE(button->getNormalImage()->isVisible());
    touchUp(touch, at);
    run(0.15f);
    EXPECT_EQ(button->getPressOverlay()->getOpacity(), 0);
    EXPECT_EQ(pressedTags_, std::vector<int>{11});
}

TEST_F(ButtonsTest, BlinkButtonGlowRisesFastAndFallsSlowlyFromWhereItStood) {
    engine::Node* face = engine::Node::create();
    face->setContentSize(Size(100, 80));
    BlinkButton* button = BlinkButton::createBlinkButton(face, recorder(), 1);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->getGlow()->getPosition(), Vec2(50, 40));
    EXPECT_EQ(button->getGlow()->getOpacity(), 0);
    // The offset is applied to the centre of the face: 50 - 5 and 40 - 10.
    button->effectOffset(-5, -10);
    EXPECT_EQ(button->getGlow()->getPosition(), Vec2(45, 30));
    button->effectScale(1.25f, 1.0f);
    EXPECT_FLOAT_EQ(button->getGlow()->getScaleX(), 1.25f);

    const Vec2 at = show(button);
    auto touch = touchDown(at);
    // Exactly two frames, to catch the glow part way up. Each covers half the remaining distance,
    // so the level goes from 0 to 127.5 and then to 191.25, inside the bounds below.
    step();
    step();
    const float risen = button->getGlowLevel();
    EXPECT_GT(risen, 150.0f);  // 1 - (1 - 1/2)^2 of the way after two frames
    EXPECT_LT(risen, 255.0f);
    touchUp(touch, at);
    step();
    const float fallen = button->getGlowLevel();
    // Each frame of the fall removes 2/60 of the current level, so 191.25 drops to about 184.9. A
    // fall that started from full glow would give 246.5 and fail here.
    EXPECT_NEAR(fallen, risen - risen * 2.0f / 60.0f, 0.01f);  // slow fall from where it stood
    run(0.5f);
    // Half a second is 30 frames, which leaves about 36% of the level, so 184.9 comes down to
    // about 67.
    EXPECT_NEAR(button->getGlowLevel(), fallen * std::pow(1.0f - 2.0f / 60.0f, 30.0f), 0.5f);
    run(5.0f);
    // The level shrinks by a fraction and only approaches zero; after 300 more frames it is so
    // small that the opacity reads 0.
    EXPECT_EQ(button->getGlow()->getOpacity(), 0);
    touch = touchDown(at);
    run(0.5f);
    EXPECT_EQ(button->getGlow()->getOpacity(), 255);  // a held press reaches full glow
    touchUp(touch, at);
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(pressedTags_, (std::vector<int>{1, 1}));
}

TEST_F(ButtonsTest, SafeAreaButtonFlashRestartsFromFullOnEachPress) {
    SafeAreaButton* button =
        SafeAreaButton::createSafeAreaButton("safe-area-mobile-3.png", recorder(), 2);
    ASSERT_TRUE(button);
    EXPECT_FLOAT_EQ(button->getGlow()->getScaleX(), 1.5f);
    const Vec2 at = show(button);
    tap(at);
    EXPECT_EQ(button->getGlow()->getOpacity(), 255);
    EXPECT_EQ(button->getGlow()->getPosition(),
              Vec2(button->getContentSize().width * 0.5f, button->getContentSize().height * 0.5f));
    run(0.25f);
    // The flash loses about 125 in a quarter of a second. At that rate 255 is used up in roughly
    // 0.51 seconds, so the 0.6 seconds run further down is enough to reach zero.
    EXPECT_NEAR(button->getGlow()->getOpacity(), 255 - 125, 2);
    // This tap comes while the earlier flash is still at about half strength, and it must start
    // again from full, not carry on fading.
    tap(at);
    EXPECT_EQ(button->getGlow()->getOpacity(), 255);
    run(0.6f);
    EXPECT_EQ(button->getGlow()->getOpacity(), 0);
    EXPECT_EQ(pressedTags_, (std::vector<int>{2, 2}));

    button->updateIcon("safe-area-mobile-1.png");
    // Changing the icon must not bury the glow: it has to stay one level above the normal image
    // and last among the children.
    EXPECT_EQ(button->getGlow()->getLocalZOrder(), button->getNormalImage()->getLocalZOrder() + 1);
    EXPECT_EQ(button->getChildren().back(), button->getGlow());
}

TEST_F(ButtonsTest, ButtonsKeepTheirTagsInAMenuBuiltFromAList) {
    SimpleButton* a = SimpleButton::createSimpleButton("icons/music.png", recorder(), 21);
    SimpleButton* b = SimpleButton::createSimpleButton("icons/sound.png", recorder(), 22);
    engine::Menu* menu = engine::Menu::createWithItems({a, b});
    ASSERT_TRUE(menu);
    // Callbacks tell buttons apart by tag, so a menu that renumbered its items would make them
    // report the wrong button.
    EXPECT_EQ(a->getTag(), 21);
    EXPECT_EQ(b->getTag(), 22);
}

}  // namespace
