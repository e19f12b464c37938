// Menus and menu items under injected touches: which touches press an item, the hooks buttons
// override, the enabled switches, swallowing against a fixed-priority multi-touch listener,
// alignment and the images of a sprite item.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "WidgetTestSupport.h"
#include "engine/events/EventListener.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItemSprite.h"

namespace engine::test {
namespace {

// A button that records the hooks the menu calls, in order, as the game's buttons see them.
class ProbeItem : public MenuItemSprite {
public:
    // The log is borrowed and must outlive the item. The face gives the item its touchable size,
    // and the callback writes its own entry so that a test can tell activate() from the callback
    // it triggers. The returned item is autoreleased, so the caller has to hand it to a parent to
    // keep it.
    static ProbeItem* create(std::vector<std::string>* log, Size size) {
        auto* item = new ProbeItem();
        Node* face = Node::create();
        face->setContentSize(size);
        item->log_ = log;
        item->initWithImages(face, nullptr, nullptr, [log](Ref*) { log->push_back("callback"); });
        item->autorelease();
        return item;
    }
    void selected() override {
        log_->push_back("selected");
        MenuItemSprite::selected();
    }
    void unselected() override {
        log_->push_back("unselected");
        MenuItemSprite::unselected();
    }
    // The entry is written before the base call because the base runs the callback; that order
    // puts "activate" ahead of "callback" in the log.
    void activate() override {
        log_->push_back("activate");
        MenuItemSprite::activate();
    }

private:
    // Not owned; it points at the fixture's log_.
    std::vector<std::string>* log_ = nullptr;
};

using Log = std::vector<std::string>;

// One 40 × 40 probe item in a menu, placed in the scene that the base fixture prepares. Tests
// inject touches and then compare log_ with the hook calls they expect, order included.
class MenuTest : public InputTest {
protected:
    void SetUp() override {
        // The base set-up has to run first, since scene_ is used below.
        InputTest::SetUp();
        item_ = ProbeItem::create(&log_, Size(40, 40));
        menu_ = Menu::create(item_);
        scene_->addChild(menu_);
    }
    // The item stands at the menu's origin, which is the centre of the screen.
    const Vec2 centre_{kWidth / 2.0f, kHeight / 2.0f};
    Log log_;
    ProbeItem* item_ = nullptr;  // kept alive by the menu
    Menu* menu_ = nullptr;       // kept alive by the scene
};

TEST_F(MenuTest, ReleaseOnTheItemActivatesItReleaseElsewhereDoesNot) {
    // The item reaches 20 points from the centre in each direction, so an offset of (5, -3) is
    // inside it and one of (100, 0) is well outside.
    const Vec2 in = centre_ + Vec2(5, -3);
    const Vec2 out = centre_ + Vec2(100, 0);
    struct Case {
        const char* name;
        std::vector<Vec2> path;  // down, moves..., up
        Log expected;
    };
    // Leaving the item ends the highlight but not the claim on the touch, so sliding back selects
    // it again. A touch that begins outside is not claimed at all, and sliding it onto the item
    // logs nothing. In a full press "unselected" comes before "activate".
    const std::vector<Case> cases = {
        {"tap", {centre_, in}, {"selected", "unselected", "activate", "callback"}},
        {"edge of the item counts",
         {centre_ + Vec2(19, 19), centre_ + Vec2(19, 19)},
         {"selected", "unselected", "activate", "callback"}},
        {"slide off and lift", {centre_, out, out}, {"selected", "unselected"}},
        {"lift away without a move", {centre_, out}, {"selected", "unselected"}},
        {"slide off and back",
         {centre_, out, in, in},
         {"selected", "unselected", "selected", "unselected", "activate", "callback"}},
        {"begin away, slide on", {out, centre_, centre_}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log_.clear();
        RefPtr<Touch> touch = touchDown(0, c.path.front());
        // Only the points between the first and the last are moves. A path of two points has none,
        // so "lift away without a move" checks that the release position itself is tested, not
        // just the last move.
        for (size_t i = 1; i + 1 < c.path.size(); ++i) touchMove(touch, c.path[i]);
        touchUp(touch, c.path.back());
        EXPECT_EQ(log_, c.expected);
        // Whatever the path, the item must not stay highlighted once the finger is up.
        EXPECT_FALSE(item_->isSelected());
    }
}

TEST_F(MenuTest, DisabledMenuOrItemIgnoresTouches) {
    menu_->setEnabled(false);
    tap(centre_);
    EXPECT_TRUE(log_.empty());

    menu_->setEnabled(true);
    item_->setEnabled(false);
    tap(centre_);
    EXPECT_TRUE(log_.empty());

    // Switching the menu off while a finger is down ends the press without activating it.
    item_->setEnabled(true);
    RefPtr<Touch> touch = touchDown(0, centre_);
    menu_->setEnabled(false);
    // The release that follows must add nothing: neither a second "unselected" nor an "activate".
    touchUp(touch, centre_);
    EXPECT_EQ(log_, (Log{"selected", "unselected"}));

    // An invisible menu claims nothing either.
    log_.clear();
    // The menu is enabled again first, so that being invisible is the only reason left for
    // ignoring the tap.
    menu_->setEnabled(true);
    menu_->setVisible(false);
    tap(centre_);
    EXPECT_TRUE(log_.empty());
}

TEST_F(MenuTest, OnlySwallowingMenusHideTheirTouchesFromAMultiTouchListener) {
    struct Case {
        bool swallow;
        Vec2 where;
        int expectedMultiTouchEvents;  // began + ended
        int expectedCallbacks;
    };
    // A tap is one began and one ended event, hence 2 when the listener sees it and 0 when the
    // menu swallows it. Without swallowing both react, so the callback still runs once.
    const std::vector<Case> cases = {
        {true, centre_, 0, 1},
        {false, centre_, 2, 1},
        {true, Vec2(10, 10), 2, 0},  // away from the item: the menu never claims it
    };
    int seen = 0;
    EventListenerTouchAllAtOnce* multi = EventListenerTouchAllAtOnce::create();
    multi->onTouchesBegan = [&seen](const std::vector<Touch*>&, Event*) { ++seen; };
    multi->onTouchesEnded = [&seen](const std::vector<Touch*>&, Event*) { ++seen; };
    // The fixed priority of -10 does not let this listener see a touch ahead of a swallowing menu;
    // the first case expects it to get nothing.
    director_->getEventDispatcher()->addEventListenerWithFixedPriority(multi, -10);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "swallow " << c.swallow << " at " << c.where.x << ", " << c.where.y);
        seen = 0;
        log_.clear();
        menu_->setSwallowTouches(c.swallow);
        EXPECT_EQ(menu_->isSwallowTouches(), c.swallow);
        tap(c.where);
        EXPECT_EQ(seen, c.expectedMultiTouchEvents);
        EXPECT_EQ(std::count(log_.begin(), log_.end(), "callback"), c.expectedCallbacks);
    }
}

TEST_F(MenuTest, OneFingerAtATimeAndASecondFingerIsNotClaimed) {
    // The second finger lands on the same item while the first holds it. It must neither select
    // the item again nor, when lifted, end or activate the first finger's press.
    RefPtr<Touch> first = touchDown(0, centre_);
    RefPtr<Touch> second = touchDown(1, centre_);
    touchUp(second, centre_);
    EXPECT_EQ(log_, (Log{"selected"}));
    touchUp(first, centre_);
    EXPECT_EQ(log_, (Log{"selected", "unselected", "activate", "callback"}));
}

TEST_F(MenuTest, CallbackMayRemoveTheMenuFromTheScene) {
    // This replaces the logging callback, and the menu leaves the scene while its own item is
    // still being activated. The scene was what kept the menu and its item alive, so the checks
    // afterwards go through scene_ only.
    item_->setCallback([this](Ref*) { menu_->removeFromParent(); });
    tap(centre_);
    EXPECT_TRUE(scene_->getChildren().empty());
    step();
    tap(centre_);  // nothing left to press
}

TEST_F(MenuTest, MenuStandsAtTheScreenCentreAndLinesUpItsItems) {
    EXPECT_EQ(menu_->getPosition(), centre_);
    EXPECT_TRUE(menu_->isIgnoreAnchorPointForPosition());

    Menu* menu = Menu::create();
    for (float w : {10.0f, 20.0f, 30.0f}) {
        MenuItem* item = MenuItem::create();
        item->setContentSize(Size(w, w * 2));
        menu->addChild(item);
    }
    menu->getChildren()[2]->setScale(2.0f);  // counts as 60 × 120
    const auto& items = menu->getChildren();

    menu->alignItemsHorizontallyWithPadding(5);  // 10 + 20 + 60 + 2 × 5 = 100 wide
    // The row is centred on the menu's origin, so it starts at x = -50. The centres follow as -50
    // + 5 = -45, then -50 + 10 + 5 + 10 = -25, then -50 + 10 + 5 + 20 + 5 + 30 = 20.
    EXPECT_EQ(items[0]->getPosition(), Vec2(-45, 0));
    EXPECT_EQ(items[1]->getPosition(), Vec2(-25, 0));
    EXPECT_EQ(items[2]->getPosition(), Vec2(20, 0));

    menu->alignItemsVerticallyWithPadding(10);  // 20 + 40 + 120 + 2 × 10 = 200 high, first on top
    // The column starts at y = 100 and goes down: 100 - 10 = 90, then 100 - 20 - 10 - 20 = 50,
    // then 100 - 20 - 10 - 40 - 10 - 60 = -40.
    EXPECT_EQ(items[0]->getPosition(), Vec2(0, 90));
    EXPECT_EQ(items[1]->getPosition(), Vec2(0, 50));
    EXPECT_EQ(items[2]->getPosition(), Vec2(0, -40));

    menu->alignItemsHorizontally();  // default padding 5
    // Aligning again overwrites the column's positions, x and y alike.
    EXPECT_EQ(items[0]->getPosition(), Vec2(-45, 0));
}

TEST_F(MenuTest, SpriteItemShowsTheImageOfItsState) {
    Node* normal = Node::create();
    normal->setContentSize(Size(30, 20));
    normal->setAnchorPoint(Vec2(0.5f, 0.5f));
    Node* selected = Node::create();
    Node* disabled = Node::create();
    MenuItemSprite* item = MenuItemSprite::create(normal, selected, disabled, nullptr);
    EXPECT_EQ(item->getContentSize(), Size(30, 20));
    // The item resets the image's anchor from its middle to its bottom-left corner, so the image
    // fills the item's own box from (0, 0).
    EXPECT_EQ(normal->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(normal->getParent(), item);

    // The names of all visible images are joined, so two images showing at once would give
    // "normalselected" and fail the comparison.
    auto shown = [&] {
        std::string s;
        if (normal->isVisible()) s += "normal";
        if (selected->isVisible()) s += "selected";
        if (disabled->isVisible()) s += "disabled";
        return s;
    };
    EXPECT_EQ(shown(), "normal");
    item->selected();
    EXPECT_EQ(shown(), "selected");
    item->unselected();
    EXPECT_EQ(shown(), "normal");
    item->setEnabled(false);
    EXPECT_EQ(shown(), "disabled");
    item->setEnabled(true);

    // A new normal image replaces the old one and sizes the item.
    Node* bigger = Node::create();
    bigger->setContentSize(Size(50, 60));
    item->setNormalImage(bigger);
    // The replaced image must be detached from the item, not merely hidden.
    EXPECT_EQ(normal->getParent(), nullptr);
    EXPECT_EQ(item->getContentSize(), Size(50, 60));
    // Without a selected image the normal one stays while selected.
    item->setSelectedImage(nullptr);
    item->selected();
    EXPECT_TRUE(bigger->isVisible());
}

}  // namespace
}  // namespace engine::test
