// The marker that announces an arriving aircraft: a pulsing badge at the screen edge where it
// will enter, with the aircraft's silhouette pointing along its course and, for an aircraft
// low on fuel, the seconds of fuel it has. When its time is up it asks the running game to
// create the aircraft at that edge and fades out while the aircraft flies in.
//
// Units: positions in design points (origin bottom-left, y up), headings in radians clockwise,
// times in seconds of game time (scaled by Game::GAME_SPEED_FAKTOR).
#pragma once

#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Sprite.h"
#include "world/GameObject.h"
#include "world/TrafficRecords.h"

namespace engine {
class Label;
}

class IncomingWarning : public engine::Sprite {
public:
    // Colour of the badge, the silhouette and the fuel label.
    static constexpr engine::Color3B WARNING_COLOR{144, 171, 199};
    static constexpr const char* MARKER_FRAME = "planeWarning.png";
    static constexpr const char* FUEL_FONT = "fonts/KomikaPlanes.ttf";
    static constexpr float FUEL_FONT_SIZE = 23.0f;
    static constexpr int FUEL_OUTLINE = 3;
    // Where the colour-blind assist's shape sits, in shares of the badge's size from its middle.
    static constexpr engine::Vec2 SHAPE_BADGE_AT{0.34f, 0.34f};
    // Position of the fuel label on the badge, design points.
    static constexpr float FUEL_LABEL_X = 3.0f;
    static constexpr float FUEL_LABEL_Y = -7.0f;

    // A new warning for model `planeId` owned by `player`, of the game `host` (null: a warning
    // on its own, which counts down whatever the session and sends no aircraft); null when
    // the sprite cannot be initialised. Nothing is shown until startIncomingWarning().
    [[nodiscard]] static IncomingWarning* createIncomingPlaneWarning(const std::string& planeId,
                                                                     Player player,
                                                                     TrafficRecords::Host* host);

    void setRunwayId(int id) { runwayId = id; }
    // Entry point on the edge of `data` and the heading towards the opposite edge, inside the
    // safe-area insets of the visible area.
    void calculateWarningPosition(const TrafficRecords::IncomingData& data);
    // Entry point and heading (radians clockwise) given directly, on edge `edgeCode`; for an
    // aircraft that follows a flight line.
    void setEntryPoint(const engine::Vec2& point, float headingRadians, int edgeCode);
    // The points the aircraft will fly through (screen design points); handed to it on entry.
    void setFlightLine(const std::vector<engine::Vec2>& points) { flightLine = points; }
    // Builds the badge and the silhouette, places the warning and starts its countdown of
    // `duration` seconds of game time.
    void startIncomingWarning(float duration);
    // Stores the extras; for an aircraft low on fuel it works out the fuel seconds from the
    // distance to its runway and shows them. Call after startIncomingWarning().
    void setExtras(const TrafficRecords::IncomingExtras& value);
    // The pulse, the countdown and the fade-out; scheduled by startIncomingWarning().
    void update(float dt) override;
    // Sends the aircraft in through the running game and starts the fade-out.
    void timeUp();
    // Stops the countdown (end of a game).
    void stopIncomingWarning();
    // Stops the countdown and leaves the parent.
    void removeIncomingWarning();

    const engine::Vec2& getEntryPoint() const { return entryPoint; }
    float getHeading() const { return heading; }
    float getTimeLeft() const { return timeLeft; }
    int getState() const { return state; }
    int getRunwayId() const { return runwayId; }
    int getEdge() const { return edge; }
    const std::string& getPlaneId() const { return planeId; }
    Player getPlayer() const { return player; }
    const TrafficRecords::IncomingExtras& getExtras() const { return extras; }
    engine::Sprite* getMarkerSprite() const { return markerSprite; }
    engine::Sprite* getAircraftSprite() const { return aircraftSprite; }
    engine::Label* getFuelLabel() const { return fuelLabel; }

    // [SECTION] Tuning, in order
    float marginScale = 0.85f;    // share of the badge size that pulls it inside the screen
    float baseScale = 0.75f;      // scale at the low point of the pulse
    float fadeEnd = -0.5f;        // the fade-out ends when the timer passes this, seconds
    float pulseAmplitude = 0.1f;  // extra scale at the high point of the pulse
    float pulseRate = 0.0f;       // radians per second of game time

protected:
    IncomingWarning() = default;
    template <typename T, typename... A>
    friend T* engine::createAutoreleased(A&&...);

    // Places the warning r / 2 inside the entry point along the heading (r: the badge's
    // margin diagonal); clamped into the window when the device has no safe area.
    void setWarningPosition();

    // [SECTION] State, in order
    float timeLeft = 0.0f;  // seconds until the aircraft enters
    int state = 0;          // 0 pulsing, 1 fading out
    engine::Vec2 entryPoint;
    int runwayId = -1;
    Player player = USER;
    int edge = 1;  // 0 top, 1 bottom, 2 left, 3 right
    std::string planeId;
    // The game that sends the aircraft in; it outlives the warning (its warnings node holds it).
    TrafficRecords::Host* host = nullptr;
    float heading = 0.0f;  // radians clockwise
    TrafficRecords::IncomingExtras extras;
    // Children (kept alive by the tree); null until startIncomingWarning().
    engine::Sprite* markerSprite = nullptr;
    engine::Sprite* aircraftSprite = nullptr;
    engine::Label* fuelLabel = nullptr;
    std::vector<engine::Vec2> flightLine;
    bool running = false;  // the per-frame update is scheduled
};
