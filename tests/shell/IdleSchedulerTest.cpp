#include "shell/IdleScheduler.h"
#include "FakeTickClock.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

constexpr int32_t kStart = 1'000'000;

// A scheduler over a fake clock whose ticks write down when they ran.
struct Fixture {
    FakeTickClock clock {kStart};
    IdleScheduler scheduler {clock};
    std::vector<std::vector<int32_t>> runs;

    size_t Add(int32_t interval, std::function<void(bool&)> extra = {})
    {
        const size_t slot = runs.size();
        runs.emplace_back();
        scheduler.AddTask(interval, [this, slot, extra](bool& done) {
            runs[slot].push_back(clock.Now());
            if (extra)
                extra(done);
        });
        return slot;
    }

    bool Pass()
    {
        bool done = true;
        scheduler.RunIdleTasks(done);
        return done;
    }

    // Passes every `step` ms up to `until`, as the 55 ms timer gives them.
    void PassEvery(int32_t step, int32_t until)
    {
        while (clock.Now() + step <= until) {
            clock.Advance(step);
            Pass();
        }
    }
};

TEST(IdleScheduler, EverySlotRunsInEachOfTheFirstTwoPasses)
{
    Fixture f;
    for (int32_t interval : {700, 100, 100, 500, 700, 0, 50, 50, 50, 0, 0})
        f.Add(interval);
    f.Pass();
    f.clock.Advance(1);
    f.Pass();
    for (const auto& slotRuns : f.runs)
        EXPECT_EQ(slotRuns.size(), 2u);
}

TEST(IdleScheduler, OnTimeRunsDoNotDrift)
{
    Fixture f;
    const size_t blink = f.Add(700);
    f.Pass(); // late first run: the grid starts here
    f.PassEvery(55, kStart + 3000);
    // Due at start, start+700, +1400, ...: each run is the first 55 ms pass
    // at or after its step, and the steps stay on the grid.
    const std::vector<int32_t> expected
        = {kStart, kStart + 55 * 1, kStart + 55 * 13, kStart + 55 * 26, kStart + 55 * 39, kStart + 55 * 51};
    ASSERT_EQ(f.runs[blink].size(), expected.size());
    EXPECT_EQ(f.runs[blink], expected);
    EXPECT_EQ(f.scheduler.Task(blink).dueTime, kStart + 5 * 700);
}

TEST(IdleScheduler, AfterALongBlockASlotRunsTwiceThenSettles)
{
    Fixture f;
    const size_t slot = f.Add(100);
    f.Pass();
    f.clock.Advance(10);
    f.Pass();              // on time: next due at kStart + 100
    f.clock.Advance(5000); // the loop was blocked
    f.Pass();
    f.clock.Advance(1);
    f.Pass();
    f.clock.Advance(1);
    f.Pass();
    f.clock.Advance(98);
    f.Pass();
    const int32_t blockedAt = kStart + 5010;
    const std::vector<int32_t> expected = {kStart, kStart + 10, blockedAt, blockedAt + 1, blockedAt + 100};
    EXPECT_EQ(f.runs[slot], expected);
}

TEST(IdleScheduler, IntervalZeroRunsInEveryPass)
{
    Fixture f;
    const size_t slot = f.Add(0);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(f.Pass());
    }
    EXPECT_EQ(f.runs[slot].size(), 5u);
}

TEST(IdleScheduler, ATickThatClearsItsFlagRunsBackToBackWhileOthersKeepTheirIntervals)
{
    Fixture f;
    int busySteps = 3;
    const size_t slow = f.Add(100);
    const size_t busy = f.Add(500, [&](bool& done) {
        if (busySteps-- > 0)
            done = false;
    });
    EXPECT_FALSE(f.Pass());
    const int32_t busyDue = f.scheduler.Task(busy).dueTime;
    f.clock.Advance(1);
    EXPECT_FALSE(f.Pass());
    f.clock.Advance(1);
    EXPECT_FALSE(f.Pass());
    EXPECT_EQ(f.scheduler.Task(busy).dueTime, busyDue) << "a cleared flag leaves the due time alone";
    f.clock.Advance(1);
    EXPECT_TRUE(f.Pass()) << "the busy tick has finished its work";
    EXPECT_EQ(f.runs[busy].size(), 4u);
    // From the call that left the flag set, the busy slot's interval applies.
    EXPECT_EQ(f.scheduler.Task(busy).dueTime, kStart + 3);
    // The slow slot ran at its first two passes only, then waited its 100 ms.
    EXPECT_EQ(f.runs[slow], (std::vector<int32_t> {kStart, kStart + 1}));
    f.clock.Set(kStart + 101);
    f.Pass();
    EXPECT_EQ(f.runs[slow].size(), 3u);
}

