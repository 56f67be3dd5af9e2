#pragma once

#include <QObject>
#include <QString>
#include <chrono>

namespace Platform {

// The invisible media player on the MIDI sequencer device.
//  - SetFileName stores the full path only.
//  - Open opens the device on the file (an open device is closed first) and
//    raises Platform::Error with a readable message when the file cannot be
//    played; nobody catches it, so the general error report shows it.
//  - Play plays from the current position and returns at once; at the end
//    position it rewinds first. Without an open device it raises
//    "No MCI device open".
//  - Close stops and closes; nothing when not open.
//  - Mode: 0 not ready, 1 stopped, 2 playing, 3 recording, 4 seeking,
//    5 paused, 6 open. Callers compare with 2. Through the synthesizer a
//    piece stays playing for about 3 s after its last note, while the notes
//    die away. Without an audio output or a soundfont it keeps its time in
//    silence instead: the mode is 2 for the piece's length after a play.
//  - The synthesizer loads a piece in the background after Open; a play
//    asked for meanwhile starts when it is ready, and the mode says playing
//    from the request on. The log category "kox.audio" (debug level) says
//    when a piece loads, and then whether it is synthesized, with which
//    soundfont, or keeps its time in silence.
// The time a piece of the given length in seconds keeps the player busy, on
// the player's clock: zero for no length, and capped so that even an
// absurdly long piece converts without overflow.
std::chrono::steady_clock::duration ClockLength(double seconds);

class MediaPlayer : public QObject {
    Q_OBJECT
public:
    enum Mode { NotReady = 0, Stopped = 1, Playing = 2, Recording = 3, Seeking = 4, Paused = 5, Open = 6 };

    explicit MediaPlayer(QObject* parent = nullptr);
    ~MediaPlayer() override;

    void SetFileName(const QString& path) { m_fileName = path; }
    QString FileName() const { return m_fileName; }

    void OpenDevice();
    void Play();
    void Close();
    int CurrentMode() const;

private:
    QString m_fileName;
    struct Impl;
    Impl* m_impl = nullptr;
};

} // namespace Platform
