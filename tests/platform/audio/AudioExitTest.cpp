// The program may end through exit() at any moment of the show (the X
// connection breaks when the user logs out or the display goes): the audio
// shuts down cleanly then, whatever it was doing, and never holds the end
// up for long. Run under AddressSanitizer this catches a shutdown that uses
// what the exit has already destroyed; in the plain build the C library
// fills freed memory, so that such a use breaks the shutdown visibly.
#include "support/Patience.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace {

struct Ending {
    bool finished = false;
    int exitCode = -1;
    QProcess::ExitStatus status = QProcess::CrashExit;
    QString output;
    QString errors;
    qint64 exitMs = -1; // from "exiting" to the end of the process
};

Ending RunFixture(const QString& mode)
{
    QTemporaryDir directory;
    QProcess fixture;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
    environment.insert(QStringLiteral("MALLOC_PERTURB_"), QStringLiteral("165"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0:halt_on_error=1"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    fixture.setProcessEnvironment(environment);
    fixture.start(
        QCoreApplication::applicationDirPath() + QStringLiteral("/audio-exit-fixture"), {mode, directory.path()});
    Ending ending;
    if (!fixture.waitForStarted(TestSupport::kPatienceMs))
        return ending;
    QElapsedTimer sinceExit;
    while (!ending.output.contains(QLatin1String("exiting")) && fixture.state() == QProcess::Running) {
        fixture.waitForReadyRead(100);
        ending.output += QString::fromLocal8Bit(fixture.readAllStandardOutput());
    }
    sinceExit.start();
    ending.finished = fixture.waitForFinished(TestSupport::kPatienceMs);
    ending.exitMs = sinceExit.elapsed();
    if (!ending.finished) {
        fixture.kill();
        fixture.waitForFinished();
    }
    ending.output += QString::fromLocal8Bit(fixture.readAllStandardOutput());
    ending.errors = QString::fromLocal8Bit(fixture.readAllStandardError());
    ending.exitCode = fixture.exitCode();
    ending.status = fixture.exitStatus();
    return ending;
}

class AudioExit : public testing::TestWithParam<const char*> { };

TEST_P(AudioExit, EndsCleanly)
{
    const Ending ending = RunFixture(QString::fromLatin1(GetParam()));
    ASSERT_TRUE(ending.output.contains(QLatin1String("exiting"))) << ending.errors.toStdString();
    ASSERT_TRUE(ending.finished) << "the process is still running " << ending.exitMs << " ms after exit()";
    EXPECT_EQ(ending.status, QProcess::NormalExit) << ending.errors.toStdString();
    EXPECT_EQ(ending.exitCode, 0) << ending.errors.toStdString();
    EXPECT_FALSE(ending.errors.contains(QLatin1String("Sanitizer"))) << ending.errors.toStdString();
    EXPECT_FALSE(ending.errors.contains(QLatin1String("runtime error"))) << ending.errors.toStdString();
}

// The loader's job sleeps for a minute without looking at its stop: the end,
// through exit() or the application's, leaves it behind instead of waiting.
// The bound is generous for a busy machine, and far below the job's minute.
class AudioExitTime : public testing::TestWithParam<const char*> { };

TEST_P(AudioExitTime, TheEndDoesNotWaitForAStuckLoader)
{
    const Ending ending = RunFixture(QString::fromLatin1(GetParam()));
    ASSERT_TRUE(ending.output.contains(QLatin1String("exiting"))) << ending.errors.toStdString();
    ASSERT_TRUE(ending.finished);
    EXPECT_LT(ending.exitMs, 20000);
    EXPECT_EQ(ending.exitCode, 0) << ending.errors.toStdString();
}

std::string ModeName(const testing::TestParamInfo<const char*>& info)
{
    std::string name = info.param;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(
    AtEveryMoment, AudioExit, testing::Values("playing", "loading", "stuck", "stuck-at-end"), ModeName);
INSTANTIATE_TEST_SUITE_P(ThroughEitherEnd, AudioExitTime, testing::Values("stuck", "stuck-at-end"), ModeName);

} // namespace
