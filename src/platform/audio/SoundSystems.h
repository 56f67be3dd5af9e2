#pragma once

#include <QByteArrayList>
#include <optional>

namespace Platform {

// What the machine offers for sound, as far as can be seen without loading
// an audio library: loading SDL alone brings a sound server's client and a
// dozen codecs that never leave the process again.
struct SoundSystems {
    bool driverNamedByUser = false; // SDL_AUDIODRIVER
    bool pipewireSocket = false;
    bool pulseServer = false;        // PULSE_SERVER, or the server's socket
    bool alsaPlaybackDevice = false; // a sound card's playback device
    bool alsaConfigured = false;     // an ALSA configuration of the user's or the system's own

    // Looks at the environment and the file system.
    static SoundSystems Find();

    // SDL's audio drivers to try, in order. The sound servers are asked only
    // where they run: the PulseAudio client, asked where no server runs,
    // creates directories and a link in the user's home and in /tmp on its
    // way to failing. ALSA only where it has a card or a configuration
    // that may send the sound elsewhere. Empty: there is no output to open.
    // No value: the user named the driver, and SDL is left to it.
    std::optional<QByteArrayList> DriversToTry() const;
};

} // namespace Platform
