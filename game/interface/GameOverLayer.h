// The game-over screen over the frozen field of an ended game: the field dimmed (and shielded
// from touches), the result block (title, planes landed, the level's high score, and a new
// record announced with a sound) and, at the bottom, the band with the menu and replay
// buttons, and the watch button when the game that ended can be watched again. The game wrote its
// result when it ended: the screen writes nothing. The back key goes to the menus once the band is
// shown.
//
// Units: design points in the root's space, which carries the table scale: the table size is
// the window size divided by it.
#pragma once

#include <cstdint>

#include "engine/base/Math.h"
#include "frame/AppLayer.h"
#include "interface/GameOverNavigation.h"

namespace engine {
class Layer;
class Menu;
class Ref;
class Sprite;
}  // namespace engine

class GameOverScore;

class GameOverLayer : public orv::AppLayer, public GameOverNavigation::Actions {
public:
    /// The sheet of the button icons, loaded while the layer exists.
    static constexpr const char* ICONS_SHEET = "icons.plist";
    static constexpr unsigned char DIM_OPACITY = 200;
    /// The band stands this far above the safe-area inset.
    static constexpr float BAND_OFFSET = 20.0f;
    /// Seconds the result block takes to move to its place.
    static constexpr float SCORE_MOVE_TIME = 0.5f;
    /// Height of the result block, as a fraction of the table height.
    static constexpr float SCORE_HEIGHT_FRACTION = 0.75f;
    /// The effect played when the screen announces a new record.
    static constexpr const char* NEW_RECORD_SOUND = "new-record";

    /// The screen for the ended game on `levelId`, built; null when it cannot be initialised.
    [[nodiscard]] static GameOverLayer* createGameOverLayer(int levelId);
    ~GameOverLayer() override;

    /// Builds the dimming, the result block and the band (with NEW_RECORD_SOUND when the game
    /// made a new record), and reports the end of the game to the achievements.
    void buildLayout();
    /// Adds the band above the safe-area inset and moves the result block to its place.
    void showGameOverLayers();
    /// Moves the result block in SCORE_MOVE_TIME to x = half the table width + dx.
    void moveGameOverScoreTo(float dx);
    /// Resumes the scheduler, takes this layer away and leaves the game (the band's menu button).
    void gotoGameMenu() override;
    /// Resumes the scheduler, takes this layer away and plays again (the band's replay button).
    void restartGame() override;
    /// Resumes the scheduler, takes this layer away and watches the game that ended again (the
    /// game brings the screen back at its end; the band's watch button).
    void watchLastGame() override;
    /// The dimming's touches end here.
    void doNothing(engine::Ref* sender) { (void)sender; }
    /// The back key: gotoGameMenu() while the input is on and the band is shown.
    void onKeyReleased(int keyCode, engine::Event* event) override;
    /// Nothing: the screen keeps its layout.
    void resetLayout() override {}

    int getLevelId() const { return levelId; }
    std::int64_t getPlanesLanded() const { return planesLanded; }
    std::int64_t getHighScore() const { return highScore; }
    bool isNewRecord() const { return newRecord; }
    int getNavigationState() const { return navigationState; }
    engine::Sprite* getRoot() const { return root; }
    engine::Menu* getDimmingMenu() const { return dimmingMenu; }
    GameOverScore* getScoreNode() const { return scoreNode; }
    engine::Layer* getNavigationHolder() const { return navigationHolder; }
    GameOverNavigation* getNavigation() const { return navigation; }

protected:
    GameOverLayer();
    template <typename T, typename... A>
    friend T* engine::createAutoreleased(A&&...);
    /// Keeps the layer until the end of the frame (a button or key handler of its own is still
    /// running) and takes it out of the scene now.
    void leaveScene();

    int levelId = 0;
    std::int64_t planesLanded = 0;
    std::int64_t highScore = 0;
    bool newRecord = false;   // the ended game beat the best stored before it
    int navigationState = 0;  // 0 while building, 1 once the band is shown
    engine::Size tableSize;
    engine::Size halfTableSize;
    // Children of the layer or of the root (kept alive by the tree).
    engine::Sprite* root = nullptr;
    engine::Menu* dimmingMenu = nullptr;
    GameOverScore* scoreNode = nullptr;
    engine::Layer* navigationHolder = nullptr;
    GameOverNavigation* navigation = nullptr;
};
