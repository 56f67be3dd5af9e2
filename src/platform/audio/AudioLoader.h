#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>

namespace Platform {

// One thread that runs the audio's slow work (loading a piece) one job at a
// time, away from the GUI thread. A job is given the loader's stop token and
// looks at it between its steps, so that the program's end can ask it to
// give up and need not wait for it.
class AudioLoader {
public:
    using Job = std::function<void(std::stop_token)>;

    AudioLoader() = default;
    ~AudioLoader();
    AudioLoader(const AudioLoader&) = delete;
    AudioLoader& operator=(const AudioLoader&) = delete;

    // Queues the job; a stopped loader drops it.
    void Run(Job job);
    // Drops the jobs that wait, asks the running one to stop and waits for it
    // at most `patience`; true when it ended in time. A job that did not is
    // left to end on its own thread, which nothing waits for. The loader runs
    // no job after this.
    bool Stop(std::chrono::milliseconds patience);

private:
    void Work(const std::stop_token& stop);

    std::mutex m_mutex;
    std::condition_variable_any m_wake;
    std::condition_variable m_idle;
    std::deque<Job> m_jobs;
    bool m_busy = false;
    bool m_stopped = false;
    std::jthread m_thread; // started with the first job
};

} // namespace Platform
