// The tutorial page, opened from the settings page: the general instruction pages with a back
// button in the top-left corner. The back button, the back key or passing the last page leads
// back to the settings page. The page's node name is "tutorial".
#pragma once

#include "frame/AppLayer.h"

namespace engine {
class Event;
class Menu;
class Ref;
}  // namespace engine

class LevelInstructionsLayer;

class TutorialPage : public orv::AppLayer {
public:
    static constexpr const char* PAGE_NAME = "tutorial";

    /// The built page (autoreleased), named "tutorial". Without general instruction pages it
    /// shows its back button alone (one line on stderr).
    [[nodiscard]] static TutorialPage* createTutorialPage();

    /// While the input is on: input off and the page replaced by a new settings page.
    void removeTutorialPage();
    /// While the input is on: "btn-press", then removeTutorialPage().
    void backBtnPress(engine::Ref* sender);
    /// The back key while the input is on: as the back button.
    void onKeyReleased(int keyCode, engine::Event* event) override;
    /// The back button at the left and top inner edges of the scene's margins.
    void resetLayout() override;

    engine::Menu* getMenu() const { return menu; }
    LevelInstructionsLayer* getInstructions() const { return instructions; }

protected:
    TutorialPage() = default;
    template <typename T, typename... A>
    friend T* engine::createAutoreleased(A&&...);
    bool build();

    engine::Menu* menu = nullptr;  // child of the page; an active node

private:
    LevelInstructionsLayer* instructions = nullptr;  // child of the page; may be absent
};
