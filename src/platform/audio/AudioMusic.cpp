#include "AudioMusic.h"

#include "AudioDevice.h"
#include "FluidSynth.h"
#include "MidiSynthesizer.h"
#include "MusicStream.h"

#include <utility>

namespace Platform {

AudioMusic::AudioMusic(QByteArray midiBytes)
    : m_bytes(std::move(midiBytes))
{
}

std::shared_ptr<AudioMusic> AudioMusic::LoadInBackground(QByteArray midiBytes)
{
    std::shared_ptr<AudioMusic> music(new AudioMusic(std::move(midiBytes)));
    AudioDevice::Instance().RunInBackground([music](const std::stop_token& stop) { music->Load(stop); });
    return music;
}

// On the loader thread. The device asks it to stop before it closes, and
// the synthesizer made by then is freed with the piece.
void AudioMusic::Load(const std::stop_token& stop)
{
    {
        const std::lock_guard lock(m_mutex);
        if (m_released) { // closed before its turn came
            m_loaded = true;
            return;
        }
    }
    const AudioDevice& device = AudioDevice::Instance();
    QString problem;
    std::shared_ptr<MidiSynthesizer> synthesizer;
    if (const FluidSynth* fluid = LoadFluidSynth(problem))
        synthesizer
            = MidiSynthesizer::Load(*fluid, device.SoundFonts(), device.OutputFrequency(), m_bytes, problem, stop);

    const std::lock_guard lock(m_mutex);
    m_loaded = true;
    m_problem = problem;
    if (!m_released)
        m_synthesizer = std::move(synthesizer);
}

bool AudioMusic::IsLoaded() const
{
    const std::lock_guard lock(m_mutex);
    return m_loaded;
}

std::shared_ptr<MidiSynthesizer> AudioMusic::Synthesizer() const
{
    const std::lock_guard lock(m_mutex);
    return m_synthesizer;
}

QString AudioMusic::Problem() const
{
    const std::lock_guard lock(m_mutex);
    return m_problem;
}

void AudioMusic::Release()
{
    std::shared_ptr<MidiSynthesizer> released;
    const std::lock_guard lock(m_mutex);
    m_released = true;
    MusicStream::Instance().Halt(m_synthesizer.get());
    released = std::exchange(m_synthesizer, nullptr); // freed out of the lock
}

} // namespace Platform
