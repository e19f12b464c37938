// The one road between screens: a table with one factory per screen of the game. Every change
// of screen asks this table for the next screen, so no screen includes another to reach it.
// ScreenSetup fills the table once at start-up (the one place that knows every screen); tests
// replace single entries to watch a hand-over or to make a screen fail.
//
// Each factory returns an autoreleased screen, or null when none can be built. An empty entry
// stands for a screen that is not there: make() gives null for it, and each caller says on
// stderr what happens instead (the page stays, the game goes on without an overlay, ...).
#pragma once

#include <functional>
#include <string>
#include <utility>

namespace engine {
class Node;
}

namespace orv {
class AppLayer;
}

struct Screens {
    using Page = std::function<orv::AppLayer*()>;
    /// A screen for level id `level`; `levelFile` is the level file name (empty: the level's
    /// own), which the in-play layer takes as its level group.
    using LevelPage = std::function<orv::AppLayer*(int level, const std::string& levelFile)>;
    /// A screen over the game of level id `levelId`.
    using LevelOverlay = std::function<orv::AppLayer*(int levelId)>;

    Page splashScreen;  // the first screen of a normal start
    Page startPage;     // the carousel of level groups (also after a game is left)
    Page mapPage;       // the carousel of maps, after a level group was chosen
    Page settingsPage;
    Page languagePage;
    Page tutorialPage;
    Page fleetPage;          // the aircraft catalogue
    LevelPage loadingLayer;  // shown before a level is played
    LevelPage game;          // the in-play layer
    Page pauseLayer;         // over a paused game
    LevelOverlay gameOverLayer;
    Page watchLayer;  // over the last game while it is watched again: the skip button
    /// The instruction pages of a level, shown inside the in-play layer before play starts;
    /// null (or an empty entry) when the level is played straight away. The pages call
    /// tutorialReady() on the running game when the player ends them.
    std::function<engine::Node*(int levelId)> levelInstructions;

    /// The table every screen change goes through.
    static Screens& table();

    /// What `entry` builds from `args`, or null when the entry is empty.
    template <typename Entry, typename... Args>
    static auto make(const Entry& entry, Args&&... args)
        -> decltype(entry(std::forward<Args>(args)...)) {
        if (!entry) return nullptr;
        return entry(std::forward<Args>(args)...);
    }

    /// One line on stderr for a page that could not lead on: "<from>: the <what> could not be
    /// built; staying on this page".
    static void reportMissing(const char* from, const char* what);
};
