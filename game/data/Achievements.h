// Follows the game in progress for achievements and counts the games the player has
// finished ("totalGamesPlayed" in the key-value store, a decimal string). Nothing it counts
// leaves the device. A process-wide singleton.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Achievements {
public:
    // One landed aircraft.
    struct LandedPlane {
        std::string modelId;  // aircraft model id
        int kind = 0;         // object kind (3 plane, 4 helicopter, ...)
        double time = 0.0;    // game time of the landing, seconds
        int runwayId = -1;    // runway assigned to the aircraft
    };

    static Achievements* getInstance();

    // Adds one to the stored count of finished games. Not flushed here: the statistics flush
    // that follows at the end of a game makes it durable.
    void gameOver(int level);
    // Notes the level and its group; the in-play layer calls it when it is built.
    void setLevel(int level);
    // Clears the tallies of the game; called when a game starts.
    void reset();
    // One landing: `count` is the game's landed count after it.
    void planeLanded(std::int64_t count, const LandedPlane& plane, int level);
    // Keeps the largest number of aircraft in the air seen.
    void updatePlanesInTheAir(std::int64_t n);
    void resetCollisionTimer() { collisionTimer = 0.0; }
    // Adds `dt` seconds of game time; called every frame.
    void updateTime(double time, double dt);
    // Accepted and ignored.
    void objTimeReport() {}
    void collisionWarningTrigger() {}
    void friendlyPlaneGone(double /*time*/) {}
    void enemyPlaneGone(double /*time*/) {}
    void checkAchievementsEndOfGame(std::int64_t /*totalLandings*/) {}

    // The stored count of finished games (absent or not a number reads as 0).
    static std::uint64_t getTotalGamesPlayed();

    static constexpr const char* GAMES_PLAYED_KEY = "totalGamesPlayed";

    // Tallies of the game in progress.
    int level = 0;
    int groupId = 0;
    std::vector<LandedPlane> landedPlanes;
    std::int64_t landings = 0;
    std::int64_t mostPlanesInTheAir = 0;
    double gameTime = 0.0;        // seconds
    double collisionTimer = 0.0;  // seconds

private:
    Achievements() = default;
    static Achievements* m_pInstance;
};
