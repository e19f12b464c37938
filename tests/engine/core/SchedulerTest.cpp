// Scheduler: priorities, timers with delay and repeat, pausing, and every kind of change made
// from inside a callback while the scheduler walks its lists.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scheduler.h"

using engine::kRepeatForever;
using engine::Scheduler;
using Log = std::vector<std::string>;

namespace {
// Distinct target addresses.
int targets[8];
// The scheduler tells targets apart by address and the values are never read. Index order is also
// address order, which the test with many paused targets uses.
void* target(int i) {
    return &targets[i];
}
}  // namespace

TEST(SchedulerTest, UpdatesRunByPriorityThenOrderOfScheduling) {
    Scheduler s;
    Log log;
    // The name is captured by value because the parameter is gone by the time the callback runs;
    // the log is shared by reference.
    auto rec = [&](const char* name) { return [&log, name](float) { log.push_back(name); }; };
    s.scheduleUpdate(target(0), 5, false, rec("p5"));
    s.scheduleUpdate(target(1), 0, false, rec("p0a"));
    s.scheduleUpdate(target(2), -1, false, rec("p-1"));
    s.scheduleUpdate(target(3), 0, false, rec("p0b"));
    // Scheduled last, yet it runs first: lower numbers go first, and order of scheduling decides
    // only between equals such as p0a and p0b.
    s.scheduleUpdate(target(4), engine::kPrioritySystem, false, rec("system"));
    s.update(0.016f);
    EXPECT_EQ(log, (Log{"system", "p-1", "p0a", "p0b", "p5"}));
    // Scheduling again changes priority and callback; a target has one update.
    log.clear();
    // The entry moves from priority 5 to -10 and its old callback is dropped, so p5 no longer
    // appears.
    s.scheduleUpdate(target(0), -10, false, rec("moved"));
    s.update(0.016f);
    EXPECT_EQ(log, (Log{"system", "moved", "p-1", "p0a", "p0b"}));
}

