// The whole game under measurement: level 1 at difficulty 1, played by the built-in pilot
// (which acts through touch input pushed into SDL's queue), a fixed seed and a fixed dt, headless
// for 10,000 frames, once on the null renderer and once on the software renderer at 1136 x 640.
// Also the start-up of a fresh process: from its start to the first frame drawn, and the splash's
// asset loading on its own; and the menu pages (start page, settings, language, tutorial, fleet),
// reached from the splash by taps as a player reaches them, on the software renderer; and the
// key-value store's saves, in play and on their own (see childSave).
//
// Every figure comes from a child process of its own (this executable started again with
// --child-run or --child-startup), so the peak resident memory of one run is not that of
// another, and the start-up starts from nothing. The parent prints what each child measured
// and ends with one line:
//   game: update p99 U us, render p99 R us, draw calls D, allocs/frame A, rss M MB, startup S ms,
//         overdraw play P menus M, cpu/frame C ms
//
// What a frame's phases are (each frame: the event pump, then Director::step):
//   update = the event pump (touch handling, path input) + the scheduler's updates, timers and
//            actions up to the pilot's;
//   pilot  = the built-in pilot's own update (its time and allocations are left out: it stands
//            for the player);
//   render = the rest of the step: the visit, the drawing, the autorelease pool.
// Steady state = frames from kWarmUpFrames on. Allocations are counted by the replaced global
// operator new of AllocationCounter.cpp (every thread; the game itself runs on one).
// Overdraw = the pixels a frame's triangles fill (each cut to its clip and the frame, counted by
// the renderer) over the frame's pixels; 1.0 covers every pixel once. Its mean over the steady
// frames in play (P) and the highest page mean on the menus (M), over the frames drawn: a frame
// that is the same picture as the one before is not drawn again (its share is shown per page),
// and a page that stands still counts the picture it shows.
// CPU per frame = the process's user and system time (every thread: the GL driver rasterises
// on threads of its own) from getrusage over the steady frames, per frame, on the software
// renderer in play (C); wall time per frame beside it.
//
// Usage: bench_game [--frames N] [--seed S] [--startups K] [--save-big-keys N] [--alloc-sites]
//   --save-big-keys N   also save a store of N more made-up keys (610000 make about 66 MB)
//   --alloc-sites       only the run on the null renderer, printing where its steady frames
//                       allocate (see below) instead of the figures
#include <dlfcn.h>
#include <execinfo.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "data/AppData.h"
#include "data/AppLevels.h"
#include "data/GameStatistics.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/core/Scheduler.h"
#include "engine/core/View.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PlistReader.h"
#include "engine/io/UserDefault.h"
#include "engine/platform/Application.h"
#include "engine/platform/InputInjector.h"
#include "engine/render/Renderer.h"
#include "frame/AppScene.h"
#include "frame/GameApplication.h"
#include "frame/RunningGame.h"
#include "frame/Screens.h"
#include "menus/LanguageSelection.h"
#include "menus/SettingsPage.h"
#include "menus/SplashScreen.h"
#include "menus/StartPage.h"
#include "pages/MeetTheFleet.h"
#include "pages/TutorialPage.h"
#include "pilot/Autopilot.h"
#include "pilot/ScreenLook.h"
#include "screens/ScreenSetup.h"
#include "services/AppSound.h"
#include "session/Game.h"

extern char** environ;

namespace {

// [SECTION] Settings of the measured runs

constexpr int kLevel = 1;
constexpr int kDifficulty = 1;
constexpr float kFixedDt = 1.0f / 60.0f;
constexpr int kDefaultFrames = 10000;
constexpr std::uint32_t kDefaultSeed = 7;
constexpr int kDefaultStartups = 5;
constexpr int kWarmUpFrames = 600;  // 10 s of game time before the steady state
constexpr int kPageFrames = 300;    // measured frames on each menu page
constexpr int kPageSettle = 60;     // frames a page is shown before its measured frames
constexpr int kPageTimeout = 600;   // frames a tap may take to bring its page
constexpr float kWindowWidth = 1136.0f, kWindowHeight = 640.0f;
// Scheduler priorities of the two probes around the pilot (which runs at INT_MAX - 1, after
// every update of the game).
constexpr int kProbeBeforePilot = INT_MAX - 2;
constexpr int kProbeAfterPilot = INT_MAX;

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
}

std::int64_t monotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

double peakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kB on Linux
}

// User plus system time of the whole process (every thread) so far, seconds.
double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// [SECTION] Statistics

struct Summary {
    double mean = 0.0, p50 = 0.0, p99 = 0.0, max = 0.0;
};

Summary summarize(std::vector<double> values) {
    Summary s;
    if (values.empty()) return s;
    double sum = 0.0;
    for (double v : values) sum += v;
    s.mean = sum / static_cast<double>(values.size());
    std::sort(values.begin(), values.end());
    auto at = [&](double q) {
        const std::size_t i = std::min(
            values.size() - 1, static_cast<std::size_t>(q * static_cast<double>(values.size())));
        return values[i];
    };
    s.p50 = at(0.50);
    s.p99 = at(0.99);
    s.max = values.back();
    return s;
}

