/*
 * Shows the fleet as one row of cells that can be dragged or wheeled sideways when it is too wide
 * for the page, with a back title that leads to the start page. build() creates the nodes and
 * input listeners and then calls resetLayout(), which picks the row's scale. getScrollEnds() turns
 * that scale and the screen margins into the allowed range of scrollOffset, and scrollBy() is
 * where the row is moved within it. Leaving, by title or back key, goes through btnPress().
 */
#include "pages/MeetTheFleet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/events/Event.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/platform/Application.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Menu.h"
#include "frame/AppScene.h"
#include "frame/Screens.h"
#include "menus/InterfaceUtils.h"
#include "menus/SimpleTextButton.h"
#include "pages/MeetTheFleetCell.h"
#include "services/AppLanguage.h"
#include "services/AppSound.h"

namespace {

constexpr float kBackgroundSide = 100.0f;
// The least room between the back title and the logo, design points.
constexpr float kLogoGap = 20.0f;

}  // namespace

MeetTheFleet* MeetTheFleet::createMeetTheFleet() {
    MeetTheFleet* page = engine::createAutoreleased<MeetTheFleet>();
    if (!page || !page->build()) return nullptr;
    return page;
}

// Gives the sheet back only if build() loaded it, which also covers a page whose build failed
// afterwards.
MeetTheFleet::~MeetTheFleet() {
    if (!sheetLoaded) return;
    if (orv::AppScene* scene = orv::AppScene::getInstance())
        scene->unloadSprites(MeetTheFleetCell::SHEET);
}

bool MeetTheFleet::build() {
    setName(LAYER_NAME);
    orv::AppScene* scene = orv::AppScene::getInstance();
    if (scene) {
        scene->loadSprites(MeetTheFleetCell::SHEET);
        sheetLoaded = true;
    }

    menu = engine::Menu::create();
    menu->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    background =
        engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), kBackgroundSide, kBackgroundSide);
    background->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    logo = engine::Sprite::createWithSpriteFrameName(LOGO_FRAME);
    if (logo)
        logo->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
    else
        std::fprintf(stderr, "%s: no frame \"%s\"; the page shows no logo\n",
                     MeetTheFleetCell::SHEET, LOGO_FRAME);
    cells = engine::Sprite::create();
    cells->setCascadeOpacityEnabled(true);
    MeetTheFleetCell::fillFleetRow(cells);

    back = InterfaceUtils::getBackTitle(
        orv::AppLanguage::getInstance()->getString("meet-the-fleet-page", "MEET THE FLEET"),
        [this](engine::Ref* sender) { btnPress(sender); });
    if (!back) return false;
    back->setPosition(0.0f, 0.0f);
    menu->addChild(back);
    addActiveNode(menu);

    // A drag moves the row; the back button's menu sees its touches first.
    engine::EventListenerTouchOneByOne* drag = engine::EventListenerTouchOneByOne::create();
    drag->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        const ScrollEnds ends = getScrollEnds();
        // Returning false leaves the touch unclaimed, so no drag starts while input is off or when
        // the row has no room to move.
        if (!eventsActive() || ends.first <= ends.last) return false;
        dragStartX = touch->getLocation().x;
        dragStartOffset = scrollOffset;
        dragging = false;
        return true;
    };
    drag->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
        const float dx = touch->getLocation().x - dragStartX;
        // Small movements are ignored until the slop is passed once; after that the row follows
        // the finger even back near its starting point.
        if (!dragging && std::fabs(dx) < DRAG_SLOP) return;
        dragging = true;
        // The target is measured from the start of the drag, so clamping adds up no error. With a
        // start offset of -100, a finger 30 to the left and a current offset of -120, the target
        // is -130 and the step is -10.
        scrollBy(dragStartOffset + dx - scrollOffset);
    };
    addEvent(drag, LISTENER_PRIORITY);
    addEvent(engine::EventListenerCustom::create(
                 engine::Application::kMouseWheelEvent,
                 [this](engine::EventCustom* event) {
                     const auto* wheel = static_cast<const engine::Vec2*>(event->getUserData());
                     if (!wheel || !eventsActive()) return;
                     // Both wheel axes drive the one direction with opposite signs: y 3 and x 1
                     // make two steps.
                     scrollBy((wheel->y - wheel->x) * WHEEL_STEP);
                 }),
             LISTENER_PRIORITY);

    addChild(background);
    addChild(cells);
    if (logo) addChild(logo);
    addChild(menu);
    setCascadeOpacityEnabled(true);
    background->setCascadeOpacityEnabled(true);
    // Needs the menu, back title, cells and background to exist, as the layout uses them without
    // null checks.
    resetLayout();
    return true;
}

