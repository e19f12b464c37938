/*
 * Tallies the game in progress in memory and keeps one count of finished games in the key-value
 * store. The tallies grow through planeLanded, updatePlanesInTheAir and updateTime until reset
 * clears them; reset leaves level and groupId as setLevel put them. gameOver parses the stored
 * text afresh each time, so there is no second copy of the count to keep in step.
 */
#include "data/Achievements.h"

#include <cctype>

#include "data/AppLevels.h"
#include "engine/io/UserDefault.h"

Achievements* Achievements::m_pInstance = nullptr;

Achievements* Achievements::getInstance() {
    if (!m_pInstance) m_pInstance = new Achievements();
    return m_pInstance;
}

std::uint64_t Achievements::getTotalGamesPlayed() {
    const std::string stored =
        engine::UserDefault::getInstance()->getStringForKey(GAMES_PLAYED_KEY, "0");
    // Blanks and a plus sign, then the leading decimal digits; anything else (a minus sign, a
    // word, nothing) reads as 0. A count beyond the range stays at its top.
    std::size_t i = 0;
    while (i < stored.size() && std::isspace(static_cast<unsigned char>(stored[i]))) ++i;
    if (i < stored.size() && stored[i] == '+') ++i;
    std::uint64_t count = 0;
    for (; i < stored.size() && std::isdigit(static_cast<unsigned char>(stored[i])); ++i) {
        const std::uint64_t digit = static_cast<std::uint64_t>(stored[i] - '0');
        // Tested before multiplying, because unsigned arithmetic would wrap silently. At count
        // 1844674407370955161 a digit 5 still fits and gives UINT64_MAX exactly; for a digit 6 the
        // limit drops to 1844674407370955160, so the top is returned.
        if (count > (UINT64_MAX - digit) / 10) return UINT64_MAX;
        count = count * 10 + digit;
    }
    return count;
}

void Achievements::gameOver(int /*level*/) {
    std::uint64_t count = getTotalGamesPlayed();
    // At the top the count stays put; one more would wrap it to 0.
    if (count < UINT64_MAX) ++count;
    engine::UserDefault::getInstance()->setStringForKey(GAMES_PLAYED_KEY, std::to_string(count));
}

void Achievements::setLevel(int newLevel) {
    level = newLevel;
    groupId = AppLevels::getInstance()->getLevelGroupId(newLevel);
}

void Achievements::reset() {
    landedPlanes.clear();
    landings = 0;
    mostPlanesInTheAir = 0;
    gameTime = 0.0;
    collisionTimer = 0.0;
}

void Achievements::planeLanded(std::int64_t /*count*/, const LandedPlane& plane, int /*level*/) {
    ++landings;
    landedPlanes.push_back(plane);
}

void Achievements::updatePlanesInTheAir(std::int64_t n) {
    if (n > mostPlanesInTheAir) mostPlanesInTheAir = n;
}

void Achievements::updateTime(double /*time*/, double dt) {
    gameTime += dt;
}
