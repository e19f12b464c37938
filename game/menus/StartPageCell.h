// One cell of the start page's carousel: a level group's card, name and traffic line, and the
// best over all maps at the group's difficulty (its place in the carousel).
#pragma once

#include "data/AppLevelGroup.h"
#include "menus/CarouselCell.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class StartPageCell : public CarouselCell {
public:
    /// y of the group picture, the name, the traffic line and the best in the content node,
    /// points.
    static constexpr float IMAGE_Y = -30.0f;
    static constexpr float NAME_Y = -130.0f;
    static constexpr float SUBTITLE_Y = -157.0f;
    static constexpr float BEST_Y = -181.0f;
    static constexpr float NAME_SIZE = 25.0f;
    static constexpr float LINE_SIZE = 19.0f;

    /// A cell built for group `index` of the level catalogue (autoreleased).
    [[nodiscard]] static StartPageCell* createLevelGroupCell(long index);

    /// Size of cell `index` among the catalogue's groups (CarouselCell::getCellSizeForIndex).
    static engine::Size getCellSizeForIndex(long index);
    /// x of the content node in cell `index` among the catalogue's groups.
    static float getContentXForIndex(long index);

    /// Creates the content node, picture, labels and touch highlight (empty).
    void buildLayoutComponents();
    /// Fills the cell for group `index`: scales back to 0.7, picture, name, traffic line, the
    /// best over all maps at difficulty `index`, content position.
    void buildLayout(long index);

    engine::Sprite* getGroupImage() const { return groupImage; }
    engine::Label* getNameLabel() const { return nameLabel; }
    engine::Label* getSubtitleLabel() const { return subtitleLabel; }
    engine::Label* getBestLabel() const { return bestLabel; }
    const AppLevelGroup& getGroup() const { return group; }

protected:
    StartPageCell() = default;
    template <typename T, typename... A>
    friend T* engine::createAutoreleased(A&&...);

    // Children of the content node (kept alive by the tree); a label is null when its font
    // is missing.
    engine::Sprite* groupImage = nullptr;
    engine::Label* nameLabel = nullptr;
    engine::Label* subtitleLabel = nullptr;
    engine::Label* bestLabel = nullptr;
    AppLevelGroup group;
};