void MeetTheFleet::btnPress(engine::Ref* sender) {
    (void)sender;
    if (!eventsActive()) return;
    // Input goes off before the next page is made, so a second press cannot start another change.
    // It is turned on again only if no page could be made, because this page then stays in use.
    deactivateEvents();
    orv::AppSound::getInstance()->playSound("btn-press");
    orv::AppLayer* next = Screens::make(Screens::table().startPage);
    if (!next) {
        std::fprintf(stderr, "fleet page: no start page to go back to; the page stays\n");
        activateEvents();
        return;
    }
    replaceAppLayer(next);
}

void MeetTheFleet::onKeyReleased(int keyCode, engine::Event* event) {
    (void)event;
    if (keyCode == engine::EventKeyboard::KEY_BACK && eventsActive()) btnPress(nullptr);
}

// Gives the offsets from the centred position at which the row's ends meet the margins: first puts
// the left edge on the left margin, last the right edge on the right one. With margins at 20 and
// 980, centre 500 and 1400 shown, first is 20 - (500 - 700) = 220 and last is 980 - (500 + 700) =
// -220. An empty result means there is nothing to scroll.
MeetTheFleet::ScrollEnds MeetTheFleet::getScrollEnds() const {
    const orv::AppScene* scene = orv::AppScene::getInstance();
    if (!scene || !cells) return {};
    const orv::AppScene::Margin margin = scene->getMargin();
    const float scale = cells->getScale();
    if (FULL_ROW_WIDTH * scale <= margin.width) return {};
    // What the cells show reaches from the first cell's left edge to the last cell's right one.
    const float shown = ((MeetTheFleetCell::CELL_COUNT - 1) * MeetTheFleetCell::CELL_SPACING +
                         MeetTheFleetCell::CELL_WIDTH) *
                        scale;
    const ScrollEnds ends{margin.left - (margin.center.x - 0.5f * shown),
                          margin.rightEdge - (margin.center.x + 0.5f * shown)};
    // Cells that fit between the margins, though their spacing does not fit the page, stand
    // centred.
    if (ends.first <= ends.last) return {};
    return ends;
}

void MeetTheFleet::scrollBy(float dx) {
    const ScrollEnds ends = getScrollEnds();
    // The lower bound is last and the upper is first, since moving the row left makes the offset
    // smaller. std::clamp needs them in that order, which getScrollEnds() ensures by never
    // returning a first below last.
    scrollOffset = std::clamp(scrollOffset + dx, ends.last, ends.first);
    if (orv::AppScene* scene = orv::AppScene::getInstance())
        cells->setPosition(scene->getMargin().center + engine::Vec2(scrollOffset, 0.0f));
}

void MeetTheFleet::resetLayout() {
    orv::AppScene* scene = orv::AppScene::getInstance();
    if (!scene) return;
    const orv::AppScene::Margin margin = scene->getMargin();
    menu->setPosition(margin.left, margin.topEdge);
    // Set before getScrollEnds() is called, because the ends depend on the row's scale.
    cells->setScale(std::clamp(margin.width / FULL_ROW_WIDTH, MIN_ROW_SCALE, 1.0f));
    // A row that no longer fits starts at its first cell, so that no cell is cut at the left;
    // one that still does not fit keeps its offset within the new ends, and one that fits
    // stands centred.
    const ScrollEnds ends = getScrollEnds();
    const bool fits = ends.first <= ends.last;
    // Applies only on the change from fitting to not fitting; a later resize of a row that is
    // already scrollable keeps the player's place.
    if (rowFitted && !fits) scrollOffset = ends.first;
    rowFitted = fits;
    // A step of zero still clamps the old offset to the new ends and places the row around the new
    // centre.
    scrollBy(0.0f);
    if (logo) {
        // Top-right beside the back title; on a window too narrow for both (a portrait one)
        // under the title, still at the right margin.
        const engine::Size title = back->getBoundingBox().size;
        const engine::Size mark = logo->getBoundingBox().size;
        // With a left margin of 20, a title 400 wide, a gap of 20 and a logo 200 wide, the title
        // side needs 440. A right edge at 700 leaves 500, so the logo goes beside; one at 600
        // leaves 400, so it goes below.
        const bool beside = margin.left + title.width + kLogoGap <= margin.rightEdge - mark.width;
        // Half of both heights plus the gap keeps the two apart: a title 60 high and a logo 100
        // high put the logo's centre 80 + 20 = 100 below the top edge.
        logo->setPosition(margin.rightEdge,
                          beside ? margin.topEdge
                                 : margin.topEdge - 0.5f * (title.height + mark.height) - kLogoGap);
    }
    background->setScale(margin.width / kBackgroundSide, margin.height / kBackgroundSide);
    background->setPosition(0.0f, 0.0f);
}
