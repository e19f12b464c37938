// The screen between the start page and a game: the fleet under its logo with a loading
// caption for five seconds of frames, then the in-play layer of the requested level replaces
// it. When that layer cannot be built, the map page comes back (one line on stderr).
#pragma once

#include <string>

#include "frame/AppLayer.h"

namespace engine {
class Label;
class LayerColor;
class Node;
class Sprite;
}  // namespace engine

class LoadingGameLayer : public orv::AppLayer {
public:
    static constexpr const char* LAYER_NAME = "LOADING_GAME_LAYER";
    /// Seconds of frames shown before the game is created.
    static constexpr float LOADING_DELAY = 5.0f;
    static constexpr const char* FONT = "fonts/LilitaOne.ttf";

    /// The built layer (autoreleased) for `level`; `levelFile` is passed on to the game.
    [[nodiscard]] static LoadingGameLayer* createLoadingGameLayer(int level,
                                                                  const std::string& levelFile);
    ~LoadingGameLayer() override;

    /// Cells centred, caption at the bottom, title top-left, logo top-right, background over
    /// the screen.
    void resetLayout() override;
    /// Counts the wait down by `dt`; once it falls below 0, stops and starts the game.
    void update(float dt) override;
    /// Replaces the layer by the game, or by the map page when no game can be built (the start
    /// page when there is no map page).
    void startGameWhenReady();

    int getLevel() const { return level; }
    const std::string& getLevelFile() const { return levelFile; }
    float getDelay() const { return delay; }
    engine::LayerColor* getBackground() const { return background; }
    engine::Sprite* getCells() const { return cells; }
    engine::Sprite* getLogo() const { return logo; }
    engine::Label* getTitle() const { return title; }
    engine::Label* getLoadingLabel() const { return loadingLabel; }

protected:
    LoadingGameLayer() = default;
    template <typename T, typename... A>
    friend T* engine::createAutoreleased(A&&...);
    bool build();

    int level = 0;
    std::string levelFile;
    engine::LayerColor* background = nullptr;
    engine::Sprite* cells = nullptr;
    engine::Sprite* logo = nullptr;  // null when the sheet lacks the frame
    engine::Label* title = nullptr;
    engine::Label* loadingLabel = nullptr;
    float delay = LOADING_DELAY;

private:
    bool sheetLoaded = false;
    bool started = false;
};
