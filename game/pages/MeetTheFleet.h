// The fleet page, opened from the start page: five aircraft of the fleet side by side under
// the fleet's logo, with a back button to the start page; the back key leads there too. The
// row is scaled to the visible width, but never below MIN_ROW_SCALE (smaller text could not be
// read): a row wider than the page then scrolls sideways by drag and by the mouse wheel, from
// its first cell at the page's left margin (where it starts) to its last cell at the right
// margin; a row that fits stands centred and does not move.
#pragma once

#include "frame/AppLayer.h"

namespace engine {
class Event;
class LayerColor;
class Menu;
class MenuItem;
class Node;
class Ref;
class Sprite;
}  // namespace engine

class MeetTheFleet : public orv::AppLayer {
public:
    static constexpr const char* LAYER_NAME = "MEET_THE_FLEET_LAYER";
    static constexpr const char* LOGO_FRAME = "meet-the-fleet/aldane-logo.png";
    static constexpr const char* FONT = "fonts/LilitaOne.ttf";
    /// Below this visible width (design points) the row of cells is scaled to fit.
    static constexpr float FULL_ROW_WIDTH = 1500.0f;
    /// The smallest scale of the row on this page; below it the row scrolls.
    static constexpr float MIN_ROW_SCALE = 0.75f;
    /// Design points the row moves per step of the mouse wheel.
    static constexpr float WHEEL_STEP = 80.0f;
    /// A touch that moves less than this far (design points) is a tap, not a drag.
    static constexpr float DRAG_SLOP = 8.0f;

    /// The built page (autoreleased); loads the fleet sheet, released when the page goes.
    [[nodiscard]] static MeetTheFleet* createMeetTheFleet();
    ~MeetTheFleet() override;

    /// While the input is on: input off, "btn-press", the page replaced by a new start page.
    void btnPress(engine::Ref* sender);
    /// The back key, while the input is on: as the back button.
    void onKeyReleased(int keyCode, engine::Event* event) override;
    /// The row's offsets from the centre at the two ends of its scroll, design points: at
    /// `first` the first cell's left edge stands on the page's left margin, at `last` the last
    /// cell's right edge on the right margin (first > last). Both 0 when the row fits.
    struct ScrollEnds {
        float first = 0.0f;
        float last = 0.0f;
    };

    /// Back button top-left, cells centred plus the scroll offset, logo top-right (under the
    /// back button when the window is too narrow for both side by side), background
    /// over the whole screen; the row's scale follows the visible width. A row that stops
    /// fitting (on the first layout too) starts at its first cell; one that still does not fit
    /// keeps its offset within the new ends.
    void resetLayout() override;
    /// Moves the row by `dx` design points within its scroll ends (nothing when it fits).
    void scrollBy(float dx);
    /// The ends of the row's scroll for the current layout.
    ScrollEnds getScrollEnds() const;
    /// The row's offset from the centre, design points.
    float getScrollOffset() const { return scrollOffset; }

    engine::LayerColor* getBackground() const { return background; }
    engine::Sprite* getCells() const { return cells; }
    engine::Sprite* getLogo() const { return logo; }
    engine::Menu* getMenu() const { return menu; }
    engine::MenuItem* getBackButton() const { return back; }

protected:
    MeetTheFleet() = default;
    template <typename T, typename... A>
    friend T* engine::createAutoreleased(A&&...);
    bool build();

    engine::LayerColor* background = nullptr;
    engine::Sprite* cells = nullptr;
    engine::Sprite* logo = nullptr;  // null when the sheet lacks the frame
    engine::Menu* menu = nullptr;
    engine::MenuItem* back = nullptr;  // the back title, in `menu`

private:
    bool sheetLoaded = false;
    float scrollOffset = 0.0f;
    bool rowFitted = true;         // whether the row fitted at the last layout
    float dragStartX = 0.0f;       // where the touch that may drag began
    float dragStartOffset = 0.0f;  // the offset when it began
    bool dragging = false;
};
