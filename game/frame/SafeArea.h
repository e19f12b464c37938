// The player's screen inset: a step from 0 to 4 that becomes a black frame of 0 to 100 design
// points (phones) or 0 to 60 (tablets) around the playfield. The singleton keeps the step in
// the key-value store, widens the design resolution of a level so the frame fits around the
// playfield, builds the frame with rounded inner corners, and shows a short hint about the
// setting the first four times a level is built with a frame. World objects, warnings and the
// game-over band read the inset to keep clear of the frame.
#pragma once

#include <string>

#include "engine/base/Math.h"
#include "engine/scene/Sprite.h"

namespace engine {
class Node;
}

class SafeArea : public engine::Sprite {
public:
    /// Store keys.
    static constexpr const char* VALUE_KEY = "safe-area-val";
    static constexpr const char* MESSAGE_TIMES_KEY = "safeAreaMessageDisplayTimes";
    /// Level builds that show the hint.
    static constexpr int MESSAGE_MAX_TIMES = 4;
    /// Highest inset step.
    static constexpr int MAX_VALUE = 4;
    /// The inset at step 4, design points, by edition.
    static constexpr float MAX_SIZE_TABLET = 60.0f;
    static constexpr float MAX_SIZE_PHONE = 100.0f;
    /// Sprite frame of one rounded inner corner, and the frame pattern of the settings icons.
    static constexpr const char* CORNER_FRAME = "safe-area-round-border.png";
    static constexpr const char* ICON_FORMAT = "safe-area-%s-%d.png";
    /// Name of the hint's node inside the frame container.
    static constexpr const char* MESSAGE_NODE_NAME = "safe-area-message";
    /// The hint's box: never narrower than this (design points), at most this many lines of
    /// this height (design points) high.
    static constexpr float MESSAGE_MIN_WIDTH = 520.0f;
    static constexpr float MESSAGE_MAX_LINES = 3.0f;
    static constexpr float MESSAGE_LINE_HEIGHT = 24.0f;

    /// The inset at step 4 (set by the constructor from the edition), design points.
    static float maxSafeAreaSize;

    /// The singleton, built on first use from the store (never destroyed in the game).
    static SafeArea* getInstance();
    /// Drops the singleton so the next getInstance() reads the store again (tests).
    static void destroyInstance();

    /// The inset on each side, design points: maxSafeAreaSize x value / 4 in both directions.
    engine::Size getSafeArea() const { return safeArea; }
    /// The inset step, 0 to 4.
    int getSafeAreaValue() const { return value; }
    bool isTablet() const { return tablet; }
    /// Stores a new step (kept within 0..4) under "safe-area-val", flushes and recomputes the
    /// inset; the step already set writes nothing. Takes effect at the next level build.
    void updateSafeAreaValue(int newValue);
    /// Recomputes the inset from the step.
    void updateSafeAreaSize();
    /// The settings icon of `forValue` ("safe-area-mobile-3.png" and the like); -1 stands for
    /// the current step.
    std::string getSafeAreaIcon(int forValue = -1) const;
    /// Sets the engine's design resolution for a level's field: `size` (the scene's design
    /// ratio when `size` has a zero side), grown by twice the inset in each direction when
    /// `withFrame`. A landscape window takes it with the fixed-height policy (the width follows
    /// the window); an upright or square one gets a landscape field of that height, as wide as
    /// the default window's shape (1136 x 640) makes it, shown whole with bars above and below.
    /// Then the scene's margins are laid out again.
    void resizeSafeArea(bool withFrame, engine::Size size);
    /// A new node (autoreleased) holding the black frame (nothing at step 0) and, while it is
    /// still due, the hint. The game layer adds it above the playfield.
    engine::Node* createSafeArea();
    /// The hint (autoreleased) or null: null at step 0 (no frame to speak of), once it was
    /// built four times (the counter in the store stops there) or when its font is missing.
    /// Each hint built counts once.
    engine::Node* getSafeAreaMessage();
    /// The box the hint's text shrinks into on a window `windowWidth` design points wide: the
    /// width the rounded corners leave (W - 800 on phones, W - 600 on tablets), but at least
    /// MESSAGE_MIN_WIDTH and at most the width inside the frame; 0.85 x the inset high, but at
    /// most MESSAGE_MAX_LINES lines.
    engine::Size messageBox(float windowWidth) const;

protected:
    SafeArea();
    template <typename T, typename... A>
    friend T* engine::createAutoreleased(A&&...);

    static SafeArea* m_pInstance;  // retained by itself for the life of the process

    int value = 0;
    engine::Size safeArea;
    bool tablet = false;
};