// [SECTION] The game, set up as the tarmiva executable sets it up

void setUpProcess(std::uint32_t seed) {
    engine::FileUtils::getInstance()->setAssetRoot(TARMIVA_ASSETS_DIR);
    engine::UserDefault::setMemoryOnly();  // stored values in memory only: every run starts alike
    engine::seedRandom(seed);
    ScreenSetup::install();
}

// The launch of the real game (the splash first) on the software renderer and its first frame;
// false when it fails.
bool launchWithSplash() {
    static GameApplication delegate([] { return Screens::make(Screens::table().splashScreen); });
    engine::ApplicationOptions options;
    options.backend = engine::BackendKind::Software;
    options.windowSize = engine::Size(kWindowWidth, kWindowHeight);
    options.fixedDt = kFixedDt;
    options.maxFrames = 1;
    options.title = GameApplication::WINDOW_TITLE;
    return engine::Application::getInstance()->run(delegate, options) == 0;
}

// [SECTION] Where the steady state allocates (--alloc-sites)
//
// With --alloc-sites a measured run also keeps the call stack of every allocation it counts
// (the steady frames, outside the pilot) and prints, on stderr, the stacks from the most
// frequent down: allocations per frame, then the callers, symbolised by addr2line (binutils)
// when it is on the path (file and line with a build made with -g). A diagnostic of the
// benchmark alone: the figures of that run are not taken (the capture costs time).

constexpr int kSiteDepth = 28;
constexpr std::size_t kMaxStacks = 200000;
constexpr std::size_t kSitesShown = 60;
constexpr int kSkippedFrames = 2;  // the capture and the counter's hook
struct AllocStack {
    void* frames[kSiteDepth];
    int depth;
};
AllocStack* g_stacks = nullptr;  // kMaxStacks of them, made before the run
std::atomic<std::size_t> g_stackCount{0};
std::atomic<bool> g_capturing{false};

void captureStack() {
    if (!g_capturing.load(std::memory_order_relaxed)) return;
    const std::size_t i = g_stackCount.fetch_add(1, std::memory_order_relaxed);
    if (i < kMaxStacks) g_stacks[i].depth = backtrace(g_stacks[i].frames, kSiteDepth);
}

// "function (file:line)" lines for `offsets` into the module at `path`, by addr2line; empty
// when it cannot be run.
std::vector<std::string> symbolise(const std::string& path,
                                   const std::vector<std::size_t>& offsets) {
    std::string command = "addr2line -C -f -i -a -e '";
    command.append(path).append("'");
    for (std::size_t offset : offsets) {
        char hex[32];
        std::snprintf(hex, sizeof hex, " 0x%zx", offset);
        command.append(hex);
    }
    std::vector<std::string> out(offsets.size());
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {};
    char buffer[4096];
    int index = -1;
    std::string function;
    bool onFunction = true;
    while (std::fgets(buffer, sizeof buffer, pipe)) {
        std::string line(buffer);
        if (!line.empty() && line.back() == '\n') line.pop_back();
        if (line.rfind("0x", 0) == 0 && line.find(' ') == std::string::npos) {
            ++index;  // the next address
            onFunction = true;
            continue;
        }
        if (index < 0 || index >= static_cast<int>(out.size())) continue;
        if (onFunction) {
            function = line.substr(0, line.find('('));
        } else if (line.rfind("/usr/include/", 0) != 0) {  // the library's own templates
            const std::string root = TARMIVA_SOURCE_DIR "/";
            if (line.rfind(root, 0) == 0) line.erase(0, root.size());
            std::string& lines = out[static_cast<std::size_t>(index)];
            lines.append("    ").append(function).append(" (").append(line).append(")\n");
        }
        onFunction = !onFunction;
    }
    if (pclose(pipe) != 0) return {};
    return out;
}

