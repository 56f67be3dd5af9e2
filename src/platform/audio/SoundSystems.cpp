/*
 * Judges from environment variables and file paths alone which sound outputs are worth trying,
 * Find collecting the signs and DriversToTry turning them into SDL driver names.
 */
#include "SoundSystems.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace Platform {
namespace {

bool Exists(const QString& path) { return !path.isEmpty() && QFileInfo::exists(path); }

bool AnyAlsaConfiguration()
{
    // Being set is enough: neither the value nor the file it names is looked at.
    if (qEnvironmentVariableIsSet("ALSA_CONFIG_PATH"))
        return true;
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return Exists(QDir::homePath() + "/.asoundrc") || Exists(config + "/alsa/asoundrc")
        || Exists(QStringLiteral("/etc/asound.conf"));
}

} // namespace

SoundSystems SoundSystems::Find()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    SoundSystems found;
    found.driverNamedByUser = qEnvironmentVariableIsSet("SDL_AUDIODRIVER");
    // Without the check for empty, an unset XDG_RUNTIME_DIR would have "/pipewire-0" looked for in
    // the root directory.
    found.pipewireSocket = !runtime.isEmpty() && Exists(runtime + "/pipewire-0");
    found.pulseServer
        = qEnvironmentVariableIsSet("PULSE_SERVER") || (!runtime.isEmpty() && Exists(runtime + "/pulse/native"));
    // Playback devices are named pcmC<card>D<device>p.
    found.alsaPlaybackDevice
        = !QDir(QStringLiteral("/dev/snd")).entryList({QStringLiteral("pcmC*D*p")}, QDir::System).isEmpty();
    found.alsaConfigured = AnyAlsaConfiguration();
    return found;
}

// A PipeWire socket and a sound card without PulseAudio give "pipewire", "alsa". Callers must tell
// an empty list from no value.
std::optional<QByteArrayList> SoundSystems::DriversToTry() const
{
    if (driverNamedByUser)
        return std::nullopt;
    QByteArrayList drivers;
    if (pipewireSocket)
        drivers << "pipewire";
    if (pulseServer)
        drivers << "pulseaudio";
    if (alsaPlaybackDevice || alsaConfigured)
        drivers << "alsa";
    return drivers;
}

} // namespace Platform
