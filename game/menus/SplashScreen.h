// The first screen at launch: the maker's logo fades in on blue for three seconds while the
// sound manager starts; then the languages, the aircraft catalogue and the shared sprite
// sheets are loaded, the water background goes under everything and the start page replaces
// the splash.
#pragma once

#include "engine/base/Math.h"
#include "frame/AppLayer.h"

namespace engine {
class LayerColor;
class Sprite;
}  // namespace engine

class SplashScreen : public orv::AppLayer {
public:
    static constexpr const char* LAYER_NAME = "SPLASH_SCREEN_LAYER";
    static constexpr const char* SHEET = "interface/splash-screen/splash-screen.plist";
    static constexpr const char* LOGO_FRAME = "logo-quenbrook.png";
    static constexpr engine::Color4B BACKGROUND_COLOR{30, 172, 230, 255};
    /// Seconds the logo shows, and the seconds of its fade-in.
    static constexpr float SPLASH_TIME = 3.0f;
    static constexpr float LOGO_FADE_TIME = 0.5f;

    /// The splash, set up (autoreleased); null when it cannot be made.
    [[nodiscard]] static SplashScreen* createSplashScreen();
    ~SplashScreen() override;

    /// Builds the background and the logo, starts the countdown.
    void setup();
    /// The base in-animation, then the sound manager starts.
    void animateIn() override;
    /// Fades out without scaling (even with an out-time of 0 or less), then animateOutDone().
    void animateOut() override;
    /// Counts down; the frame the countdown drops below 0 ends the splash.
    void update(float dt) override;

    /// Stops the countdown, loads the shared assets and closes the splash.
    void splashScreenReady();
    /// Languages, the aircraft catalogue, and the sheets every screen shares (loadSharedAssets).
    void initializeGameAssets_2();
    /// Puts the water background under everything and replaces the splash by the start page.
    void closeSplashScreen();

    /// What every screen after the splash needs, loaded once for the process: the languages,
    /// the game's data (aircraft catalogue, levels, scores) and the shared sprite sheets. The
    /// splash loads them when it ends; a launch straight into a level loads them itself.
    static void loadSharedAssets();
    /// The water background, under every page of the scene.
    static void addMenuBackground();

    float getCountdown() const { return countdown; }
    engine::Sprite* getLogo() const { return logo; }

protected:
    SplashScreen();
    template <typename T, typename... A>
    friend T* engine::createAutoreleased(A&&...);

    float splashTime = SPLASH_TIME;
    float countdown = SPLASH_TIME;  // seconds left
    // Children of the splash (kept alive by the tree).
    engine::LayerColor* background = nullptr;
    engine::Sprite* logo = nullptr;
};
