// kox-pace-run PROGRAM OUTDIR: plays the show of PROGRAM (an inst-kox binary,
// old or new) on a virtual display of its own, as a user would, and reports
// for each screen what it costs: the program's CPU, the X server's CPU, idle
// passes per second, frames per second reaching the screen, and passes per
// frame. Passes are counted inside the program by the preloaded pass counter
// (KOX_PASS_COUNTER, the library's path), frames at the X server by
// count_frames.py (KOX_FRAME_COUNTER); both run the same for any build. The
// infection goes over C:\USR\BIN; its reading up to the first crash is timed.
// Screenshots of the countdown, the infection and the grave go into OUTDIR.
// With --infection only the infection's reading is timed: the screens before
// it are passed without measuring them, and the show ends at its first crash.
#include "CustomDriver.h"
#include "DesktopSession.h"
#include "DetectDriver.h"
#include "InfectDriver.h"
#include "ProcessCpu.h"
#include "SetupDriver.h"
#include "ShownText.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <cstdio>

namespace {

struct Sample {
    qint64 ms;
    qint64 programCpuMs;
    qint64 serverCpuMs;
    long long passes;
    long long frames;
};

long long CountIn(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toLongLong() : -1;
}

class Meter {
public:
    Meter(DesktopSession& session, QString directory)
        : m_session(session)
        , m_directory(std::move(directory))
    {
        m_clock.start();
    }

    Sample Take() const
    {
        return {m_clock.elapsed(), ProcessCpuMs(m_session.ProgramPid()), ProcessCpuMs(m_session.DisplayServerPid()),
            CountIn(m_directory + "/passes"), CountIn(m_directory + "/frames")};
    }

    void Report(const char* screen, const Sample& from, const Sample& to) const
    {
        const double seconds = static_cast<double>(to.ms - from.ms) / 1000.0;
        const double passes = static_cast<double>(to.passes - from.passes) / seconds;
        const double frames = static_cast<double>(to.frames - from.frames) / seconds;
        std::printf("| %-34s | %6.2f s | %5.1f %% | %5.1f %% | %9.0f | %6.1f | %7.1f |\n", screen, seconds,
            static_cast<double>(to.programCpuMs - from.programCpuMs) / 10.0 / seconds,
            static_cast<double>(to.serverCpuMs - from.serverCpuMs) / 10.0 / seconds, passes, frames,
            frames > 0 ? passes / frames : 0.0);
        std::fflush(stdout);
    }

    // Measures `ms` of the screen as it is now.
    void Measure(const char* screen, int ms) const
    {
        const Sample from = Take();
        QThread::msleep(static_cast<unsigned long>(ms));
        Report(screen, from, Take());
    }

private:
    DesktopSession& m_session;
    QString m_directory;
    QElapsedTimer m_clock;
};

int Fail(const QString& what)
{
    std::fprintf(stderr, "kox-pace-run: %s\n", qPrintable(what));
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication application(argc, argv);
    const bool infectionOnly = argc == 4 && QByteArray(argv[3]) == "--infection";
    if (argc != 3 && !infectionOnly)
        return Fail(QStringLiteral("usage: kox-pace-run PROGRAM OUTDIR [--infection]"));
    const QString program = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    const QString directory = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
    QDir().mkpath(directory);
    QFile::remove(directory + "/passes");
    QFile::remove(directory + "/frames");

    DesktopSession session;
    if (!session.Ready())
        return Fail(session.Error());
    session.SetScreenshotDirectory(directory);
    QProcess frameCounter;
    frameCounter.setProcessChannelMode(QProcess::ForwardedChannels);
    frameCounter.start(QStringLiteral("python3"),
        {qEnvironmentVariable("KOX_FRAME_COUNTER"), session.Display(), directory + "/frames"});
    if (!session.StartProgramAt(program,
            {{QStringLiteral("LD_PRELOAD"), qEnvironmentVariable("KOX_PASS_COUNTER")},
                {QStringLiteral("KOX_PASS_COUNT_FILE"), directory + "/passes"}}))
        return Fail(QStringLiteral("the program did not start"));
    Meter meter(session, directory);
    std::printf("| screen | measured | program CPU | X server CPU | idle passes/s | frames/s | passes/frame |\n"
                "|---|---|---|---|---|---|---|\n");

    if (session.WaitForWindow(Shown("DetcForm", "Поиск установленного оборудования..."), 15000).isEmpty())
        return Fail(QStringLiteral("no hardware search"));
    if (!infectionOnly) {
        QThread::msleep(1000);
        meter.Measure("hardware search (quiet)", 5000);
    }
    if (const QString error = DriveHardwareSearch(session); !error.isEmpty())
        return Fail(error);
    if (const QString error = DriveSetupWizard(session); !error.isEmpty())
        return Fail(error);

    const QString custom = session.WaitForWindow(CustomDialogCaption(), 15000);
    if (custom.isEmpty())
        return Fail(QStringLiteral("no custom dialog"));
    if (!infectionOnly) {
        QThread::msleep(1000);
        meter.Measure("custom dialog (the countdown)", 8000);
        session.SaveScreenshotOf(custom, QStringLiteral("pace-countdown"));
    }
    if (const QString error = DriveCustomStage(session, QStringLiteral("C:\\USR\\BIN")); !error.isEmpty())
        return Fail(error);

    if (session.WaitForWindow(Shown("CopyForm", "Установка вируса на диск"), 15000).isEmpty())
        return Fail(QStringLiteral("no infection screen"));
    const Sample infectionStart = meter.Take();
    QThread::msleep(700);
    session.SaveScreenshot(QStringLiteral("pace-infection"));
    if (session.WaitForWindow(QStringLiteral("System halted error protection failure fatal"), 300000).isEmpty())
        return Fail(QStringLiteral("no crash box"));
    meter.Report("infection, reading up to 73 %", infectionStart, meter.Take());
    if (infectionOnly) {
        frameCounter.kill();
        frameCounter.waitForFinished();
        return 0;
    }
    if (const QString error = DriveInfectionShow(session); !error.isEmpty())
        return Fail(error);

    // The grave: its 3 s pause, then the animation up to the growing window.
    QElapsedTimer grave;
    grave.start();
    QThread::msleep(400);
    meter.Measure("grave, its pause", 2400);
    while (grave.elapsed() < 3300)
        QThread::msleep(10);
    const Sample animationStart = meter.Take();
    while (grave.elapsed() < 10000)
        QThread::msleep(10);
    session.SaveScreenshot(QStringLiteral("pace-grave-lid"));
    while (grave.elapsed() < 15000)
        QThread::msleep(10);
    session.SaveScreenshot(QStringLiteral("pace-grave-pit"));
    while (grave.elapsed() < 17500)
        QThread::msleep(10);
    meter.Report("grave, shaking to the growing window", animationStart, meter.Take());
    frameCounter.kill();
    frameCounter.waitForFinished();
    return 0;
}
