// One aircraft of the fleet as the fleet page and the loading layer show it: its picture
// standing on a line at y = -80, and under it the name, a second name, speed, range and type,
// all centred on x = 0. The texts come from element `index` of "planes/aldane-fleet.xml"
// (keys "img", "name", "name2", "speed", "range", "type"). A missing element or key, or a key
// that holds no text, leaves its texts empty and its picture out; a row of cells says each
// kind of fault once, in one line on stderr naming the file.
#pragma once

#include <string>

#include "engine/base/Value.h"
#include "engine/scene/Node.h"

class FaultReport;

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class MeetTheFleetCell : public engine::Node {
public:
    static constexpr const char* FLEET_FILE = "planes/aldane-fleet.xml";
    static constexpr const char* SHEET = "interface/meet-the-fleet/meet-the-fleet.plist";
    static constexpr const char* FONT = "fonts/LilitaOne.ttf";
    static constexpr int CONTAINER_TAG = 1;
    /// Cells a fleet shows, and their spacing in design points.
    static constexpr int CELL_COUNT = 5;
    static constexpr float CELL_SPACING = 300.0f;
    /// Width of what a cell shows (its picture and the box of its type line), design points.
    static constexpr float CELL_WIDTH = 240.0f;

    /// A cell filled from element `index` of the fleet file (autoreleased); null only when the
    /// font cannot be loaded.
    [[nodiscard]] static MeetTheFleetCell* createMeetTheFleetCell(int index);
    /// The same from an already read fleet (element `index` of `fleet`).
    [[nodiscard]] static MeetTheFleetCell* createMeetTheFleetCell(int index,
                                                                  const engine::ValueVector& fleet);
    /// The same, its faults added to `report` (the row's) instead of said at once.
    [[nodiscard]] static MeetTheFleetCell* createMeetTheFleetCell(int index,
                                                                  const engine::ValueVector& fleet,
                                                                  FaultReport& report);
    /// Adds cells 0 to 4 to `row` at x = -600 + 300 i, reading the fleet file once.
    static void fillFleetRow(engine::Node* row);

    /// Creates the container and the five labels; false when a label cannot be made.
    bool buildLayoutComponents();
    /// Fills the picture and the texts from element `index` of `fleet`.
    void buildLayout(int index, const engine::ValueVector& fleet);
    /// The same, its faults added to `report`.
    void buildLayout(int index, const engine::ValueVector& fleet, FaultReport& report);

    engine::Sprite* getContainer() const { return container; }
    engine::Sprite* getPicture() const { return picture; }
    engine::Label* getName() const { return name; }
    engine::Label* getName2() const { return name2; }
    engine::Label* getSpeed() const { return speed; }
    engine::Label* getRange() const { return range; }
    engine::Label* getType() const { return type; }

protected:
    MeetTheFleetCell() = default;
    template <typename T, typename... A>
    friend T* engine::createAutoreleased(A&&...);

private:
    engine::Sprite* container = nullptr;  // child, tag 1; parent of the six parts
    engine::Sprite* picture = nullptr;    // null when the entry has no picture
    engine::Label* name = nullptr;
    engine::Label* name2 = nullptr;
    engine::Label* speed = nullptr;
    engine::Label* range = nullptr;
    engine::Label* type = nullptr;
};
