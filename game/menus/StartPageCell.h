// One cell of the start page's carousel: a level group's picture and name, enlarged while the
// group stands in the middle. The content node is what moves and scales; the page steps its
// scale every frame towards the target.
#pragma once

#include "data/AppLevelGroup.h"
#include "engine/base/Math.h"
#include "engine/widgets/TableViewCell.h"

namespace engine {
class Label;
class Menu;
class Sprite;
}  // namespace engine

class StartPageCell : public engine::TableViewCell {
public:
    /// Tag of the content node.
    static constexpr int CONTENT_TAG = 1;
    /// Width of a middle cell and height of every cell, design points.
    static constexpr float CELL_WIDTH = 400.0f;
    static constexpr float CELL_HEIGHT = 400.0f;
    /// Scales of the content: a side group and the group in the middle.
    static constexpr float UNSELECTED_SCALE = 0.7f;
    static constexpr float SELECTED_SCALE = 1.1f;
    /// Per-second rate at which the content's scale closes on its target.
    static constexpr float SCALE_RATE = 10.0f;
    /// y of the group picture, the name and the touch highlight in the content node, points.
    static constexpr float IMAGE_Y = -30.0f;
    static constexpr float NAME_Y = -130.0f;
    /// Side of the touch highlight's square, points.
    static constexpr float HIGHLIGHT_SIZE = 300.0f;

    /// A cell built for group `index` of the level catalogue (autoreleased).
    [[nodiscard]] static StartPageCell* createLevelGroupCell(long index);

    /// Size of cell `index`: 400 x 400, the first and last cells (visible width + 400) / 2 - 50
    /// wide so that the first and the last group can stand in the middle of the screen.
    static engine::Size getCellSizeForIndex(long index);
    /// x of the content node in cell `index` (design points): the first cell's content stands
    /// at visible width / 2 - 50, the last cell's at 200, any other at the middle of its cell.
    static float getContentXForIndex(long index);

    /// Creates the content node, picture, name label and touch highlight (empty).
    void buildLayoutComponents();
    /// Fills the cell for group `index`: scales back to 0.7, picture, name, content position.
    void buildLayout(long index);
    /// The content's target scale becomes 1.1 (selected) or 0.7; at once when not animated.
    void isSelected(bool selected, bool animated);
    /// The content's scale moves towards the target: += SCALE_RATE x (target - scale) x dt
    /// (dt in seconds). The page calls it every frame.
    void step(float dt);

    engine::Sprite* getContentNode() const { return contentNode; }
    engine::Sprite* getGroupImage() const { return groupImage; }
    engine::Label* getNameLabel() const { return nameLabel; }
    engine::Menu* getTouchHighlight() const { return touchHighlight; }
    float getTargetScale() const { return targetScale; }
    const AppLevelGroup& getGroup() const { return group; }

protected:
    StartPageCell() = default;
    template <typename T, typename... A>
    friend T* engine::createAutoreleased(A&&...);

    // Children of the cell or of the content node (kept alive by the tree); the label is null
    // when its font is missing.
    engine::Sprite* contentNode = nullptr;
    engine::Sprite* groupImage = nullptr;
    engine::Label* nameLabel = nullptr;
    engine::Menu* touchHighlight = nullptr;
    AppLevelGroup group;
    float unselectedScale = UNSELECTED_SCALE;
    float selectedScale = SELECTED_SCALE;
    float targetScale = UNSELECTED_SCALE;
};