void printSites(double frames) {
    const std::size_t n = std::min(g_stackCount.load(), kMaxStacks);
    auto less = [](const AllocStack* a, const AllocStack* b) {
        return std::lexicographical_compare(a->frames + kSkippedFrames, a->frames + a->depth,
                                            b->frames + kSkippedFrames, b->frames + b->depth);
    };
    std::vector<const AllocStack*> order;
    for (std::size_t i = 0; i < n; ++i) order.push_back(&g_stacks[i]);
    std::sort(order.begin(), order.end(), less);
    struct Site {
        const AllocStack* stack;
        std::size_t count;
    };
    std::vector<Site> sites;
    for (std::size_t i = 0; i < order.size();) {
        std::size_t j = i;
        while (j < order.size() && !less(order[i], order[j])) ++j;
        sites.push_back({order[i], j - i});
        i = j;
    }
    std::sort(sites.begin(), sites.end(),
              [](const Site& a, const Site& b) { return a.count > b.count; });
    if (sites.size() > kSitesShown) sites.resize(kSitesShown);

    // Each caller as (module, offset), symbolised a module at a time.
    struct Frame {
        std::string module;
        std::size_t offset;
    };
    std::vector<std::vector<Frame>> frameLists;
    std::vector<std::pair<std::string, std::vector<std::size_t>>> byModule;
    for (const Site& site : sites) {
        std::vector<Frame> list;
        for (int k = kSkippedFrames; k < site.stack->depth; ++k) {
            Dl_info info{};
            if (!dladdr(site.stack->frames[k], &info) || !info.dli_fname) continue;
            // The return address less one: inside the call.
            const std::size_t offset = reinterpret_cast<std::size_t>(site.stack->frames[k]) -
                                       reinterpret_cast<std::size_t>(info.dli_fbase) - 1;
            list.push_back({info.dli_fname, offset});
            auto it = std::find_if(byModule.begin(), byModule.end(),
                                   [&](const auto& m) { return m.first == info.dli_fname; });
            if (it == byModule.end()) it = byModule.insert(byModule.end(), {info.dli_fname, {}});
            it->second.push_back(offset);
        }
        frameLists.push_back(std::move(list));
    }
    std::vector<std::pair<Frame, std::string>> names;
    for (const auto& [module, offsets] : byModule) {
        const std::vector<std::string> lines = symbolise(module, offsets);
        for (std::size_t i = 0; i < lines.size(); ++i)
            names.push_back({Frame{module, offsets[i]}, lines[i]});
    }

    std::fprintf(stderr, "alloc sites: %zu allocations over %.0f steady frames (%.3f per frame)\n",
                 n, frames, static_cast<double>(n) / frames);
    for (std::size_t s = 0; s < sites.size(); ++s) {
        std::fprintf(stderr, "%.4f per frame (%zu):\n",
                     static_cast<double>(sites[s].count) / frames, sites[s].count);
        for (const Frame& f : frameLists[s]) {
            auto it = std::find_if(names.begin(), names.end(), [&](const auto& named) {
                return named.first.module == f.module && named.first.offset == f.offset;
            });
            if (it != names.end())
                std::fputs(it->second.c_str(), stderr);
            else
                std::fprintf(stderr, "    %s+0x%zx\n", f.module.c_str(), f.offset);
        }
    }
}

// [SECTION] Child: one measured run

// The launch of a direct level start with the pilot installed (replaying after each game
// over) and its first frame; the measured frames follow in the caller. Null when the level did
// not start.
Autopilot* launchLevelUnderPilot(bool software, std::uint32_t seed) {
    engine::FileUtils::getInstance()->setSearchPaths({GameApplication::SEARCH_PATH});
    static GameApplication delegate(
        [] { return ScreenSetup::startLevelDirectly(kLevel, kDifficulty); });
    engine::ApplicationOptions options;
    options.backend = software ? engine::BackendKind::Software : engine::BackendKind::Null;
    options.windowSize = engine::Size(kWindowWidth, kWindowHeight);
    options.fixedDt = kFixedDt;
    options.maxFrames = 1;
    options.title = GameApplication::WINDOW_TITLE;
    Autopilot::Options pilotOptions;
    pilotOptions.seed = seed;
    pilotOptions.replay = true;
    Autopilot* pilot = Autopilot::install(pilotOptions);
    if (engine::Application::getInstance()->run(delegate, options) != 0 ||
        !AppData::getInstance()->currentGame) {
        std::fprintf(stderr, "bench_game: level %d did not start\n", kLevel);
        return nullptr;
    }
    return pilot;
}