TEST(IdleScheduler, SlotsOfOneScreenKeepIndependentDueTimes)
{
    Fixture f;
    const size_t a = f.Add(50);
    const size_t b = f.Add(50, [](bool& done) { done = false; });
    f.Pass();
    f.clock.Advance(20);
    f.Pass();
    f.clock.Advance(20);
    f.Pass();
    EXPECT_EQ(f.runs[a].size(), 2u);
    EXPECT_EQ(f.runs[b].size(), 3u);
    EXPECT_EQ(f.scheduler.Task(a).dueTime, kStart + 50);
    EXPECT_EQ(f.scheduler.Task(b).dueTime, 0);
}

TEST(IdleScheduler, TicksRunInTableOrderAndSeeEachOther)
{
    Fixture f;
    std::vector<int> order;
    f.Add(0, [&](bool&) { order.push_back(1); });
    f.Add(0, [&](bool&) { order.push_back(2); });
    f.Add(0, [&](bool&) { order.push_back(3); });
    f.Pass();
    EXPECT_EQ(order, (std::vector<int> {1, 2, 3}));
}

TEST(IdleScheduler, AnErrorSkipsTheRestOfThePassAndLeavesTheSlotDue)
{
    Fixture f;
    bool fail = true;
    const size_t failing = f.Add(100, [&](bool&) {
        if (fail)
            throw std::runtime_error("tick failed");
    });
    const size_t after = f.Add(100);
    bool done = true;
    EXPECT_THROW(f.scheduler.RunIdleTasks(done), std::runtime_error);
    EXPECT_EQ(f.scheduler.Task(failing).dueTime, 0);
    EXPECT_TRUE(f.runs[after].empty());
    fail = false;
    f.clock.Advance(1);
    f.Pass();
    EXPECT_EQ(f.runs[failing].size(), 2u);
    EXPECT_EQ(f.runs[after].size(), 1u);
}

TEST(IdleScheduler, ReentryFromATickSeesTheSlotStillDue)
{
    // A tick that opens a modal screen is called again from the nested
    // loop's passes, because its due time moves only after it returns.
    Fixture f;
    int depth = 0;
    int maxDepth = 0;
    const size_t slot = f.Add(0, [&](bool&) {
        ++depth;
        maxDepth = std::max(maxDepth, depth);
        if (depth == 1)
            f.Pass();
        --depth;
    });
    f.Pass();
    EXPECT_EQ(maxDepth, 2);
    EXPECT_EQ(f.runs[slot].size(), 2u);
}

TEST(IdleScheduler, AClockNearTheSignedLimitStillMovesOn)
{
    Fixture f;
    f.clock.Set(INT32_MAX - 50);
    const size_t slot = f.Add(100);
    f.Pass();
    f.clock.Advance(10);
    f.Pass();
    // The next due time would pass the limit; it wraps, lies "before" now,
    // and is set to now: the slot keeps running instead of stalling.
    EXPECT_EQ(f.scheduler.Task(slot).dueTime, INT32_MAX - 40);
    f.clock.Advance(1);
    f.Pass();
    EXPECT_EQ(f.runs[slot].size(), 3u);
}

// A screen with a tick that counts its calls and asks to be called again.
struct CountingScreen {
    void Tick(bool& done)
    {
        ++ticks;
        done = false;
    }
    int ticks = 0;
};

TEST(IdleScheduler, AScreensTickWaitsHarmlesslyUntilTheScreenIsMadeAndAfterItIsGone)
{
    FakeTickClock clock {kStart};
    IdleScheduler scheduler {clock};
    std::unique_ptr<CountingScreen> screen;
    scheduler.AddTasks({{.interval = 0, .tick = TickOf(&CountingScreen::Tick, screen)}});
    bool done = true;
    scheduler.RunIdleTasks(done);
    EXPECT_TRUE(done) << "no screen, no step";

    screen = std::make_unique<CountingScreen>();
    scheduler.RunIdleTasks(done);
    EXPECT_EQ(screen->ticks, 1) << "a table written before the screen reaches it once it exists";
    EXPECT_FALSE(done);

    screen.reset();
    done = true;
    scheduler.RunIdleTasks(done);
    EXPECT_TRUE(done);
}

TEST(IdleScheduler, AddedTasksKeepTheirOrderAndIntervals)
{
    FakeTickClock clock {kStart};
    IdleScheduler scheduler {clock};
    std::vector<int> order;
    scheduler.AddTask(700, [&](bool&) { order.push_back(0); });
    scheduler.AddTasks({{.interval = 0, .tick = [&](bool&) { order.push_back(1); }},
        {.interval = 50, .tick = [&](bool&) { order.push_back(2); }}});
    ASSERT_EQ(scheduler.TaskCount(), 3u);
    EXPECT_EQ(scheduler.Task(1).interval, 0);
    EXPECT_EQ(scheduler.Task(2).interval, 50);
    bool done = true;
    scheduler.RunIdleTasks(done);
    EXPECT_EQ(order, (std::vector<int> {0, 1, 2})) << "appended after the slots already there";
}

} // namespace
