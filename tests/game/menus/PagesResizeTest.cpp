// Every menu page lays itself out again when the window changes shape while it is shown: after
// a resize each of its parts stands inside the new window, and back at the first size the page
// looks as it did (its layout follows the window, not the road it took).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MenusTestSupport.h"
#include "engine/events/EventDispatcher.h"
#include "menus/LanguageSelection.h"
#include "menus/MapPage.h"
#include "menus/SettingsPage.h"
#include "menus/StartPage.h"
#include "pages/MeetTheFleet.h"
#include "pages/TutorialPage.h"

namespace {

using engine::Vec2;

class PagesResizeTest : public menustest::MenusTest {
protected:
    /// Where each shown part of `page` stands, in design points of the window. The fleet
    /// page's row counts by its first cell: on a narrow window the row is wider than the
    /// window and starts at its first cell, so its middle lies beyond the right edge.
    static std::vector<Vec2> partsOf(const engine::Node* page) {
        std::vector<Vec2> at;
        const auto* fleet = dynamic_cast<const MeetTheFleet*>(page);
        for (const engine::Node* part : page->getChildren()) {
            if (!part->isVisible()) continue;
            if (fleet && part == fleet->getCells() && !part->getChildren().empty()) {
                const engine::Node* first = part->getChildren().front();
                at.push_back(part->convertToWorldSpace(first->getPosition()));
            } else {
                at.push_back(page->convertToWorldSpace(part->getPosition()));
            }
        }
        return at;
    }
};

TEST_F(PagesResizeTest, EveryPageLaysItselfOutForTheNewWindow) {
    struct Page {
        const char* name;
        std::function<orv::AppLayer*()> make;
    };
    const Page pages[] = {
        {"start page", [] { return StartPage::createStartPage(); }},
        {"map page", [] { return MapPage::createMapPage(); }},
        {"settings page", [] { return SettingsPage::createSettingsPage(); }},
        {"language page", [] { return LanguageSelection::createLanguageSelection(); }},
        {"fleet page", [] { return MeetTheFleet::createMeetTheFleet(); }},
        {"tutorial page", [] { return TutorialPage::createTutorialPage(); }},
    };
    for (const Page& page : pages) {
        SCOPED_TRACE(page.name);
        resize(1136.0f, 640.0f);
        orv::AppLayer* shown = show(page.make());
        ASSERT_NE(shown, nullptr);
        const std::vector<Vec2> first = partsOf(shown);
        ASSERT_FALSE(first.empty());

        struct Window {
            float width, height;
        };
        for (const Window w : {Window{800, 600}, Window{1920, 1080}, Window{640, 960}}) {
            SCOPED_TRACE(std::to_string(w.width) + " x " + std::to_string(w.height));
            resize(w.width, w.height);
            const engine::Size visible = director_->getVisibleSize();
            const std::vector<Vec2> now = partsOf(shown);
            ASSERT_EQ(now.size(), first.size());
            for (const Vec2& p : now) {
                EXPECT_GE(p.x, -0.5f);
                EXPECT_LE(p.x, visible.width + 0.5f);
                EXPECT_GE(p.y, -0.5f);
                EXPECT_LE(p.y, visible.height + 0.5f);
            }
        }
        resize(1136.0f, 640.0f);
        const std::vector<Vec2> again = partsOf(shown);
        ASSERT_EQ(again.size(), first.size());
        for (size_t i = 0; i < first.size(); ++i) {
            EXPECT_NEAR(again[i].x, first[i].x, 0.5f) << "part " << i;
            EXPECT_NEAR(again[i].y, first[i].y, 0.5f) << "part " << i;
        }
        shown->removeFromParent();
        run(0.1f);
    }
}

// The fleet page turned upright: its back title stays inside the window (on a landscape design
// kept for an upright window the page was only 427 points wide and the title ran off it).
TEST_F(PagesResizeTest, TheFleetPagesBackTitleFitsAWindowTurnedUpright) {
    resize(1136.0f, 640.0f);
    auto* fleet = dynamic_cast<MeetTheFleet*>(show(MeetTheFleet::createMeetTheFleet()));
    ASSERT_NE(fleet, nullptr);
    resize(640.0f, 960.0f);
    const engine::Size visible = director_->getVisibleSize();
    EXPECT_FLOAT_EQ(visible.width, 640.0f);
    const engine::Node* back = fleet->getBackButton();
    ASSERT_NE(back, nullptr);
    const Vec2 left = back->convertToWorldSpace(Vec2(0.0f, 0.0f));
    const Vec2 right = back->convertToWorldSpace(Vec2(back->getContentSize().width, 0.0f));
    EXPECT_GE(left.x, 0.0f);
    EXPECT_LE(right.x, visible.width);
}

}  // namespace