int childRun(bool software, int frames, std::uint32_t seed, bool sites) {
    if (sites) {
        g_stacks = new AllocStack[kMaxStacks];
        void* warm[4];
        backtrace(warm, 4);  // loads the unwinder before the first counted frame
        setAllocationHook(&captureStack);
    }
    setUpProcess(seed);
    Autopilot* pilot = launchLevelUnderPilot(software, seed);
    if (!pilot) return 1;
    engine::Application* app = engine::Application::getInstance();
    engine::Director* director = engine::Director::getInstance();
    engine::Renderer* renderer = director->getRenderer();
    if (renderer) renderer->setCountsFill(true);

    Clock::time_point beforeDriver, afterDriver;
    std::uint64_t allocsBeforeDriver = 0, allocsAfterDriver = 0;
    int probeA = 0, probeB = 0;  // scheduler targets
    bool steady = false;
    engine::Scheduler* scheduler = director->getScheduler();
    scheduler->scheduleUpdate(&probeA, kProbeBeforePilot, false, [&](float) {
        beforeDriver = Clock::now();
        allocsBeforeDriver = allocationCount();
        g_capturing = false;
    });
    scheduler->scheduleUpdate(&probeB, kProbeAfterPilot, false, [&](float) {
        afterDriver = Clock::now();
        allocsAfterDriver = allocationCount();
        g_capturing = sites && steady;
    });

    std::vector<double> update, render, drawCalls, allocs, overdraw;
    update.reserve(static_cast<std::size_t>(frames));
    render.reserve(static_cast<std::size_t>(frames));
    drawCalls.reserve(static_cast<std::size_t>(frames));
    allocs.reserve(static_cast<std::size_t>(frames));
    overdraw.reserve(static_cast<std::size_t>(frames));
    int gameOvers = 0;
    GameStatus lastStatus = Game::gameStatus;
    const Clock::time_point runStart = Clock::now();
    Clock::time_point steadyStart = runStart;
    double steadyCpu = 0.0;
    for (int frame = 0; frame < frames; ++frame) {
        if (frame == kWarmUpFrames) {
            steadyStart = Clock::now();
            steadyCpu = processCpuSeconds();
        }
        steady = frame >= kWarmUpFrames;
        g_capturing = sites && steady;
        const std::uint64_t allocsStart = allocationCount();
        const Clock::time_point start = Clock::now();
        beforeDriver = afterDriver = Clock::time_point();
        if (!app->pumpEvents() || director->isEnding()) {
            std::fprintf(stderr, "bench_game: the game ended at frame %d\n", frame);
            return 1;
        }
        director->step(kFixedDt);
        const Clock::time_point end = Clock::now();
        const std::uint64_t allocsEnd = allocationCount();
        g_capturing = false;
        if (beforeDriver == Clock::time_point()) {  // a paused scheduler: all of it is drawing
            beforeDriver = afterDriver = start;
            allocsBeforeDriver = allocsAfterDriver = allocsStart;
        }
        if (frame < kWarmUpFrames) continue;
        update.push_back(std::chrono::duration<double, std::micro>(beforeDriver - start).count());
        render.push_back(std::chrono::duration<double, std::micro>(end - afterDriver).count());
        drawCalls.push_back(renderer ? static_cast<double>(renderer->getDrawCallCount()) : 0.0);
        overdraw.push_back(renderer ? renderer->getOverdraw() : 0.0);
        allocs.push_back(static_cast<double>((allocsEnd - allocsStart) -
                                             (allocsAfterDriver - allocsBeforeDriver)));
        if (Game::gameStatus == GAME_ENDED && lastStatus != GAME_ENDED) ++gameOvers;
        lastStatus = Game::gameStatus;
    }
    setAllocationHook(nullptr);
    if (sites) printSites(static_cast<double>(frames - kWarmUpFrames));
    const double wall = secondsSince(runStart);
    const double steadyFrames = static_cast<double>(frames - kWarmUpFrames);
    const double cpuPerFrame = (processCpuSeconds() - steadyCpu) / steadyFrames;
    const double wallPerFrame = secondsSince(steadyStart) / steadyFrames;
    long long landed = 0;
    for (const Autopilot::GameResult& result : pilot->getResults()) landed += result.landed;
    if (AppData::getInstance()->currentGame)
        landed += AppData::getInstance()->currentGame->getStatistics()->getPlanesLanded();
    const Summary u = summarize(update), r = summarize(render), d = summarize(drawCalls),
                  a = summarize(allocs), o = summarize(overdraw);
    const double allocatingShare =
        100.0 *
        static_cast<double>(
            std::count_if(allocs.begin(), allocs.end(), [](double n) { return n > 0.0; })) /
        static_cast<double>(allocs.size());
    Game* game = Game::current();
    std::printf(
        "RESULT backend=%s frames=%d wall_s=%.2f update_mean=%.1f update_p99=%.1f update_max=%.1f "
        "render_mean=%.1f render_p99=%.1f render_max=%.1f draws_mean=%.1f draws_p99=%.0f "
        "draws_max=%.0f "
        "allocs_mean=%.2f allocs_p50=%.0f allocs_p99=%.0f allocs_max=%.0f allocs_share=%.1f "
        "rss_mb=%.1f games=%zu "
        "landed=%lld gameovers=%d aircraft=%zu overdraw_mean=%.3f overdraw_max=%.3f "
        "cpu_ms=%.3f wall_ms=%.3f\n",
        software ? "software" : "null", frames, wall, u.mean, u.p99, u.max, r.mean, r.p99, r.max,
        d.mean, d.p99, d.max, a.mean, a.p50, a.p99, a.max, allocatingShare, peakRssMb(),
        pilot->getResults().size() + 1, landed, gameOvers,
        game ? game->objects.size() : static_cast<std::size_t>(0), o.mean, o.max,
        cpuPerFrame * 1000.0, wallPerFrame * 1000.0);
    std::fflush(stdout);
    std::_Exit(0);  // the figures are out; tearing down the caches measures nothing
}

// [SECTION] Child: the menu pages

// The menu pages measured, in the order the run reaches them.
constexpr const char* kPages[] = {"start_page", "settings", "language", "tutorial", "fleet"};

// The page of type T when it is on the scene with its input on, else null.
template <typename T>
T* shownPage() {
    T* page = ScreenLook::findLayer<T>(orv::AppScene::getInstance(), 1);
    return page && page->eventsActive() ? page : nullptr;
}

template <typename T>
void tapItem(int tag) {
    ScreenLook::tap(ScreenLook::menuItemCentre(shownPage<T>(), tag));
}

