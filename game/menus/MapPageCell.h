// One cell of the map page's carousel: a map's card (its picture, made from the level by the
// content pipeline), its name and its best at the chosen difficulty. A locked map shows its
// card darkened under a padlock and, instead of the best, what opens it. A map whose picture
// is missing shows a plain card with its name.
#pragma once

#include <cstdint>
#include <string>

#include "data/AppLevel.h"
#include "menus/CarouselCell.h"

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

class MapPageCell : public CarouselCell {
public:
    /// What a card shows: the map, whether it is open, its picture file (empty: a plain card),
    /// its best at the page's difficulty, and the map that opens it (for a locked map).
    struct Card {
        AppLevel map;
        bool open = true;
        std::string picture;
        std::int64_t best = 0;
        std::string opener;  // name of the map before it, untranslated
    };

    /// Size of a card (the pictures are made this size), design points.
    static constexpr float CARD_WIDTH = 320.0f;
    static constexpr float CARD_HEIGHT = 200.0f;
    /// y of the card, the name and the record line in the content node, points.
    static constexpr float CARD_Y = -20.0f;
    static constexpr float NAME_Y = -140.0f;
    static constexpr float RECORD_Y = -166.0f;
    static constexpr float NAME_SIZE = 25.0f;
    static constexpr float RECORD_SIZE = 19.0f;
    /// Colour multiplied into a locked map's card.
    static constexpr std::uint8_t LOCKED_SHADE = 105;
    /// Frames of the map page's sheet.
    static constexpr const char* PLAIN_CARD_FRAME = "map-page/plain-card.png";
    static constexpr const char* LOCK_FRAME = "map-page/lock.png";
    static constexpr const char* DOT_FRAME = "map-page/dot.png";
    /// Tag of the padlock in the card.
    static constexpr int LOCK_TAG = 2;

    /// A cell showing `card` as cell `index` of `count` (autoreleased).
    [[nodiscard]] static MapPageCell* createMapCell(long index, long count, const Card& card);

    /// The cell shows `card` as cell `index` of `count`: scales back to 0.7, card, labels.
    void buildLayout(long index, long count, const Card& card);
    /// The padlock shakes (a locked map was touched in the middle).
    void shakeLock();

    engine::Node* getCard() const { return card; }
    engine::Sprite* getLock() const { return lock; }
    engine::Label* getNameLabel() const { return nameLabel; }
    engine::Label* getRecordLabel() const { return recordLabel; }
    bool isOpen() const { return open; }
    bool isPlain() const { return plain; }

protected:
    MapPageCell() = default;
    template <typename T, typename... A>
    friend T* engine::createAutoreleased(A&&...);
    void buildLayoutComponents();

    // Children of the content node (kept alive by the tree); a label is null when its font is
    // missing, the padlock when the map is open.
    engine::Node* card = nullptr;
    engine::Sprite* lock = nullptr;
    engine::Label* nameLabel = nullptr;
    engine::Label* recordLabel = nullptr;
    bool open = true;
    bool plain = false;
};