TEST(SchedulerTest, TimersHonourDelayIntervalAndRepeat) {
    struct Case {
        const char* name;
        float interval;
        // Counts the firings after the first one, so 2 means three in all and 0 means a single
        // shot.
        unsigned int repeat;
        float delay;
        float dt;
        int frames;
        std::vector<int> firingFrames;  // 1-based frames in which the timer fires
    };
    // In the third row the delay of 1.0 is reached in frame 4 (4 * 0.25), and the interval of 0.5
    // then takes two frames each: 6 and 8. In the last row a frame of 0.35 covers 0.1, 0.2 and
    // 0.3, so the timer fires three times. Quarter steps are exact in binary, so the sums meet
    // their limits without rounding.
    const Case cases[] = {
        {"every frame", 0.0f, kRepeatForever, 0.0f, 0.25f, 3, {1, 2, 3}},
        {"interval", 0.5f, kRepeatForever, 0.0f, 0.25f, 6, {2, 4, 6}},
        {"delay then interval, three times", 0.5f, 2, 1.0f, 0.25f, 16, {4, 6, 8}},
        {"one shot after a delay", 0.0f, 0, 0.75f, 0.25f, 8, {3}},
        {"one shot without delay", 0.0f, 0, 0.0f, 0.25f, 4, {1}},
        {"a long frame fires every interval it covers",
         0.1f,
         kRepeatForever,
         0.0f,
         0.35f,
         1,
         {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scheduler s;
        std::vector<int> fired;
        int frame = 0;
        s.schedule([&](float) { fired.push_back(frame); }, target(0), c.interval, c.repeat, c.delay,
                   false, "t");
        // The loop drives the variable the callback captured, which is how each firing records its
        // own frame.
        for (frame = 1; frame <= c.frames; ++frame) s.update(c.dt);
        EXPECT_EQ(fired, c.firingFrames);
    }
}

TEST(SchedulerTest, ChangesFromInsideCallbacksTakeEffectSafely) {
    Scheduler s;
    Log log;
    // A: unschedules itself, unschedules D's update, pauses E, schedules F and re-schedules its
    // own timer key with a new callback.
    s.scheduleUpdate(target(0), 0, false, [&](float) {
        log.push_back("A");
        s.unscheduleUpdate(target(0));
        s.unscheduleUpdate(target(3));
        s.pauseTarget(target(4));
        // At priority -5 this would run ahead of A, but an update added during a walk starts with
        // the next one.
        s.scheduleUpdate(target(5), -5, false, [&](float) { log.push_back("F"); });
    });
    s.scheduleUpdate(target(3), 1, false, [&](float) { log.push_back("D"); });
    s.scheduleUpdate(target(4), 2, false, [&](float) { log.push_back("E"); });
    s.schedule(
        [&](float) {
            log.push_back("timer1");
            // Replaces the very timer whose callback is running. The old callback must stay intact
            // until it returns, and the new one first fires in the next update.
            s.schedule([&](float) { log.push_back("timer2"); }, target(6), 0.0f, kRepeatForever,
                       0.0f, false, "k");
        },
        target(6), 0.0f, kRepeatForever, 0.0f, false, "k");
    s.schedule(
        [&](float) {
            log.push_back("selfstop");
            s.unscheduleAllForTarget(target(7));
        },
        target(7), 0.0f, kRepeatForever, 0.0f, false, "x");

    s.update(0.1f);
    // D was unscheduled and E paused before their turn came. Timers run after the updates.
    EXPECT_EQ(log, (Log{"A", "timer1", "selfstop"}));
    log.clear();
    s.update(0.1f);
    EXPECT_EQ(log, (Log{"F", "timer2"}));
    s.resumeTarget(target(4));
    log.clear();
    s.update(0.1f);
    EXPECT_EQ(log, (Log{"F", "E", "timer2"}));
    EXPECT_TRUE(s.isScheduled("k", target(6)));
    EXPECT_FALSE(s.isScheduled("x", target(7)));
}

TEST(SchedulerTest, PausedTargetsKeepTheirTimersAndOneShotsEndUnscheduled) {
    Scheduler s;
    int ticks = 0;
    // The true schedules the timer already paused.
    s.schedule([&](float) { ++ticks; }, target(0), 0.5f, kRepeatForever, 0.0f, true, "tick");
    EXPECT_TRUE(s.isTargetPaused(target(0)));
    for (int i = 0; i < 4; ++i) s.update(0.5f);
    EXPECT_EQ(ticks, 0);
    s.resumeTarget(target(0));
    for (int i = 0; i < 4; ++i) s.update(0.5f);
    // One tick for each update since resuming: the 2 seconds spent paused are not made up for.
    EXPECT_EQ(ticks, 4);

    // Starts as true so that the test also fails if the callback never runs.
    bool insideSawItScheduled = true;
    s.schedule([&](float) { insideSawItScheduled = s.isScheduled("once", target(1)); }, target(1),
               0.0f, 0, 0.2f, false, "once");
    s.update(0.3f);
    // The last firing unschedules the timer before calling back, so a callback may reuse its own
    // key.
    EXPECT_FALSE(insideSawItScheduled);
    EXPECT_FALSE(s.isScheduled("once", target(1)));
}

// Paused targets and entry counts are kept sorted by address: pausing, resuming and
// unscheduling in any order must touch only the target named.
TEST(SchedulerTest, ManyTargetsPausedAndResumedInAnyOrder) {
    Scheduler s;
    std::string ran;
    // The priority equals the index, so ran lists the digits of the running targets in ascending
    // order.
    for (int i = 0; i < 8; ++i) {
        s.scheduleUpdate(target(i), i, false,
                         [&ran, i](float) { ran += static_cast<char>('0' + i); });
        s.schedule([](float) {}, target(i), 1.0f, kRepeatForever, 0.0f, false, "t");
    }
    // Pausing 0, 2, 3, 5 and 7 leaves 1, 4 and 6 running.
    for (int i : {5, 0, 7, 2, 5, 3}) s.pauseTarget(target(i));  // 5 twice: still one record
    s.update(0.1f);
    EXPECT_EQ(ran, "146");
    // A single resume undoes both pauses of 5, since pauses are not counted.
    s.resumeTarget(target(5));
    s.resumeTarget(target(6));            // never paused
    s.unscheduleAllForTarget(target(3));  // also forgets the pause
    ran.clear();
    s.update(0.1f);
    EXPECT_EQ(ran, "1456");
    for (int i = 0; i < 8; ++i) {
        // 3 is no longer paused because unscheduling everything cleared its record, and its timer
        // went with it.
        EXPECT_EQ(s.isTargetPaused(target(i)), i == 0 || i == 2 || i == 7) << i;
        EXPECT_EQ(s.isScheduled("t", target(i)), i != 3) << i;
    }
    // A target's update and its timers are separate entries; removing one must leave the other.
    s.unscheduleUpdate(target(4));  // its timer stays
    EXPECT_TRUE(s.isScheduled("t", target(4)));
    s.unschedule("t", target(4));
    EXPECT_FALSE(s.isScheduled("t", target(4)));
    ran.clear();
    s.update(0.1f);
    EXPECT_EQ(ran, "156");
}

TEST(SchedulerTest, TimeScaleAndNextFrameFunctions) {
    Scheduler s;
    float seen = 0.0f;
    s.scheduleUpdate(target(0), 0, false, [&](float dt) { seen = dt; });
    s.setTimeScale(2.0f);
    Log log;
    s.performInNextFrame([&] {
        log.push_back("next");
        // Queued while the current batch runs, so it waits for the following update instead of
        // joining this one.
        s.performInNextFrame([&] { log.push_back("after"); });
    });
    s.update(0.25f);
    // The scale applies to the step handed to callbacks: 0.25 * 2 = 0.5.
    EXPECT_FLOAT_EQ(seen, 0.5f);
    EXPECT_EQ(log, (Log{"next"}));
    s.update(0.25f);
    EXPECT_EQ(log, (Log{"next", "after"}));
}

TEST(SchedulerTest, FreeingAFinishedCallbackMayUnscheduleOthers) {
    // What a finished callback captured is freed in the clean-up; here that unschedules
    // another target from the freeing itself (as a node's destructor does).
    Scheduler s;
    struct Unscheduler {
        explicit Unscheduler(Scheduler* s) : scheduler(s) {}
        ~Unscheduler() { scheduler->unscheduleAllForTarget(target(1)); }
        Scheduler* scheduler;
    };
    auto guard = std::make_shared<Unscheduler>(&s);
    s.schedule([guard](float) {}, target(0), 0.0f, 0, 0.0f, false, "once");
    // Leaves the copy inside the scheduled callback as the last owner, so the destructor runs
    // exactly when the scheduler frees that callback.
    guard.reset();
    int other = 0;
    s.schedule([&](float) { ++other; }, target(1), 0.0f, kRepeatForever, 0.0f, false, "b");
    s.update(0.1f);
    // The second timer still fires in this update, because finished callbacks are freed only after
    // the timers have run; the destructor then removes it.
    EXPECT_EQ(other, 1);
    EXPECT_FALSE(s.isScheduled("b", target(1)));
    s.update(0.1f);
    EXPECT_EQ(other, 1);
}