// The real launch (splash, then the start page), then a tap or the back key from page to page.
// Each page is shown kPageSettle frames, then kPageFrames are measured on it.
int childMenus(std::uint32_t seed) {
    setUpProcess(seed);
    if (!launchWithSplash()) return 1;
    engine::Application* app = engine::Application::getInstance();
    engine::Director* director = engine::Director::getInstance();
    engine::Renderer* renderer = director->getRenderer();
    if (!renderer) return 1;
    renderer->setCountsFill(true);

    struct Step {
        const char* page;  // measured under this name; null: only passed through
        bool (*ready)();
        void (*act)();
    };
    const Step steps[] = {
        {kPages[0], [] { return shownPage<StartPage>() != nullptr; },
         [] { tapItem<StartPage>(StartPage::TAG_SETTINGS); }},
        {kPages[1], [] { return shownPage<SettingsPage>() != nullptr; },
         [] { tapItem<SettingsPage>(SettingsPage::TAG_LANGUAGE); }},
        {kPages[2], [] { return shownPage<LanguageSelection>() != nullptr; },
         [] { engine::InputInjector::backKey(); }},
        {nullptr, [] { return shownPage<SettingsPage>() != nullptr; },
         [] { tapItem<SettingsPage>(SettingsPage::TAG_TUTORIAL); }},
        {kPages[3], [] { return shownPage<TutorialPage>() != nullptr; },
         [] { engine::InputInjector::backKey(); }},
        {nullptr, [] { return shownPage<SettingsPage>() != nullptr; },
         [] { engine::InputInjector::backKey(); }},
        {nullptr, [] { return shownPage<StartPage>() != nullptr; },
         [] { tapItem<StartPage>(StartPage::TAG_FLEET); }},
        {kPages[4], [] { return shownPage<MeetTheFleet>() != nullptr; }, [] {}},
    };
    double shownOverdraw = 0.0, shownDraws = 0.0;  // of the last frame drawn: what is shown
    auto frame = [&] {
        if (!app->pumpEvents() || director->isEnding()) return false;
        director->step(kFixedDt);
        if (!renderer->wasFrameRepeated()) {
            shownOverdraw = renderer->getOverdraw();
            shownDraws = static_cast<double>(renderer->getDrawCallCount());
        }
        return true;
    };
    std::string result;
    for (const Step& step : steps) {
        int waited = 0, settled = 0;
        while (settled < kPageSettle) {
            if (!frame()) return 1;
            settled = step.ready() ? settled + 1 : 0;
            if (++waited > kPageTimeout + kPageSettle) {
                std::fprintf(stderr, "bench_game: the page after '%s' did not come\n",
                             step.page ? step.page : "a passage");
                return 1;
            }
        }
        if (step.page) {
            std::vector<double> overdraw, drawCalls;
            const double cpuStart = processCpuSeconds();
            const Clock::time_point start = Clock::now();
            int repeated = 0;
            for (int i = 0; i < kPageFrames; ++i) {
                if (!frame()) return 1;
                if (renderer->wasFrameRepeated()) {
                    ++repeated;  // nothing drawn: no fill and no draw call to count
                    continue;
                }
                overdraw.push_back(renderer->getOverdraw());
                drawCalls.push_back(static_cast<double>(renderer->getDrawCallCount()));
            }
            const double wallMs = secondsSince(start) * 1000.0 / kPageFrames;
            const double cpuMs = (processCpuSeconds() - cpuStart) * 1000.0 / kPageFrames;
            // A page that stood still was drawn before its measured frames: its picture counts.
            if (overdraw.empty()) {
                overdraw.push_back(shownOverdraw);
                drawCalls.push_back(shownDraws);
            }
            const Summary o = summarize(overdraw), d = summarize(drawCalls);
            char buffer[320];
            std::snprintf(buffer, sizeof buffer,
                          " %s_overdraw=%.3f %s_overdraw_max=%.3f %s_draws=%.1f %s_cpu_ms=%.3f "
                          "%s_wall_ms=%.3f %s_repeated=%.1f",
                          step.page, o.mean, step.page, o.max, step.page, d.mean, step.page, cpuMs,
                          step.page, wallMs, step.page, 100.0 * repeated / kPageFrames);
            result += buffer;
        }
        step.act();
    }
    std::printf("RESULT%s\n", result.c_str());
    std::fflush(stdout);
    std::_Exit(0);
}

// [SECTION] Child: saves

// The key-value store's saves, on a scratch data folder in the temp folder. First the game
// plays level 1 under the pilot, and every kSaveEvery frames one frame also saves what a game
// over saves (the statistics, the group's landings, the level's high score, each with its
// flush, from inside the frame as the game over does): those frames against the others. Then
// the store as play left it, and as a player who has scored on every level has it, is saved
// kSaveRepeats times, one changed value each: the time flush() takes on the game's thread, and
// the time until the file is in place (what each save cost the frame when the game's thread
// wrote the file itself).
constexpr int kSaveRepeats = 40;
constexpr int kSavePlayFrames = 6000;
constexpr int kSaveEvery = 300;

struct SaveFigures {
    std::size_t keys = 0, bytes = 0;
    Summary flushUs, diskMs;
};

