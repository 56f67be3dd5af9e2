/*
 * Queues jobs under a mutex and runs them in turn on a thread that the first job starts, with the
 * mutex free while a job runs.
 */
#include "AudioLoader.h"

namespace Platform {

AudioLoader::~AudioLoader() { Stop(std::chrono::milliseconds::zero()); }

void AudioLoader::Run(Job job)
{
    const std::lock_guard lock(m_mutex);
    if (m_stopped)
        return;
    m_jobs.push_back(std::move(job));
    if (!m_thread.joinable())
        m_thread = std::jthread([this](const std::stop_token& stop) { Work(stop); });
    m_wake.notify_one();
}

void AudioLoader::Work(const std::stop_token& stop)
{
    std::unique_lock lock(m_mutex);
    // A stop request alone would not end the loop while jobs wait; Stop empties the queue under
    // the same mutex first.
    while (m_wake.wait(lock, stop, [this] { return !m_jobs.empty(); })) {
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        m_busy = true;
        lock.unlock();
        job(stop);
        job = nullptr; // what it holds goes with it, before the loader counts as idle
        lock.lock();
        m_busy = false;
        m_idle.notify_all();
    }
}

bool AudioLoader::Stop(std::chrono::milliseconds patience)
{
    // Declared before the lock, so the dropped jobs are destroyed after the mutex is released.
    std::deque<Job> dropped;
    std::unique_lock lock(m_mutex);
    m_stopped = true;
    dropped.swap(m_jobs);
    if (!m_thread.joinable())
        return true;
    m_thread.request_stop();
    const bool ended = m_idle.wait_for(lock, patience, [this] { return !m_busy; });
    lock.unlock();
    if (ended)
        m_thread.join();
    else
        m_thread.detach();
    return ended;
}

} // namespace Platform
