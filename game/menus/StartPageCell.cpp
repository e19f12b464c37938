/*
 * Builds and refills the cells of the level-group carousel. Creating a cell first makes an empty
 * picture and labels under the content node, then fills them from the level catalogue for one
 * index. The fill only rewrites what the first step created, so it can run again on the same cell
 * with another index. The static size and position functions hand the catalogue's current group
 * count to CarouselCell and need no cell.
 */
#include "menus/StartPageCell.h"

#include "data/AppLevels.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "menus/InterfaceUtils.h"
#include "services/AppLanguage.h"
#include "util/SafeFormat.h"

namespace {

// The traffic line in a pale sky blue, the best in the logo's yellow.
constexpr engine::Color4B kSubtitleColour(214, 240, 255, 255);
constexpr engine::Color4B kBestColour(255, 216, 74, 255);

long groupCount() {
    return static_cast<long>(AppLevels::getInstance()->groups.size());
}

}  // namespace

StartPageCell* StartPageCell::createLevelGroupCell(long index) {
    StartPageCell* cell = engine::createAutoreleased<StartPageCell>();
    if (!cell) return nullptr;
    cell->buildLayoutComponents();
    cell->buildLayout(index);
    return cell;
}

engine::Size StartPageCell::getCellSizeForIndex(long index) {
    return CarouselCell::getCellSizeForIndex(index, groupCount());
}

float StartPageCell::getContentXForIndex(long index) {
    return CarouselCell::getContentXForIndex(index, groupCount());
}

// The content node has to exist before the picture and labels, which are attached to it.
void StartPageCell::buildLayoutComponents() {
    buildContentNode();

    groupImage = engine::Sprite::create();
    groupImage->setPosition(engine::Vec2(0.0f, IMAGE_Y));
    contentNode->addChild(groupImage);

    auto addLabel = [this](float y, float size, const engine::Color4B& colour) {
        engine::LabelStyle style = InterfaceUtils::getCardTextStyle(size);
        style.textColor = colour;
        engine::Label* label = engine::Label::createWithStyle("", style);
        if (label) {
            label->setPosition(engine::Vec2(0.0f, y));
            contentNode->addChild(label);
        }
        // A null label is still returned, so its field stays null and buildLayout skips that line.
        return label;
    };
    nameLabel = addLabel(NAME_Y, NAME_SIZE, engine::Color4B(255, 255, 255, 255));
    subtitleLabel = addLabel(SUBTITLE_Y, LINE_SIZE, kSubtitleColour);
    bestLabel = addLabel(BEST_Y, LINE_SIZE, kBestColour);

    addTouchHighlight(IMAGE_Y);
}

void StartPageCell::buildLayout(long index) {
    const auto& groups = AppLevels::getInstance()->groups;
    // Both bounds are tested before the cast, as a negative index would become a huge size_t. With
    // 4 groups, -1 and 4 both give a default group instead of keeping the previous one.
    group = index >= 0 && index < static_cast<long>(groups.size())
                ? groups[static_cast<size_t>(index)]
                : AppLevelGroup();
    placeContent(index, groupCount());

    // A frame the sheet does not have leaves the picture empty (the cache reports it).
    groupImage->setSpriteFrame("level-groups/" + group.folder + ".png");
    // The catalogue's name and subtitle serve as keys into the language table. An empty subtitle
    // skips the lookup but still clears the line, or a refilled cell would keep its old text.
    orv::AppLanguage* language = orv::AppLanguage::getInstance();
    if (nameLabel) nameLabel->setString(language->getString("aldane", group.name));
    if (subtitleLabel)
        subtitleLabel->setString(
            group.subtitle.empty() ? std::string() : language->getString("aldane", group.subtitle));
    // The group's place in the carousel is the difficulty it plays at.
    if (bestLabel)
        bestLabel->setString(
            safeFormat(language->getString("start-page", "best"),
                       {static_cast<long long>(
                           AppLevels::getInstance()->getBestOverMaps(static_cast<int>(index)))}));
}
