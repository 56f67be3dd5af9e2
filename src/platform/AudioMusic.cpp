#include "AudioMusic.h"

#include "AudioDevice.h"
#include "SdlMixer.h"

#include <QElapsedTimer>

namespace Platform {

AudioMusic::AudioMusic(QByteArray midiBytes)
    : m_bytes(std::move(midiBytes))
{
}

std::shared_ptr<AudioMusic> AudioMusic::LoadInBackground(QByteArray midiBytes)
{
    std::shared_ptr<AudioMusic> music(new AudioMusic(std::move(midiBytes)));
    AudioDevice::Instance().RunInBackground([music] { music->Load(); });
    return music;
}

// On the loader thread. The device stays open meanwhile: it waits for the
// loader before it closes.
void AudioMusic::Load()
{
    {
        const std::lock_guard lock(m_mutex);
        if (m_released) { // closed before its turn came
            m_loaded = true;
            return;
        }
    }
    QElapsedTimer timer;
    timer.start();
    const SdlMixer& sdl = AudioDevice::Instance().Sdl();
    SDL_RWops* source = sdl.SDL_RWFromConstMem(m_bytes.constData(), static_cast<int>(m_bytes.size()));
    Mix_Music* music = sdl.Mix_LoadMUSType_RW(source, MUS_MID, 1);
    const QString problem = music == nullptr ? sdl.Error() : QString();
    // SDL keeps its error text per thread and frees it only for threads of
    // its own; this one is Qt's.
    sdl.SDL_TLSCleanup();

    const std::lock_guard lock(m_mutex);
    m_loadSeconds = timer.nsecsElapsed() / 1e9;
    m_loaded = true;
    m_problem = problem;
    if (m_released && music != nullptr)
        sdl.Mix_FreeMusic(music);
    else
        m_music = music;
}

bool AudioMusic::IsLoaded() const
{
    const std::lock_guard lock(m_mutex);
    return m_loaded;
}

Mix_Music* AudioMusic::Music() const
{
    const std::lock_guard lock(m_mutex);
    return m_music;
}

QString AudioMusic::Problem() const
{
    const std::lock_guard lock(m_mutex);
    return m_problem;
}

double AudioMusic::LoadSeconds() const
{
    const std::lock_guard lock(m_mutex);
    return m_loadSeconds;
}

void AudioMusic::Release()
{
    const std::lock_guard lock(m_mutex);
    m_released = true;
    // After the program's end the library is gone; the process ends anyway.
    if (m_music != nullptr && AudioDevice::Instance().IsOpen())
        AudioDevice::Instance().Sdl().Mix_FreeMusic(m_music);
    m_music = nullptr;
}

} // namespace Platform
