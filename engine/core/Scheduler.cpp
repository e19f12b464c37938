// Scheduler: per-frame updates by priority and timers, keyed by target.
//
// [SECTION] Entries    the update and timer records, shared callbacks
// [SECTION] Frame      update(): next-frame functions, updates, timers, clean-up
// [SECTION] Updates    scheduleUpdate / unscheduleUpdate
// [SECTION] Timers     schedule / unschedule / isScheduled
// [SECTION] Pausing    pauseTarget / resumeTarget
//
// Why it is safe against changes from inside callbacks: during update() the live lists are only
// read. New entries go to pending lists that are merged after the walk; removed entries are
// marked dead (never called again) and erased after the walk. Callbacks are held by shared
// pointer and the walk calls a copy of that pointer, so re-scheduling a key from inside its own
// callback never destroys the function that is running.
//
// Nodes pause on leaving the scene and schedule on entering it, so the per-target records
// (paused targets, entry counts) are sorted vectors rather than hash containers, which would
// allocate one node per target; the lists a frame works through keep their storage.
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <utility>

namespace engine {

// [SECTION] Entries

namespace {

using SharedCallback = std::shared_ptr<Scheduler::Callback>;

struct UpdateEntry {
    void* target = nullptr;
    int priority = 0;
    SharedCallback callback;
    bool dead = false;
};

struct TimerEntry {
    void* target = nullptr;
    std::string key;
    SharedCallback callback;
    float interval = 0.0f;
    unsigned int repeat = 0;  // firings after the first; kRepeatForever: no end
    float delay = 0.0f;
    bool useDelay = false;
    double elapsed = 0.0;
    unsigned int fired = 0;
    bool dead = false;
};

}  // namespace

struct Scheduler::Impl {
    std::vector<UpdateEntry> updates;  // sorted by priority, then order of scheduling
    std::vector<UpdateEntry> pendingUpdates;
    std::vector<TimerEntry> timers;  // order of scheduling
    std::vector<TimerEntry> pendingTimers;
    std::vector<void*> pausedTargets;               // sorted, no duplicates
    std::vector<std::pair<void*, int>> entryCount;  // sorted by target: live entries per target
    std::vector<std::function<void()>> nextFrame;
    // Emptied lists with storage for the next use; a nested use (a callback scheduling for
    // the next frame, a freed callback that settles again) finds them taken and uses its own.
    std::vector<std::function<void()>> spareFunctions;
    std::vector<SharedCallback> spareCallbacks;
    bool walking = false;
    bool settling = false;
    bool anyDead = false;

    bool isPaused(void* target) const {
        return !pausedTargets.empty() &&
               std::binary_search(pausedTargets.begin(), pausedTargets.end(), target);
    }
    void pause(void* target) {
        auto it = std::lower_bound(pausedTargets.begin(), pausedTargets.end(), target);
        if (it == pausedTargets.end() || *it != target) pausedTargets.insert(it, target);
    }
    void resume(void* target) {
        auto it = std::lower_bound(pausedTargets.begin(), pausedTargets.end(), target);
        if (it != pausedTargets.end() && *it == target) pausedTargets.erase(it);
    }
    /// Where `target` is or would go in `counts` (entryCount, const or not).
    template <class Counts>
    static auto countOf(Counts& counts, void* target) {
        return std::lower_bound(
            counts.begin(), counts.end(), target,
            [](const std::pair<void*, int>& e, void* t) { return e.first < t; });
    }
    bool hasEntries(void* target) const {
        auto it = countOf(entryCount, target);
        return it != entryCount.end() && it->first == target && it->second > 0;
    }
    void countUp(void* target) {
        auto it = countOf(entryCount, target);
        if (it != entryCount.end() && it->first == target)
            ++it->second;
        else
            entryCount.insert(it, {target, 1});
    }
    void countDown(void* target) {
        auto it = countOf(entryCount, target);
        if (it != entryCount.end() && it->first == target && --it->second <= 0)
            entryCount.erase(it);
    }

    void insertUpdateSorted(UpdateEntry entry) {
        auto pos = std::upper_bound(updates.begin(), updates.end(), entry.priority,
                                    [](int p, const UpdateEntry& e) { return p < e.priority; });
        updates.insert(pos, std::move(entry));
    }

