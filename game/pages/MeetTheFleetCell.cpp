/*
 * Builds the cells that show aircraft of the fleet file, one alone or a whole row. fillFleetRow
 * reads the file once and hands the same entries and the same FaultReport to each cell, so equal
 * faults of several cells meet in one report; the shorter overloads make a report of their own and
 * pass it on. A cell is made in two steps whose order matters: buildLayoutComponents creates the
 * container and the empty labels, then buildLayout writes into them. Bad data leaves gaps in a
 * cell but does not stop its creation.
 */
#include "pages/MeetTheFleetCell.h"

#include <cstdio>
#include <string>
#include <utility>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "menus/InterfaceUtils.h"
#include "services/AppLanguage.h"
#include "services/NumberFormat.h"
#include "util/DataFile.h"
#include "util/FaultReport.h"
#include "util/SafeFormat.h"

namespace {

// Cell layout, design points from the cell's origin.
constexpr float kPictureBottom = -80.0f;
// Neighbouring cells stand 300 apart, so boxes 240 wide keep 60 points free between two type
// texts.
constexpr float kTypeWidth = MeetTheFleetCell::CELL_WIDTH;
constexpr float kTypeHeight = 100.0f;
// Five cells 300 apart stand at -600, -300, 0, 300 and 600, which centres the row on x = 0. This
// is -(CELL_COUNT - 1) / 2 * CELL_SPACING written out, so it must change along with either of
// them.
constexpr float kFirstCellX = -600.0f;

struct TextRow {
    float fontSize;
    float y;
};
constexpr TextRow kName{25.0f, -90.0f};
constexpr TextRow kName2{22.0f, -117.0f};
constexpr TextRow kSpeed{22.0f, -150.0f};
constexpr TextRow kRange{22.0f, -177.0f};
// Here y is the top edge of the text box, because the type label gets a top anchor: the box
// reaches from -206 down to -306.
constexpr TextRow kType{22.0f, -206.0f};

// Used for the check on missing keys. A key that buildLayout reads but that is not listed here
// would go missing without a report.
constexpr const char* kKeys[] = {"img", "name", "name2", "speed", "range", "type"};

engine::Label* makeLabel(const TextRow& row) {
    engine::LabelStyle style = InterfaceUtils::getCardTextStyle(row.fontSize);
    style.fontFile = MeetTheFleetCell::FONT;
    engine::Label* label = engine::Label::createWithStyle("", style);
    if (label) label->setPosition(0.0f, row.y);
    return label;
}

// The fleet file's aircraft; empty (said once, in one line naming the file) when it is
// missing, malformed or no array.
engine::ValueVector readFleet() {
    engine::Value root;
    if (!DataFile::read(MeetTheFleetCell::FLEET_FILE, root)) return {};
    if (root.getType() != engine::Value::Type::Vector || root.asValueVector().empty()) {
        std::fprintf(stderr, "%s: %s; the fleet is shown empty\n", MeetTheFleetCell::FLEET_FILE,
                     root.getType() == engine::Value::Type::Vector
                         ? "holds no aircraft"
                         : "holds no array of aircraft at its top");
        return {};
    }
    return std::move(root.asValueVector());
}

}  // namespace

MeetTheFleetCell* MeetTheFleetCell::createMeetTheFleetCell(int index) {
    return createMeetTheFleetCell(index, readFleet());
}

// The report lives for this one call, so it gathers the faults of a single cell.
MeetTheFleetCell* MeetTheFleetCell::createMeetTheFleetCell(int index,
                                                           const engine::ValueVector& fleet) {
    FaultReport report(FLEET_FILE);
    return createMeetTheFleetCell(index, fleet, report);
}

MeetTheFleetCell* MeetTheFleetCell::createMeetTheFleetCell(int index,
                                                           const engine::ValueVector& fleet,
                                                           FaultReport& report) {
    MeetTheFleetCell* cell = engine::createAutoreleased<MeetTheFleetCell>();
    // Null comes from a failed label, not from the data: an index outside the fleet still gives a
    // cell, with empty texts.
    if (!cell || !cell->buildLayoutComponents()) return nullptr;
    cell->buildLayout(index, fleet, report);
    return cell;
}

void MeetTheFleetCell::fillFleetRow(engine::Node* row) {
    if (!row) return;
    const engine::ValueVector fleet = readFleet();
    // Whatever the row finds wrong is said once per kind when it is filled.
    FaultReport report(FLEET_FILE);
    // With 3 entries, 3 + 1 < 5 gives "no aircraft 3 to 4" and "their cells stay"; with 4 entries
    // the range is dropped and the line reads "no aircraft 4" and "its cell stays". An empty fleet
    // is left out because readFleet has already dealt with it.
    if (!fleet.empty() && fleet.size() < static_cast<size_t>(CELL_COUNT)) {
        const std::string last = fleet.size() + 1 < static_cast<size_t>(CELL_COUNT)
                                     ? " to " + std::to_string(CELL_COUNT - 1)
                                     : std::string();
        report.addf("short", "no aircraft %zu%s (the file holds %zu); %s empty", fleet.size(),
                    last.c_str(), fleet.size(),
                    last.empty() ? "its cell stays" : "their cells stay");
    }
    for (int i = 0; i < CELL_COUNT; ++i) {
        MeetTheFleetCell* cell = createMeetTheFleetCell(i, fleet, report);
        // The position follows from i, so a cell that could not be made leaves a gap and the
        // others keep their places.
        if (!cell) continue;
        cell->setPosition(kFirstCellX + CELL_SPACING * static_cast<float>(i), 0.0f);
        row->addChild(cell);
    }
}

