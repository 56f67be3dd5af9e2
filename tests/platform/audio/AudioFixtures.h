#pragma once

#include "platform/audio/AudioWav.h"
#include "platform/audio/MidiFile.h"
#include "support/Patience.h"
#include "support/Poll.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <cmath>
#include <functional>
#include <numbers>
#include <sys/stat.h>
#include <vector>

// The length of the piece in a file, through its tempo map: what a player
// opened on it keeps its time by.
inline double PieceSeconds(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? Platform::MidiFile::Read(file.readAll()).DurationSeconds() : 0.0;
}

// The sound and music files of one test, written into a temporary directory.
class AudioFiles {
public:
    QString Write(const QString& name, const QByteArray& bytes) const
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        return path;
    }

    // A soft sine tone of the given length, as a WAV file.
    QString Tone(const QString& name, double seconds, double frequency = 440.0) const
    {
        constexpr int kRate = 22050;
        std::vector<qint16> samples(static_cast<size_t>(seconds * kRate));
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<qint16>(3000 * std::sin(2 * std::numbers::pi * frequency * double(i) / kRate));
        return Write(name, Platform::EncodeWav(samples, kRate, 1));
    }

    QString Missing(const QString& name) const { return m_dir.filePath(name); }

    // The hostile kinds of file a name may stand for.
    enum class Kind { Missing, Bytes, Fifo, Device, Directory };
    QString Make(Kind kind, const QString& name, const QByteArray& bytes = {}) const
    {
        const QString path = m_dir.filePath(name);
        switch (kind) {
        case Kind::Missing:
            return path;
        case Kind::Bytes:
            return Write(name, bytes);
        case Kind::Fifo:
            ::mkfifo(QFile::encodeName(path).constData(), 0600);
            return path;
        case Kind::Device:
            return QStringLiteral("/dev/zero");
        case Kind::Directory:
            QDir().mkpath(path);
            return path;
        }
        return path;
    }

private:
    QTemporaryDir m_dir;
};

using TestSupport::PollUntil;
