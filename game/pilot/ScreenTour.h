// The screenshot tour (`--tour DIR`): walks through every screen of the game with injected
// input, as a person would, and writes one PNG of each into DIR:
//   splash, start-page, settings, language, tutorial, fleet, maps (the map page), loading,
//   instructions, game (aircraft with their paths), pause, game-over and watch (the game
//   watched again).
// The menus are walked by the tour itself; from the middle level group on, the built-in pilot
// plays (one game through the pause and a crash), and the tour takes its pictures on the way.
// The application quits once the pilot is back on the start page.
#pragma once

#include <functional>
#include <string>
#include <vector>

class ScreenTour {
public:
    // Creates the tour and schedules it on the director's scheduler.
    static ScreenTour* install(const std::string& folder);
    static ScreenTour* current();
    static void uninstall();
    /// The exit status of a run whose loop ended with `status`, the tour installed: 1 when the
    /// tour stopped early (a screen did not come, a picture could not be written, or the run
    /// ended before the last picture without a frame limit cutting it short), so scripts that
    /// make pictures notice; otherwise `status`.
    static int exitStatus(int status);

    explicit ScreenTour(std::string folder);

    void step(float dt);

    // Files written so far, and the screens that failed (names).
    const std::vector<std::string>& getWritten() const { return written; }
    const std::vector<std::string>& getFailed() const { return failed; }
    bool isDone() const { return index >= steps.size(); }

private:
    struct Step {
        std::function<bool()> ready;  // true when the screen is there and settled
        std::function<void()> act;
        int settle = 20;  // frames the screen stays ready before it is acted on
    };
    void shoot(const std::string& name);
    void buildSteps();

    std::string folder;
    std::vector<Step> steps;
    std::size_t index = 0;
    int settled = 0;  // frames the awaited screen has been ready
    int frame = 0;
    int stepFrames = 0;  // frames spent on the current step
    std::vector<std::string> written;
    std::vector<std::string> failed;
};
