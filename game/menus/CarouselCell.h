// One cell of a snapping carousel (the start page's level groups, the map page's maps): a
// content node that is what moves and scales, enlarged while its cell stands in the middle,
// and the glow under the finger. The page steps the scale every frame towards the target.
#pragma once

#include "engine/base/Math.h"
#include "engine/widgets/TableViewCell.h"

namespace engine {
class Menu;
class Sprite;
}  // namespace engine

class CarouselCell : public engine::TableViewCell {
public:
    /// Tag of the content node.
    static constexpr int CONTENT_TAG = 1;
    /// Width of a middle cell and height of every cell, design points.
    static constexpr float CELL_WIDTH = 400.0f;
    static constexpr float CELL_HEIGHT = 400.0f;
    /// Scales of the content: a side cell and the cell in the middle.
    static constexpr float UNSELECTED_SCALE = 0.7f;
    static constexpr float SELECTED_SCALE = 1.1f;
    /// Per-second rate at which the content's scale closes on its target.
    static constexpr float SCALE_RATE = 10.0f;
    /// Side of the touch highlight's square, points.
    static constexpr float HIGHLIGHT_SIZE = 300.0f;

    /// Size of cell `index` of `count`: 400 x 400, the first and last cells (visible width +
    /// 400) / 2 wide so that the first and the last cell can stand in the middle of the
    /// screen (the carousel is as wide as the screen).
    static engine::Size getCellSizeForIndex(long index, long count);
    /// x of the content node in cell `index` of `count` (design points): the first cell's
    /// content stands at visible width / 2, the last cell's at 200, any other at the middle of
    /// its cell.
    static float getContentXForIndex(long index, long count);

    /// The content's target scale becomes 1.1 (selected) or 0.7; at once when not animated.
    void isSelected(bool selected, bool animated);
    /// The content's scale moves towards the target: += SCALE_RATE x (target - scale) x dt
    /// (dt in seconds). The page calls it every frame.
    void step(float dt);

    engine::Sprite* getContentNode() const { return contentNode; }
    engine::Menu* getTouchHighlight() const { return touchHighlight; }
    float getTargetScale() const { return targetScale; }

protected:
    CarouselCell() = default;

    /// Creates the (empty) content node.
    void buildContentNode();
    /// Adds the glow under the finger to the content node: a transparent square of
    /// `size` x `height` points centred at y `y`, whose pressed face holds the glow.
    void addTouchHighlight(float y, float size = HIGHLIGHT_SIZE, float height = HIGHLIGHT_SIZE);
    /// The cell becomes cell `index` of `count`: scales back to 0.7, content placed.
    void placeContent(long index, long count);

    // Children of the cell or of the content node (kept alive by the tree).
    engine::Sprite* contentNode = nullptr;
    engine::Menu* touchHighlight = nullptr;
    float unselectedScale = UNSELECTED_SCALE;
    float selectedScale = SELECTED_SCALE;
    float targetScale = UNSELECTED_SCALE;
};
