// The language page: the five interface languages in a column, the current one marked as
// "> name <". Touching a language switches to it and goes back to a new settings page,
// built in the new language.
#pragma once

#include "engine/platform/Application.h"
#include "frame/AppLayer.h"

namespace engine {
class Menu;
class Ref;
}  // namespace engine

class LanguageSelection : public orv::AppLayer {
public:
    static constexpr const char* LAYER_NAME = "LANGUAGE_SELECTION_LAYER";
    /// Item tags: 0 is the back title; the others name a language.
    enum ButtonTag : int {
        TAG_BACK = 0,
        TAG_SPANISH = 1,
        TAG_GERMAN = 2,
        TAG_PORTUGUESE = 3,
        TAG_FRENCH = 4,
        TAG_ENGLISH = 5
    };

    /// The page, built (autoreleased); null when it cannot be made.
    [[nodiscard]] static LanguageSelection* createLanguageSelection();
    ~LanguageSelection() override;

    /// The language of a language tag; false for the back title and unknown tags.
    static bool languageForTag(int tag, engine::LanguageType& language);

    void buildLayout();
    /// Title at the top-left inner corner, the languages in the middle of the screen.
    void resetLayout() override;
    /// The callback of every item; only while the page's input is on.
    void btnPress(engine::Ref* sender);
    /// The back key goes back to a new settings page without changing the language.
    void onKeyReleased(int keyCode, engine::Event* event) override;

    engine::Menu* getTitleMenu() const { return titleMenu; }
    engine::Menu* getLanguageMenu() const { return languageMenu; }

protected:
    LanguageSelection();
    template <typename T, typename... A>
    friend T* engine::createAutoreleased(A&&...);
    void leave();

    // Children of the page (kept alive by the tree).
    engine::Menu* titleMenu = nullptr;
    engine::Menu* languageMenu = nullptr;
};
