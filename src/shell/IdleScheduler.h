#pragma once

#include "platform/app/TickCount.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The table of timed tick operations that drives every animation of the
// program from the idle passes of the event loop.
//
// A tick gets a done flag set to true. It leaves it true when it has done
// its step for this interval, or clears it to be called again at the very
// next pass. A slot whose time has come runs once per pass, however late it
// is; on-time runs keep the slot on its grid (no drift), late runs restart
// the grid at the time of the run.
using TickOperation = std::function<void(bool& done)>;

struct IdleTask {
    int32_t interval = 0; // ms; 0 runs the slot at every pass
    TickOperation tick;
    int32_t dueTime = 0; // tick count from which the slot is due
};

// The tick of a screen held by `screen`, which may be empty: the table is
// written before the later screens exist, and their ticks wait harmlessly.
template <typename Form> TickOperation TickOf(void (Form::*tick)(bool&), const std::unique_ptr<Form>& screen)
{
    return [tick, &screen](bool& done) {
        if (screen != nullptr)
            (*screen.*tick)(done);
    };
}

// One slot of one pass.
void RunTaskIfDue(const Platform::TickClock& clock, IdleTask& task, bool& passDone);

class IdleScheduler {
public:
    explicit IdleScheduler(const Platform::TickClock& clock = Platform::SystemTickClock());

    // Slots run in the order they were added.
    void AddTask(int32_t interval, TickOperation tick);
    void AddTasks(const std::vector<IdleTask>& tasks);
    // One idle pass over every slot. An error of a tick passes out, leaving
    // that slot's due time and the slots after it untouched.
    void RunIdleTasks(bool& done);

    const IdleTask& Task(size_t slot) const { return m_tasks.at(slot); }
    size_t TaskCount() const { return m_tasks.size(); }

private:
    const Platform::TickClock& m_clock;
    std::vector<IdleTask> m_tasks;
};
