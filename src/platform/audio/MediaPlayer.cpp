#include "MediaPlayer.h"

#include "AudioDevice.h"
#include "AudioMusic.h"
#include "MidiFile.h"
#include "MusicStream.h"
#include "platform/system/Error.h"
#include "platform/system/RegularFile.h"

#include <QTimer>
#include <algorithm>

namespace Platform {
namespace {

using Clock = std::chrono::steady_clock;

// How often a player looks whether the synthesizer has loaded its piece.
constexpr int kLoadWatchIntervalMs = 10;

// A song as a MIDI file takes tens of kilobytes; anything near this size is
// no music of ours. The file is read and checked on the GUI thread, and a
// megabyte of events takes a few milliseconds, well within a frame.
constexpr qint64 kMaxMusicBytes = 1024 * 1024;
// A General MIDI piece selects a few dozen instruments. Each program change
// loads its instrument's samples while the piece plays, so a piece of
// thousands would keep the synthesizer reading the disk all along.
constexpr int kMaxInstruments = 1024;

[[noreturn]] void RaiseOpenError(const QString& path, const QString& cause)
{
    throw Error(QStringLiteral("Cannot open the music \"%1\": %2.").arg(path, cause));
}

QByteArray ReadMusicFile(const QString& path)
{
    QString problem;
    std::optional<QByteArray> bytes = RegularFile::Read(path, kMaxMusicBytes, problem);
    if (!bytes)
        RaiseOpenError(path, problem);
    return *std::move(bytes);
}

} // namespace

Clock::duration ClockLength(double seconds)
{
    // A piece longer than this plays on past any show; converting a longer
    // one would overflow the clock's count.
    constexpr double kLongestSeconds = 100.0 * 24 * 3600;
    if (!(seconds > 0.0)) // also NaN
        return Clock::duration::zero();
    const std::chrono::duration<double> length(std::min(seconds, kLongestSeconds));
    return std::chrono::duration_cast<Clock::duration>(length);
}

struct MediaPlayer::Impl {
    // The output plays one piece at a time: the player that started it last.
    static inline const Impl* s_sounding = nullptr;

    bool open = false;
    QString name; // for the log
    double lengthSeconds = 0.0;
    std::shared_ptr<AudioMusic> piece;            // null while the program is silent
    std::shared_ptr<MidiSynthesizer> synthesizer; // the piece, once loaded
    bool startWhenLoaded = false;
    Clock::time_point clockEnd {}; // the end of the piece by the clock
    QTimer loadWatch;

    void StartClock() { clockEnd = Clock::now() + ClockLength(lengthSeconds); }

    void StartSynthesizer()
    {
        startWhenLoaded = false;
        const AudioDevice& device = AudioDevice::Instance();
        if (!MusicStream::Instance().Play(device.Sdl(), synthesizer, device.OutputChannels())) {
            // Silence; the next play tries again.
            qCInfo(lcAudio).noquote() << "the synthesizer refuses to play";
            clockEnd = Clock::now();
            return;
        }
        s_sounding = this;
    }

    void AdoptLoadedPiece()
    {
        if (synthesizer != nullptr || piece == nullptr || !piece->IsLoaded())
            return;
        loadWatch.stop();
        synthesizer = piece->Synthesizer();
        if (synthesizer == nullptr) {
            // The piece goes on by the clock alone.
            qCInfo(lcAudio).noquote() << "the synthesizer cannot load the music:" << piece->Problem();
            qCDebug(lcAudio).noquote() << name << "keeps its time in silence";
            piece.reset();
            startWhenLoaded = false;
            return;
        }
        qCDebug(lcAudio).noquote() << name << "is synthesized with"
                                   << AudioDevice::Instance().SoundFonts().join(QStringLiteral(", "));
        if (startWhenLoaded)
            StartSynthesizer();
    }

    bool IsSounding() const
    {
        if (synthesizer != nullptr)
            return s_sounding == this && MusicStream::Instance().IsPlaying(synthesizer.get());
        // A piece asked for while it loads starts in full once loaded.
        return startWhenLoaded || Clock::now() < clockEnd;
    }

    void Close()
    {
        if (s_sounding == this)
            s_sounding = nullptr;
        if (piece != nullptr && synthesizer == nullptr)
            qCDebug(lcAudio).noquote() << name << "is closed before it loaded";
        if (piece != nullptr)
            piece->Release(); // silences it, if it plays
        piece.reset();
        synthesizer.reset();
        loadWatch.stop();
        startWhenLoaded = false;
        clockEnd = {};
        lengthSeconds = 0.0;
        open = false;
    }
};

MediaPlayer::MediaPlayer(QObject* parent)
    : QObject(parent)
    , m_impl(new Impl)
{
    m_impl->loadWatch.setInterval(kLoadWatchIntervalMs);
    m_impl->loadWatch.callOnTimeout(this, [this] { m_impl->AdoptLoadedPiece(); });
}

MediaPlayer::~MediaPlayer()
{
    m_impl->Close();
    delete m_impl;
}

void MediaPlayer::OpenDevice()
{
    Close();
    const QByteArray bytes = ReadMusicFile(m_fileName);
    const MidiFile midi = MidiFile::Read(bytes);
    if (!midi.IsValid())
        RaiseOpenError(m_fileName, midi.Problem());
    if (midi.Instruments().size() > kMaxInstruments)
        RaiseOpenError(m_fileName,
            QStringLiteral("the piece selects %1 instruments, more than the %2 a piece may select")
                .arg(midi.Instruments().size())
                .arg(kMaxInstruments));
    m_impl->open = true;
    m_impl->name = QStringLiteral("music \"%1\"").arg(m_fileName);
    m_impl->lengthSeconds = midi.DurationSeconds();
    auto& device = AudioDevice::Instance();
    if (device.EnsureOpen() && device.CanSynthesizeMusic()) {
        qCDebug(lcAudio).noquote() << m_impl->name << "loads";
        m_impl->piece = AudioMusic::LoadInBackground(bytes);
        m_impl->loadWatch.start();
    } else
        qCDebug(lcAudio).noquote() << m_impl->name << "keeps its time in silence";
}

void MediaPlayer::Play()
{
    if (!m_impl->open)
        throw Error(QStringLiteral("No MCI device open"));
    m_impl->AdoptLoadedPiece();
    if (m_impl->IsSounding())
        return;
    // The only positions are the start and the end, so a play always starts
    // the piece from its beginning.
    m_impl->StartClock();
    if (m_impl->synthesizer != nullptr)
        m_impl->StartSynthesizer();
    else if (m_impl->piece != nullptr)
        m_impl->startWhenLoaded = true;
}

void MediaPlayer::Close()
{
    if (m_impl->open)
        m_impl->Close();
}

int MediaPlayer::CurrentMode() const
{
    if (!m_impl->open)
        return NotReady;
    m_impl->AdoptLoadedPiece();
    return m_impl->IsSounding() ? Playing : Stopped;
}

} // namespace Platform
