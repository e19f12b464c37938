// Per-frame updates and timers, keyed by target (usually a node).
//
// Safe against changes from inside callbacks: scheduling, unscheduling, pausing and resuming
// (any target, including the one being called) while the scheduler runs take effect without
// invalidating the walk; an entry unscheduled during the walk is never called afterwards.
#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

inline constexpr unsigned int kRepeatForever = 0xFFFFFFFEu;
/// Update priority of the engine's own per-frame work (the action manager): before all others.
inline constexpr int kPrioritySystem = INT_MIN;

class Scheduler {
public:
    using Callback = std::function<void(float)>;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Runs one frame: the functions of performInNextFrame, then updates by priority (lower
    /// first, then order of scheduling), then timers in order of scheduling. `dt` in seconds,
    /// multiplied by the time scale. Entries added during the frame run from the next frame.
    void update(float dt);

    /// Calls `callback(dt)` every frame for `target`, at `priority`. A target has at most one
    /// update; scheduling again changes its callback and priority.
    void scheduleUpdate(void* target, int priority, bool paused, Callback callback);
    void unscheduleUpdate(void* target);

    /// A timer: `callback(elapsed)` every `interval` seconds (0 = every frame), `repeat` + 1
    /// times in all (kRepeatForever: forever), the first after `delay` seconds. Re-scheduling an
    /// existing (target, key) updates callback, interval, repeat and delay (and restarts it).
    /// A frame longer than the interval fires the timer as many times as intervals passed.
    /// `paused` pauses the target (as pauseTarget) when it is true; false leaves it as it is.
    void schedule(Callback callback, void* target, float interval, unsigned int repeat, float delay,
                  bool paused, const std::string& key);
    void unschedule(const std::string& key, void* target);
    void unscheduleAllForTarget(void* target);
    void unscheduleAll();
    bool isScheduled(const std::string& key, void* target) const;

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(void* target) const;

    /// Factor on dt for every update and timer (1 = real time).
    void setTimeScale(float scale) { timeScale_ = scale; }

    /// Runs `fn` on the main thread at the start of the next update.
    void performInNextFrame(std::function<void()> fn);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    float timeScale_ = 1.0f;
};

}  // namespace engine