bool MeetTheFleetCell::buildLayoutComponents() {
    container = engine::Sprite::create();
    // The container and the cell both cascade: an opacity set on the cell has to pass through the
    // container to reach the picture and the labels.
    container->setCascadeOpacityEnabled(true);
    addChild(container, 0, CONTAINER_TAG);
    setCascadeOpacityEnabled(true);

    name = makeLabel(kName);
    name2 = makeLabel(kName2);
    speed = makeLabel(kSpeed);
    range = makeLabel(kRange);
    type = makeLabel(kType);
    if (!name || !name2 || !speed || !range || !type) return false;
    type->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    type->setAlignment(engine::TextHAlignment::Center, engine::TextVAlignment::Top);
    type->setDimensions(kTypeWidth, kTypeHeight);
    // A long type text is made smaller to stay within the box instead of running into the next
    // cell.
    type->setOverflow(engine::LabelOverflow::Shrink);
    for (engine::Label* label : {name, name2, speed, range, type}) container->addChild(label);
    return true;
}

void MeetTheFleetCell::buildLayout(int index, const engine::ValueVector& fleet) {
    FaultReport report(FLEET_FILE);
    buildLayout(index, fleet, report);
}

// Needs the container and labels of buildLayoutComponents, which it uses without a null test. It
// first lists the missing keys, then adds the picture, then sets the five texts through the
// helpers below.
void MeetTheFleetCell::buildLayout(int index, const engine::ValueVector& fleet,
                                   FaultReport& report) {
    if (index < 0 || static_cast<size_t>(index) >= fleet.size()) {
        // An empty or short fleet was said when it was read.
        return;
    }
    const engine::Value& value = fleet[static_cast<size_t>(index)];
    if (value.getType() != engine::Value::Type::Map) {
        report.addf("entry type", "aircraft %d is no dictionary; its cell stays empty", index);
        return;
    }
    const engine::ValueMap& entry = value.asValueMap();
    std::string missing;
    // The absent keys are gathered first so that one report names them together: without "name2"
    // and "range" it lists both, separated by a comma.
    for (const char* key : kKeys) {
        if (entry.find(key) == entry.end())
            missing += std::string(missing.empty() ? "" : ", ") + "\"" + key + "\"";
    }
    if (!missing.empty())
        report.addf("keys", "aircraft %d has no %s; shown without it", index, missing.c_str());

    // A text of another type: a number shows as written, anything else not at all.
    auto text = [&entry, &report, index](const char* key) {
        auto it = entry.find(key);
        // The loop over kKeys has already reported an absent key, so nothing is added here.
        if (it == entry.end()) return std::string();
        const engine::Value& found = it->second;
        if (found.getType() == engine::Value::Type::String) return found.asString();
        const bool number = found.isNumber();
        // The two cases are reported as different kinds, so a number that is still shown does not
        // hide a value that is dropped. A numeric speed of 900 comes back as the text "900"; a
        // nested array comes back empty.
        report.addf(number ? "number for text" : "no text",
                    "aircraft %d: \"%s\" is %s, not a text; %s", index, key,
                    DataFile::typeName(found), number ? "shown as written" : "shown without it");
        return number ? found.asString() : std::string();
    };
    const std::string img = text("img");
    if (!img.empty()) {
        // The frame is looked up by name and nothing here loads SHEET, so the sheet must be loaded
        // before the cell is built. Without a sprite, picture stays null and the texts are still
        // filled in.
        picture = engine::Sprite::createWithSpriteFrameName("meet-the-fleet/" + img);
        if (picture) {
            // The anchor at the bottom centre puts pictures of different heights on one line, just
            // above the name at -90.
            picture->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
            picture->setPosition(0.0f, kPictureBottom);
            container->addChild(picture);
        }
    }
    // Names, designations and types are looked up in the current language (a text without a
    // translation shows as written); the figures are written the language's way, with their units.
    orv::AppLanguage* language = orv::AppLanguage::getInstance();
    auto translated = [&](const char* key) {
        const std::string written = text(key);
        // An empty text is not looked up, so a missing key leaves its label empty.
        return written.empty() ? std::string() : language->getString("aldane", written);
    };
    const NumberFormat numbers = NumberFormat::current();
    // The format is itself the key of a translation, so a language can place the figure where it
    // needs it; the formatted number then replaces %s. An empty figure returns early, or the label
    // would show "Speed: " with nothing after it.
    auto figure = [&](const char* key, const char* format) {
        const std::string written = text(key);
        return written.empty() ? std::string()
                               : safeFormat(language->getString("meet-the-fleet-page", format),
                                            {numbers.figure(written)});
    };
    name->setString(translated("name"));
    name2->setString(translated("name2"));
    speed->setString(figure("speed", "Speed: %s"));
    range->setString(figure("range", "Range: %s"));
    type->setString(translated("type"));
}