SaveFigures measureSaves(int repeats) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->waitForWrites();
    std::vector<double> flushUs, diskMs;
    for (int i = 0; i < repeats; ++i) {
        store->setIntegerForKey("bench-save-count", i + 1);
        const Clock::time_point start = Clock::now();
        store->flush();
        const Clock::time_point handed = Clock::now();
        store->waitForWrites();
        const Clock::time_point written = Clock::now();
        flushUs.push_back(std::chrono::duration<double, std::micro>(handed - start).count());
        diskMs.push_back(std::chrono::duration<double, std::milli>(written - start).count());
    }
    SaveFigures figures;
    engine::Value root;
    engine::PlistReader::readFile(store->getFilePath(), root);
    figures.keys = root.isNull() ? 0 : root.asValueMap().size();
    std::error_code ignored;
    figures.bytes =
        static_cast<std::size_t>(std::filesystem::file_size(store->getFilePath(), ignored));
    figures.flushUs = summarize(flushUs);
    figures.diskMs = summarize(diskMs);
    return figures;
}

// The figures of `f` as RESULT fields named `which`_...
std::string saveFields(const char* which, const SaveFigures& f) {
    char text[400];
    std::snprintf(text, sizeof text,
                  " %s_keys=%zu %s_bytes=%zu %s_flush_p50_us=%.1f %s_flush_max_us=%.1f "
                  "%s_disk_p50_ms=%.2f %s_disk_max_ms=%.2f",
                  which, f.keys, which, f.bytes, which, f.flushUs.p50, which, f.flushUs.max, which,
                  f.diskMs.p50, which, f.diskMs.max);
    return text;
}

