// The fleet page, opened from the start page: five aircraft of the fleet side by side under
// the fleet's logo, with a back button to the start page. The back key does nothing here.
#pragma once

#include "frame/AppLayer.h"

namespace engine {
class LayerColor;
class Menu;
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

    /// The built page (autoreleased); loads the fleet sheet, released when the page goes.
    [[nodiscard]] static MeetTheFleet* createMeetTheFleet();
    ~MeetTheFleet() override;

    /// While the input is on: input off, "btn-press", the page replaced by a new start page.
    void btnPress(engine::Ref* sender);
    /// Back button top-left, cells centred, logo top-right, background over the whole screen.
    void resetLayout() override;

    engine::LayerColor* getBackground() const { return background; }
    engine::Sprite* getCells() const { return cells; }
    engine::Sprite* getLogo() const { return logo; }
    engine::Menu* getMenu() const { return menu; }

protected:
    MeetTheFleet() = default;
    template <typename T, typename... A>
    friend T* engine::createAutoreleased(A&&...);
    bool build();

    engine::LayerColor* background = nullptr;
    engine::Sprite* cells = nullptr;
    engine::Sprite* logo = nullptr;  // null when the sheet lacks the frame
    engine::Menu* menu = nullptr;

private:
    bool sheetLoaded = false;
};
