#include "MusicStream.h"

#include "MidiSynthesizer.h"
#include "SdlMixer.h"

#include <utility>

namespace Platform {

MusicStream& MusicStream::Instance()
{
    // Never destroyed: the audio thread and the output's shutdown at exit use
    // it (AudioDevice.h).
    static MusicStream& stream = *new MusicStream;
    return stream;
}

bool MusicStream::Play(const SdlMixer& sdl, std::shared_ptr<MidiSynthesizer> piece, int channels)
{
    std::shared_ptr<MidiSynthesizer> replaced;
    {
        const std::lock_guard lock(m_mutex);
        replaced = std::exchange(m_piece, nullptr);
        if (!piece->Start())
            return false;
        m_piece = std::move(piece);
        m_channels = channels;
    }
    // SDL_mixer holds the audio thread while the hook changes.
    if (!m_hooked) {
        sdl.Mix_HookMusic(&MusicStream::Mix, this);
        m_hooked = true;
    }
    return true; // a replaced piece is freed here, out of the lock
}

void MusicStream::Halt(const MidiSynthesizer* piece)
{
    std::shared_ptr<MidiSynthesizer> halted;
    const std::lock_guard lock(m_mutex);
    if (m_piece.get() != piece || piece == nullptr)
        return;
    m_piece->Stop();
    halted = std::exchange(m_piece, nullptr);
}

bool MusicStream::IsPlaying(const MidiSynthesizer* piece) const
{
    const std::lock_guard lock(m_mutex);
    return piece != nullptr && m_piece.get() == piece && m_piece->IsPlaying();
}

void MusicStream::Detach(const SdlMixer& sdl)
{
    if (m_hooked)
        sdl.Mix_HookMusic(nullptr, nullptr);
    m_hooked = false;
    const std::lock_guard lock(m_mutex);
    m_piece.reset();
}

// On the audio thread, over the silence SDL_mixer has put in the stream.
void MusicStream::Mix(void* self, unsigned char* stream, int bytes)
{
    auto& music = *static_cast<MusicStream*>(self);
    const std::lock_guard lock(music.m_mutex);
    if (music.m_piece == nullptr)
        return;
    const int frameBytes = static_cast<int>(sizeof(qint16)) * music.m_channels;
    music.m_piece->Render(reinterpret_cast<qint16*>(stream), bytes / frameBytes, music.m_channels);
}

} // namespace Platform