// `bigKeys` > 0 adds that many made-up keys of 60-byte texts and saves that store too.
int childSave(std::uint32_t seed, int bigKeys) {
    setUpProcess(seed);
    const std::string base =
        std::filesystem::temp_directory_path().string() + "/bench-game-save-XXXXXX";
    std::vector<char> pattern(base.begin(), base.end());
    pattern.push_back('\0');
    if (!mkdtemp(pattern.data())) {
        std::fprintf(stderr, "bench_game: no scratch data folder\n");
        return 1;
    }
    const std::string data = pattern.data();
    engine::UserDefault::setDataPath(data);
    std::atomic<int> writes{0};
    engine::UserDefault::setWriteListener([&writes](const std::string&) { ++writes; });

    if (!launchLevelUnderPilot(false, seed)) return 1;
    engine::Application* app = engine::Application::getInstance();
    engine::Director* director = engine::Director::getInstance();
    std::vector<double> frames, savingFrames;
    for (int frame = 0; frame < kSavePlayFrames; ++frame) {
        const bool saving = frame % kSaveEvery == kSaveEvery - 1;
        const Clock::time_point start = Clock::now();
        if (!app->pumpEvents() || director->isEnding()) break;
        if (saving)
            if (RunningGame* game = AppData::getInstance()->currentGame) {
                game->getStatistics()->updateParametersOnGameEnd();
                AppLevels::getInstance()->setHighScoreForLevel(kLevel, frame, frame / 2, frame / 3);
            }
        director->step(kFixedDt);
        const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        (saving ? savingFrames : frames).push_back(us);
    }
    engine::UserDefault::getInstance()->waitForWrites();
    const Summary all = summarize(frames), saving = summarize(savingFrames);
    char play[300];
    std::snprintf(play, sizeof play,
                  "frames=%zu writes=%d frame_p50_us=%.1f frame_p99_us=%.1f frame_max_us=%.1f "
                  "saving_frames=%zu saving_p50_us=%.1f saving_max_us=%.1f",
                  frames.size(), writes.load(), all.p50, all.p99, all.max, savingFrames.size(),
                  saving.p50, saving.max);
    std::string result = play + saveFields("played", measureSaves(kSaveRepeats));

    // Every level of the catalogue scored and its instructions seen.
    AppLevels* levels = AppLevels::getInstance();
    for (int level = 1; level < 1000; ++level)
        if (!levels->getLevelFullFolder(level).empty())
            levels->setHighScoreForLevel(level, 120, 80, 40);
    result += saveFields("every", measureSaves(kSaveRepeats));

    if (bigKeys > 0) {
        engine::UserDefault* store = engine::UserDefault::getInstance();
        for (int i = 0; i < bigKeys; ++i)
            store->setStringForKey("bench-key-" + std::to_string(i), std::string(60, 'v'));
        result += saveFields("big", measureSaves(3));
    }
    std::printf("RESULT %s\n", result.c_str());
    engine::UserDefault::setWriteListener(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    std::fflush(stdout);
    std::_Exit(0);
}

// [SECTION] Child: start-up

// The launch of the real game (the splash first) on the software renderer, one frame. Prints
// the monotonic clock at the end of the first frame and the seconds of the splash's asset
// loading step (languages, aircraft catalogue, shared sheets), timed on its own afterwards.
int childStartup() {
    setUpProcess(kDefaultSeed);
    if (!launchWithSplash()) return 1;
    const std::int64_t firstFrame = monotonicNs();
    orv::AppScene* scene = orv::AppScene::getInstance();
    auto* splash =
        scene ? dynamic_cast<SplashScreen*>(scene->getLayerWithName(SplashScreen::LAYER_NAME))
              : nullptr;
    if (!splash) {
        std::fprintf(stderr, "bench_game: no splash screen after the first frame\n");
        return 1;
    }
    const Clock::time_point loadStart = Clock::now();
    splash->initializeGameAssets_2();
    const double loading = secondsSince(loadStart);
    std::printf("RESULT first_frame_ns=%lld loading_ms=%.2f rss_mb=%.1f\n",
                static_cast<long long>(firstFrame), loading * 1000.0, peakRssMb());
    std::fflush(stdout);
    std::_Exit(0);
}

// [SECTION] Parent: starts the children and sums up

// Runs this executable again with `args`; returns its RESULT line (empty on failure) and the
// monotonic clock just before the start.
std::string runChild(const std::vector<std::string>& args, std::int64_t* startedNs) {
    int out[2];
    if (pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> all = {"/proc/self/exe"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (startedNs) *startedNs = monotonicNs();
    const int spawned =
        posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buffer[4096];
    ssize_t n = 0;
    while (spawned == 0 && (n = read(out[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    if (spawned != 0) return {};
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    const std::size_t at = text.rfind("RESULT ");
    if (at == std::string::npos) return {};
    return text.substr(at + 7, text.find('\n', at) - at - 7);
}

// The number after "key=" in a RESULT line (NaN when missing).
double field(const std::string& line, const char* key) {
    const std::string k = std::string(" ") + key + "=";
    const std::size_t at = (" " + line).find(k);
    if (at == std::string::npos) return std::nan("");
    return std::atof(line.c_str() + at + k.size() - 1);
}

int parentMain(int frames, std::uint32_t seed, int startups, int saveBigKeys) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each figure shows as soon as it is known
    std::printf(
        "bench_game: level %d, difficulty %d, seed %u, dt 1/60 s, %d frames (steady state from "
        "frame %d), "
        "window %.0f x %.0f\n",
        kLevel, kDifficulty, seed, frames, kWarmUpFrames, kWindowWidth, kWindowHeight);
    std::vector<double> startupMs, loadingMs;
    for (int i = 0; i < startups; ++i) {
        std::int64_t started = 0;
        const std::string line = runChild({"--child-startup"}, &started);
        if (line.empty()) {
            std::fprintf(stderr, "bench_game: the start-up run failed\n");
            return 1;
        }
        startupMs.push_back((field(line, "first_frame_ns") - static_cast<double>(started)) / 1e6);
        loadingMs.push_back(field(line, "loading_ms"));
    }
    const Summary s = summarize(startupMs), l = summarize(loadingMs);
    std::printf(
        "startup: process start to first frame %.1f ms median (%.1f-%.1f over %d runs); splash "
        "asset "
        "loading %.1f ms median (%.1f-%.1f)\n",
        s.p50, *std::min_element(startupMs.begin(), startupMs.end()), s.max, startups, l.p50,
        *std::min_element(loadingMs.begin(), loadingMs.end()), l.max);

    std::string lines[2];
    const char* names[2] = {"null", "software"};
    for (int b = 0; b < 2; ++b) {
        lines[b] = runChild({"--child-run", names[b], "--frames", std::to_string(frames), "--seed",
                             std::to_string(seed)},
                            nullptr);
        if (lines[b].empty()) {
            std::fprintf(stderr, "bench_game: the %s run failed\n", names[b]);
            return 1;
        }
        const std::string& r = lines[b];
        std::printf(
            "%s: update mean %.1f us, p99 %.1f us, max %.1f us; render mean %.1f us, p99 %.1f us, "
            "max %.1f us; "
            "draw calls mean %.1f, p99 %.0f, max %.0f; allocs/frame mean %.2f, median %.0f, p99 "
            "%.0f, max %.0f, frames allocating %.1f %%; "
            "peak rss %.1f MB; %s s wall; pilot: games %.0f, landed %.0f, game overs %.0f, "
            "aircraft at the end %.0f\n",
            names[b], field(r, "update_mean"), field(r, "update_p99"), field(r, "update_max"),
            field(r, "render_mean"), field(r, "render_p99"), field(r, "render_max"),
            field(r, "draws_mean"), field(r, "draws_p99"), field(r, "draws_max"),
            field(r, "allocs_mean"), field(r, "allocs_p50"), field(r, "allocs_p99"),
            field(r, "allocs_max"), field(r, "allocs_share"), field(r, "rss_mb"),
            std::to_string(field(r, "wall_s")).substr(0, 5).c_str(), field(r, "games"),
            field(r, "landed"), field(r, "gameovers"), field(r, "aircraft"));
    }
    const std::string menus = runChild({"--child-menus", "--seed", std::to_string(seed)}, nullptr);
    if (menus.empty()) {
        std::fprintf(stderr, "bench_game: the menu run failed\n");
        return 1;
    }
    double menusOverdraw = 0.0;
    for (const char* page : kPages) {
        const std::string key = page;
        std::printf(
            "menu %s: overdraw mean %.2f, max %.2f; draw calls %.1f (of frames drawn); frames "
            "repeated %.0f %%; software: cpu/frame %.2f ms, wall/frame %.2f ms\n",
            page, field(menus, (key + "_overdraw").c_str()),
            field(menus, (key + "_overdraw_max").c_str()), field(menus, (key + "_draws").c_str()),
            field(menus, (key + "_repeated").c_str()), field(menus, (key + "_cpu_ms").c_str()),
            field(menus, (key + "_wall_ms").c_str()));
        menusOverdraw = std::max(menusOverdraw, field(menus, (key + "_overdraw").c_str()));
    }
    const std::string save = runChild({"--child-save", "--seed", std::to_string(seed),
                                       "--save-big-keys", std::to_string(saveBigKeys)},
                                      nullptr);
    if (save.empty()) {
        std::fprintf(stderr, "bench_game: the save run failed\n");
        return 1;
    }
    std::printf(
        "save in play: %.0f frames, %.0f writes; frames without a save p50 %.1f us, p99 %.1f us, "
        "max %.1f us; the %.0f frames with a game over's saves p50 %.1f us, max %.1f us\n",
        field(save, "frames"), field(save, "writes"), field(save, "frame_p50_us"),
        field(save, "frame_p99_us"), field(save, "frame_max_us"), field(save, "saving_frames"),
        field(save, "saving_p50_us"), field(save, "saving_max_us"));
    for (const char* which : {"played", "every", "big"}) {
        const std::string w = which;
        if (std::isnan(field(save, (w + "_keys").c_str()))) continue;
        std::printf(
            "save, store %s: %.0f keys, %.0f bytes; flush() on the game's thread p50 %.1f us, max "
            "%.1f us; in the file p50 %.2f ms, max %.2f ms\n",
            w == "played"  ? "after play"
            : w == "every" ? "with every level scored"
                           : "made big",
            field(save, (w + "_keys").c_str()), field(save, (w + "_bytes").c_str()),
            field(save, (w + "_flush_p50_us").c_str()), field(save, (w + "_flush_max_us").c_str()),
            field(save, (w + "_disk_p50_ms").c_str()), field(save, (w + "_disk_max_ms").c_str()));
    }
    const std::string& n = lines[0];
    const std::string& sw = lines[1];
    std::printf(
        "play: overdraw mean %.2f, max %.2f; software: cpu/frame %.2f ms, wall/frame %.2f "
        "ms\n",
        field(sw, "overdraw_mean"), field(sw, "overdraw_max"), field(sw, "cpu_ms"),
        field(sw, "wall_ms"));
    std::printf(
        "game: update p99 %.0f us, render p99 %.0f us, draw calls %.0f, allocs/frame %.1f, rss "
        "%.0f MB, startup %.0f ms, overdraw play %.2f menus %.2f, cpu/frame %.2f ms\n",
        std::max(field(n, "update_p99"), field(sw, "update_p99")), field(sw, "render_p99"),
        field(sw, "draws_p99"), std::max(field(n, "allocs_mean"), field(sw, "allocs_mean")),
        std::max(field(n, "rss_mb"), field(sw, "rss_mb")), s.p50, field(sw, "overdraw_mean"),
        menusOverdraw, field(sw, "cpu_ms"));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int frames = kDefaultFrames;
    std::uint32_t seed = kDefaultSeed;
    int startups = kDefaultStartups;
    int saveBigKeys = 0;
    std::string child;
    std::string backend;
    bool sites = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--frames" && hasValue) {
            frames = std::max(kWarmUpFrames + 1, std::atoi(argv[++i]));
        } else if (a == "--seed" && hasValue) {
            seed = static_cast<std::uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        } else if (a == "--startups" && hasValue) {
            startups = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--child-run" && hasValue) {
            child = "run";
            backend = argv[++i];
        } else if (a == "--alloc-sites") {
            sites = true;
        } else if (a == "--child-startup") {
            child = "startup";
        } else if (a == "--child-menus") {
            child = "menus";
        } else if (a == "--child-save") {
            child = "save";
        } else if (a == "--save-big-keys" && hasValue) {
            saveBigKeys = std::max(0, std::atoi(argv[++i]));
        } else {
            std::fprintf(
                stderr,
                "bench_game: unknown argument '%s' (usage: bench_game [--frames N] [--seed S] "
                "[--startups K] [--save-big-keys N] [--alloc-sites])\n",
                a.c_str());
            return 2;
        }
    }
    if (child == "startup") return childStartup();
    if (child == "menus") return childMenus(seed);
    if (child == "save") return childSave(seed, saveBigKeys);
    if (child == "run") return childRun(backend == "software", frames, seed, sites);
    if (sites) return childRun(false, frames, seed, true) == 0 ? 0 : 1;
    return parentMain(frames, seed, startups, saveBigKeys);
}
