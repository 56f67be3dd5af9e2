/*
 * Keeps a table of timed callbacks and runs through it in insertion order, handing every slot to
 * RunTaskIfDue with the same clock and the same done flag.
 */
#include "IdleScheduler.h"

namespace {

// The tick count is compared as a signed 32-bit value; sums wrap like the
// old 32-bit arithmetic instead of overflowing.
int32_t WrappingAdd(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

} // namespace

void RunTaskIfDue(const Platform::TickClock& clock, IdleTask& task, bool& passDone)
{
    const int32_t now = clock.Now();
    if (now < task.dueTime)
        return;
    bool done = true;
    task.tick(done);
    if (!done) {
        // The pass flag is only cleared here, never set, so one unfinished slot keeps the whole
        // pass unfinished.
        passDone = false;
        return;
    }
    // With interval 100 and due time 1000, a run at 1030 sets 1100; a run at 1250 also gives 1100,
    // already past, so 1250 is used.
    task.dueTime = WrappingAdd(task.dueTime, task.interval);
    if (task.dueTime < now)
        task.dueTime = now;
}

IdleScheduler::IdleScheduler(const Platform::TickClock& clock)
    : m_clock(clock)
{
}

void IdleScheduler::AddTask(int32_t interval, TickOperation tick)
{
    m_tasks.push_back(IdleTask {.interval = interval, .tick = std::move(tick)});
}

void IdleScheduler::AddTasks(const std::vector<IdleTask>& tasks)
{
    for (const IdleTask& task : tasks)
        AddTask(task.interval, task.tick);
}

void IdleScheduler::RunIdleTasks(bool& done)
{
    for (auto& task : m_tasks)
        RunTaskIfDue(m_clock, task, done);
}
