// [SECTION] Building   - the carousel and the page's touch listener, layout
// [SECTION] Focus      - gotoTableCell, updateEffects, the cells' frame step
// [SECTION] Carousel   - data source and delegate callbacks
// [SECTION] Snapping   - the page's touch listener
#include "menus/CarouselPage.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Director.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/widgets/TableView.h"
#include "menus/CarouselCell.h"

namespace {

// Within this distance of offset 0 every scroll event refreshes the effects, design points.
constexpr float kNearStartOffset = 5.0f;
// The flick speed is counted in the processor clock's ticks, a million per second.
constexpr double kClockTicksPerSecond = 1.0e6;

}  // namespace

// [SECTION] Building

CarouselPage::~CarouselPage() {
    // The carousel may outlive this body by a moment; it must not call back into the page.
    if (carousel) {
        carousel->setDataSource(nullptr);
        carousel->setDelegate(nullptr);
    }
}

void CarouselPage::buildCarousel() {
    carousel = engine::TableView::create(this, engine::Size(CAROUSEL_HEIGHT, CAROUSEL_HEIGHT));
    carousel->setDelegate(this);
    carousel->setDirection(engine::ScrollView::Direction::Horizontal);
    carousel->setBounceable(true);
    carousel->setClippingToBounds(false);
    carousel->setSwallowTouches(false);
    carousel->setCascadeOpacityEnabled(true);
    addActiveNode(carousel);
    addChild(carousel);
    scheduleUpdate();

    engine::EventListenerTouchOneByOne* touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        return onPageTouchBegan(touch);
    };
    touches->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
        onPageTouchEnded(touch);
    };
    touches->onTouchCancelled = [this](engine::Touch* touch, engine::Event*) {
        onPageTouchEnded(touch);
    };
    addEvent(touches, TOUCH_PRIORITY);
}

void CarouselPage::layoutCarousel(float width, float middleY) {
    // A view narrower than the screen would ignore touches on side cards that stand partly
    // beyond it (on a 4:3 window the neighbours of the middle card reach the screen's edges).
    carousel->setViewSize(engine::Size(width, CAROUSEL_HEIGHT));
    carousel->setPosition(engine::Vec2(0.0f, middleY - CAROUSEL_HEIGHT * 0.5f));
    carousel->reloadData();
    gotoTableCell(targetIndex);
    updateEffects(false);
}

// [SECTION] Focus

void CarouselPage::gotoTableCell(long index) {
    // A stored focus from a catalogue with more cards (or a broken store) would leave the
    // middle of the carousel empty: keep it within the cards there are.
    index = std::clamp(index, 0L, std::max(0L, cellCount() - 1));
    focusIndex = targetIndex = index;
    carousel->stopAllActions();
    carousel->setContentOffset(engine::Vec2(-static_cast<float>(index) * getDefaultCellWidth(),
                                            carousel->getContentOffset().y));
}

void CarouselPage::updateEffects(bool animated) {
    for (engine::TableViewCell* cell : carousel->getCellsInUse())
        if (auto* card = dynamic_cast<CarouselCell*>(cell))
            card->isSelected(cell->getIdx() == focusIndex, animated);
}

void CarouselPage::update(float dt) {
    for (engine::TableViewCell* cell : carousel->getCellsInUse())
        if (auto* card = dynamic_cast<CarouselCell*>(cell)) card->step(dt);
}

// [SECTION] Carousel

long CarouselPage::numberOfCellsInTableView(engine::TableView*) {
    return cellCount();
}

engine::Size CarouselPage::tableCellSizeForIndex(engine::TableView*, long idx) {
    return CarouselCell::getCellSizeForIndex(idx, cellCount());
}

engine::TableViewCell* CarouselPage::tableCellAtIndex(engine::TableView* table, long idx) {
    CarouselCell* cell = dynamic_cast<CarouselCell*>(table->dequeueCell());
    if (cell)
        refillCell(cell, idx);
    else
        cell = createCell(idx);
    // A cell that comes into sight holding the focus shows it at once.
    if (cell) cell->isSelected(idx == focusIndex, false);
    return cell;
}

void CarouselPage::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    const long index = cell->getIdx();
    if (index == focusIndex) {
        middleCellTouched(index);
        return;
    }
    // The page's touch-ended handler, which comes next, scrolls this card to the middle.
    focusIndex = targetIndex = index;
}

void CarouselPage::tableCellHighlight(engine::TableView*, engine::TableViewCell*) {}

void CarouselPage::tableCellUnhighlight(engine::TableView*, engine::TableViewCell*) {}

void CarouselPage::scrollViewDidScroll(engine::ScrollView* view) {
    if (std::fabs(view->getContentOffset().x) <= kNearStartOffset) updateEffects(true);
}

// [SECTION] Snapping

double CarouselPage::now() {
    return engine::Director::getInstance()->getTotalTime();
}

bool CarouselPage::onPageTouchBegan(engine::Touch*) {
    touchStartTime = now();
    touchStartOffset = carousel->getContentOffset().x;
    return true;
}

void CarouselPage::onPageTouchEnded(engine::Touch*) {
    const double endTime = now();
    const float offset = carousel->getContentOffset().x;
    // Positive when the content went left, towards the higher cards.
    const float distance = touchStartOffset - offset;
    const double ticks = (endTime - touchStartTime) * kClockTicksPerSecond;
    const float speed = ticks > 0.0 ? static_cast<float>(distance / ticks) : 0.0f;
    long step = std::lround(distance / getDefaultCellWidth());
    if (step == 0 && std::fabs(speed) >= FLICK_SPEED) step = speed > 0.0f ? 1 : -1;

    targetIndex = std::clamp(focusIndex + step, 0L, std::max(0L, cellCount() - 1));
    const float duration = speed == 0.0f
                               ? MAX_SNAP_DURATION
                               : std::min(MAX_SNAP_DURATION, FLICK_SPEED / std::fabs(speed) * 0.5f);
    carousel->stopAllActions();
    carousel->setContentOffsetInDuration(
        engine::Vec2(-static_cast<float>(targetIndex) * getDefaultCellWidth(),
                     carousel->getContentOffset().y),
        duration);
    focusIndex = targetIndex;
    updateEffects(true);
}