    UpdateEntry* findUpdate(void* target) {
        for (auto& e : updates)
            if (!e.dead && e.target == target) return &e;
        for (auto& e : pendingUpdates)
            if (!e.dead && e.target == target) return &e;
        return nullptr;
    }
    TimerEntry* findTimer(void* target, const std::string& key) {
        for (auto& e : timers)
            if (!e.dead && e.target == target && e.key == key) return &e;
        for (auto& e : pendingTimers)
            if (!e.dead && e.target == target && e.key == key) return &e;
        return nullptr;
    }
    void kill(UpdateEntry& e) {
        e.dead = true;
        anyDead = true;
        countDown(e.target);
    }
    void kill(TimerEntry& e) {
        e.dead = true;
        anyDead = true;
        countDown(e.target);
    }

    /// Erases dead entries and merges the pending ones; only outside the walk. The dead
    /// callbacks are freed last: what they capture may, when freed, call back into the
    /// scheduler (a node's destructor unschedules it), which then finds consistent lists.
    void settle() {
        if (settling) return;
        settling = true;
        std::vector<SharedCallback> deadCallbacks;
        deadCallbacks.swap(spareCallbacks);
        if (anyDead) {
            auto bury = [&deadCallbacks](auto& list) {
                for (auto& e : list)
                    if (e.dead) deadCallbacks.push_back(std::move(e.callback));
                std::erase_if(list, [](const auto& e) { return e.dead; });
            };
            bury(updates);
            bury(timers);
            bury(pendingUpdates);
            bury(pendingTimers);
            anyDead = false;
        }
        for (auto& e : pendingUpdates) insertUpdateSorted(std::move(e));
        pendingUpdates.clear();
        for (auto& e : pendingTimers) timers.push_back(std::move(e));
        pendingTimers.clear();
        settling = false;
        deadCallbacks.clear();
        if (spareCallbacks.capacity() < deadCallbacks.capacity())
            spareCallbacks.swap(deadCallbacks);
    }
};

Scheduler::Scheduler() : impl_(std::make_unique<Impl>()) {}
Scheduler::~Scheduler() = default;

// [SECTION] Frame

void Scheduler::update(float rawDt) {
    Impl& m = *impl_;
    const float dt = rawDt * timeScale_;
    m.walking = true;

    if (!m.nextFrame.empty()) {
        std::vector<std::function<void()>> functions;
        functions.swap(m.spareFunctions);
        functions.swap(m.nextFrame);  // the ones asked for during these calls wait a frame
        for (auto& fn : functions) fn();
        functions.clear();
        if (m.spareFunctions.capacity() < functions.capacity()) m.spareFunctions.swap(functions);
    }

    // Updates: index walk over the live list, which only grows at its pending side.
    for (size_t i = 0; i < m.updates.size(); ++i) {
        UpdateEntry& e = m.updates[i];
        if (e.dead || m.isPaused(e.target)) continue;
        SharedCallback callback = e.callback;  // keeps the function alive through the call
        (*callback)(dt);
    }

    // Timers.
    for (size_t i = 0; i < m.timers.size(); ++i) {
        if (m.timers[i].dead || m.isPaused(m.timers[i].target)) continue;
        m.timers[i].elapsed += dt;
        // Fire as often as the time allows; the entry is re-read after every call because a
        // callback may unschedule or re-schedule it.
        for (;;) {
            TimerEntry& e = m.timers[i];
            if (e.dead || m.isPaused(e.target)) break;
            float due = e.useDelay ? e.delay : e.interval;
            if (e.elapsed < static_cast<double>(due)) break;
            float passed =
                (e.interval <= 0.0f && !e.useDelay) ? static_cast<float>(e.elapsed) : due;
            e.elapsed = (e.interval <= 0.0f && !e.useDelay) ? 0.0 : e.elapsed - due;
            e.useDelay = false;
            ++e.fired;
            bool last = e.repeat != kRepeatForever && e.fired > e.repeat;
            if (last) m.kill(e);
            SharedCallback callback = e.callback;
            unsigned int firedBefore = e.fired;
            (*callback)(passed);
            TimerEntry& after = m.timers[i];
            // An every-frame timer fires once per frame; a re-scheduled entry restarts.
            if (last || after.dead || after.interval <= 0.0f || after.fired != firedBefore) break;
        }
    }

    m.walking = false;
    m.settle();
}

// [SECTION] Updates

void Scheduler::scheduleUpdate(void* target, int priority, bool paused, Callback callback) {
    Impl& m = *impl_;
    if (paused) m.pause(target);
    auto shared = std::make_shared<Callback>(std::move(callback));
    if (UpdateEntry* existing = m.findUpdate(target)) {
        if (existing->priority == priority) {
            existing->callback = std::move(shared);
            return;
        }
        m.kill(*existing);
    }
    UpdateEntry entry{target, priority, std::move(shared), false};
    m.countUp(target);
    if (m.walking) {
        m.pendingUpdates.push_back(std::move(entry));
    } else {
        m.settle();
        m.insertUpdateSorted(std::move(entry));
    }
}

void Scheduler::unscheduleUpdate(void* target) {
    Impl& m = *impl_;
    if (!m.hasEntries(target)) return;
    if (UpdateEntry* e = m.findUpdate(target)) m.kill(*e);
    if (!m.walking) m.settle();
}

// [SECTION] Timers

void Scheduler::schedule(Callback callback, void* target, float interval, unsigned int repeat,
                         float delay, bool paused, const std::string& key) {
    Impl& m = *impl_;
    if (paused) m.pause(target);
    auto shared = std::make_shared<Callback>(std::move(callback));
    interval = std::max(interval, 0.0f);
    delay = std::max(delay, 0.0f);
    if (TimerEntry* e = m.findTimer(target, key)) {
        e->callback = std::move(shared);
        e->interval = interval;
        e->repeat = repeat;
        e->delay = delay;
        e->useDelay = delay > 0.0f;
        e->elapsed = 0.0;
        e->fired = 0;
        return;
    }
    TimerEntry entry;
    entry.target = target;
    entry.key = key;
    entry.callback = std::move(shared);
    entry.interval = interval;
    entry.repeat = repeat;
    entry.delay = delay;
    entry.useDelay = delay > 0.0f;
    m.countUp(target);
    if (m.walking) {
        m.pendingTimers.push_back(std::move(entry));
    } else {
        m.settle();
        m.timers.push_back(std::move(entry));
    }
}

void Scheduler::unschedule(const std::string& key, void* target) {
    Impl& m = *impl_;
    if (!m.hasEntries(target)) return;
    if (TimerEntry* e = m.findTimer(target, key)) m.kill(*e);
    if (!m.walking) m.settle();
}

void Scheduler::unscheduleAllForTarget(void* target) {
    Impl& m = *impl_;
    m.resume(target);
    if (!m.hasEntries(target)) return;
    for (auto* list : {&m.updates, &m.pendingUpdates})
        for (auto& e : *list)
            if (!e.dead && e.target == target) m.kill(e);
    for (auto* list : {&m.timers, &m.pendingTimers})
        for (auto& e : *list)
            if (!e.dead && e.target == target) m.kill(e);
    if (!m.walking) m.settle();
}

void Scheduler::unscheduleAll() {
    Impl& m = *impl_;
    for (auto* list : {&m.updates, &m.pendingUpdates})
        for (auto& e : *list)
            if (!e.dead) m.kill(e);
    for (auto* list : {&m.timers, &m.pendingTimers})
        for (auto& e : *list)
            if (!e.dead) m.kill(e);
    m.pausedTargets.clear();
    m.entryCount.clear();
    if (!m.walking) m.settle();
}

bool Scheduler::isScheduled(const std::string& key, void* target) const {
    return impl_->hasEntries(target) && impl_->findTimer(target, key) != nullptr;
}

// [SECTION] Pausing

void Scheduler::pauseTarget(void* target) {
    impl_->pause(target);
}

void Scheduler::resumeTarget(void* target) {
    impl_->resume(target);
}

bool Scheduler::isTargetPaused(void* target) const {
    return impl_->isPaused(target);
}

void Scheduler::performInNextFrame(std::function<void()> fn) {
    impl_->nextFrame.push_back(std::move(fn));
}

}  // namespace engine
