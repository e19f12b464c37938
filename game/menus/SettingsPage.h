// The settings page: a back title, four rows of options on a dark band (safe-area inset,
// music, sound effects, colour-blind assist) and the tutorial and language buttons at the
// bottom. Music, sound and the assist switch at once; the safe-area step is held by the page and
// committed when the page is destroyed, so it applies from the next level on.
#pragma once

#include <string>

#include "engine/widgets/MenuItem.h"
#include "frame/AppLayer.h"

namespace engine {
class LayerColor;
class Menu;
class Ref;
}  // namespace engine

class CircularButton;
class SafeAreaButton;
class SimpleTextButton;

class SettingsPage : public orv::AppLayer {
public:
    static constexpr const char* LAYER_NAME = "SETINGS_LAYER";
    /// Button tags; a row's text and its button share a tag.
    enum ButtonTag : int {
        TAG_BACK = 0,
        TAG_MUSIC = 1,
        TAG_SOUND = 2,
        TAG_SAFE_AREA = 8,
        TAG_LANGUAGE = 9,
        TAG_TUTORIAL = 13,
        TAG_COLOUR_BLIND = 14
    };
    /// Height of the dark band behind the rows, design points.
    static constexpr float BAND_HEIGHT = 380.0f;

    /// The page, built (autoreleased); null when it cannot be made.
    [[nodiscard]] static SettingsPage* createSettingsPage();
    /// Commits the pending safe-area step, then unloads the page's sheets.
    ~SettingsPage() override;

    void buildLayout();
    /// Title at the top-left inner corner, rows around the middle, buttons at the bottom.
    void resetLayout() override;
    /// The callback of every item (see ButtonTag); only while the page's input is on.
    void btnPress(engine::Ref* sender);
    void switchMusic();
    void switchSound();
    /// The colour-blind assist on or off (stored at once; it shows from the next level on).
    void switchColourBlind();
    /// Next safe-area step (0 after 4), shown on the button; nothing is stored yet.
    void switchSafeArea();
    /// What the safe-area button shows beside its picture for step `value`: "3 / 4".
    static std::string safeAreaValueText(int value);
    void resetSafeAreaBtn();
    /// The music and sound buttons show the sound manager's settings, the assist's button the
    /// stored assist.
    void updateSwitches();
    /// The back key leads back to the start page.
    void onKeyReleased(int keyCode, engine::Event* event) override;

    int getPendingSafeAreaValue() const { return pendingSafeAreaValue; }
    engine::Menu* getTitleMenu() const { return titleMenu; }
    engine::Menu* getOptionsMenu() const { return optionsMenu; }
    engine::Menu* getBottomMenu() const { return bottomMenu; }
    CircularButton* getMusicButton() const { return musicButton; }
    CircularButton* getSoundButton() const { return soundButton; }
    CircularButton* getColourBlindButton() const { return colourBlindButton; }
    SafeAreaButton* getSafeAreaButton() const { return safeAreaButton; }
    engine::LayerColor* getBand() const { return band; }

protected:
    SettingsPage();
    template <typename T, typename... A>
    friend T* engine::createAutoreleased(A&&...);
    /// Input off, the button sound, and the page replaced by `next`; when it is null (the
    /// `what` could not be built) the page stays, with one line on stderr.
    void leaveTo(orv::AppLayer* next, const char* what);

    // Children of the page or of its menus (kept alive by the tree).
    engine::LayerColor* band = nullptr;
    engine::Menu* titleMenu = nullptr;
    engine::Menu* optionsMenu = nullptr;
    engine::Menu* bottomMenu = nullptr;
    CircularButton* musicButton = nullptr;
    CircularButton* soundButton = nullptr;
    CircularButton* colourBlindButton = nullptr;
    SafeAreaButton* safeAreaButton = nullptr;
    int pendingSafeAreaValue = 0;  // 0..4
};
