#pragma once

#include "Poll.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <mutex>
#include <utility>

namespace TestSupport {

// What the audio says in its log while one lives: which sounds and beeps
// start and end, how the music loads, and why a sound stays silent. The
// audio's own thread writes to it too. Other categories, and the audio's
// warnings, go on to the handler before.
class AudioLog {
public:
    AudioLog()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("kox.audio=true"));
        const std::lock_guard lock(s_mutex);
        s_log = this;
        s_previous = qInstallMessageHandler(&Collect);
    }
    ~AudioLog()
    {
        {
            const std::lock_guard lock(s_mutex);
            qInstallMessageHandler(s_previous);
            s_log = nullptr;
        }
        QLoggingCategory::setFilterRules(QString());
    }
    AudioLog(const AudioLog&) = delete;
    AudioLog& operator=(const AudioLog&) = delete;

    // The lines since the last Take, only those of `least` level and above
    // when given: the debug lines are the course of events, the info lines
    // the problems.
    QStringList Take(QtMsgType least = QtDebugMsg)
    {
        const std::lock_guard lock(s_mutex);
        QStringList lines;
        for (const auto& [type, line] : std::exchange(m_pending, {}))
            if (Rank(type) >= Rank(least))
                lines << line;
        return lines;
    }

    // The kind of the last beep asked for, -1 before the first.
    int LastBeepKind() const
    {
        static const QRegularExpression beep(QStringLiteral("^beep 0x([0-9a-f]+) "));
        const QRegularExpressionMatch match = LastMatch(beep);
        return match.hasMatch() ? match.captured(1).toInt(nullptr, 16) : -1;
    }
    // Whether the last beep sounds on the output now.
    bool IsBeepPlaying() const
    {
        for (const QString& line : Reversed())
            if (line.startsWith(QLatin1String("beep ")))
                return line.endsWith(QLatin1String(" starts"));
        return false;
    }
    // The waveform sound that started last, while it has neither ended nor
    // been cut off; empty otherwise.
    QString CurrentSound() const
    {
        static const QRegularExpression sound(QStringLiteral("^sound \"(.*)\" (starts|ends|is cut off)"));
        const QRegularExpressionMatch match = LastMatch(sound);
        return match.hasMatch() && match.captured(2) == QLatin1String("starts") ? match.captured(1) : QString();
    }
    // Waits until the log has said a line that starts with `start`.
    bool WaitFor(const QString& start, int timeoutMs = kPatienceMs) const
    {
        return PollUntil(
            [&] {
                const QStringList lines = Reversed();
                return std::any_of(
                    lines.begin(), lines.end(), [&](const QString& line) { return line.startsWith(start); });
            },
            timeoutMs);
    }
    // Waits until the music of `path` has loaded: true when it sounds through
    // the synthesizer, false when it keeps its time in silence or the wait
    // is over.
    bool WaitForSynthesizedMusic(const QString& path, int timeoutMs = kPatienceMs) const
    {
        const QString name = QStringLiteral("music \"%1\" ").arg(path);
        const QString synthesized = name + QLatin1String("is synthesized");
        const QString silent = name + QLatin1String("keeps its time in silence");
        bool result = false;
        PollUntil(
            [&] {
                for (const QString& line : Reversed())
                    if (line.startsWith(synthesized) || line.startsWith(silent)) {
                        result = line.startsWith(synthesized);
                        return true;
                    }
                return false;
            },
            timeoutMs);
        return result;
    }

private:
    static int Rank(QtMsgType type)
    {
        switch (type) {
        case QtDebugMsg:
            return 0;
        case QtInfoMsg:
            return 1;
        case QtWarningMsg:
            return 2;
        case QtCriticalMsg:
            return 3;
        case QtFatalMsg:
            return 4;
        }
        return 4;
    }

    // Every line said, the newest first.
    // The newest line that `pattern` matches; no match when none does.
    QRegularExpressionMatch LastMatch(const QRegularExpression& pattern) const
    {
        for (const QString& line : Reversed()) {
            QRegularExpressionMatch match = pattern.match(line);
            if (match.hasMatch())
                return match;
        }
        return {};
    }
    QStringList Reversed() const
    {
        const std::lock_guard lock(s_mutex);
        return {m_all.rbegin(), m_all.rend()};
    }

    static void Collect(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        std::unique_lock lock(s_mutex);
        if (s_log != nullptr && qstrcmp(context.category, "kox.audio") == 0) {
            s_log->m_pending.append({type, message});
            s_log->m_all.append(message);
            if (Rank(type) < Rank(QtWarningMsg))
                return;
        }
        const QtMessageHandler previous = s_previous;
        lock.unlock();
        if (previous != nullptr)
            previous(type, context, message);
    }

    static inline std::mutex s_mutex;
    static inline AudioLog* s_log = nullptr;
    static inline QtMessageHandler s_previous = nullptr;
    QList<std::pair<QtMsgType, QString>> m_pending;
    QStringList m_all;
};

} // namespace TestSupport
