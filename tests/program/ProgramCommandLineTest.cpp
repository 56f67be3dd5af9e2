// Both programs answer their command lines as command-line programs on Linux
// do, without a display and without starting anything: the usage for --help,
// the version for --version, and for anything they do not understand a clear
// message and exit code 2.
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Answer {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs a program of the build in an empty directory, with no display in its
// environment.
Answer RunProgram(const QString& program, const QStringList& arguments, const QString& directory)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "KOX_LANG"})
        environment.remove(QString::fromLatin1(name));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(directory);
    process.start(QCoreApplication::applicationDirPath() + QLatin1Char('/') + program, arguments);
    if (!process.waitForFinished(30000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
        QString::fromLocal8Bit(process.readAllStandardOutput()),
        QString::fromLocal8Bit(process.readAllStandardError())};
}

struct AnswerCase {
    const char* program;
    QStringList arguments;
    int exitCode;
    QString out; // what standard output begins with
    QString err; // what standard error holds
};

TEST(ProgramCommandLine, HelpVersionAndRefusals)
{
    const QString version = QStringLiteral(KOX_VERSION);
    const AnswerCase cases[] = {
        // The usage in the show's language: Russian unless English is asked for.
        {"inst-kox", {QStringLiteral("--help")}, 0, QStringLiteral("Использование: inst-kox [ПАРАМЕТР]\n"), {}},
        {"inst-kox", {QStringLiteral("-h")}, 0, QStringLiteral("Использование: inst-kox [ПАРАМЕТР]\n"), {}},
        {"inst-kox", {QStringLiteral("--lang"), QStringLiteral("en"), QStringLiteral("--help")}, 0,
            QStringLiteral("Usage: inst-kox [OPTION]\n"), {}},
        // The language counts after --help too.
        {"inst-kox", {QStringLiteral("--help"), QStringLiteral("--lang"), QStringLiteral("en")}, 0,
            QStringLiteral("Usage: inst-kox [OPTION]\n"), {}},
        {"inst-kox", {QStringLiteral("--lang=ru"), QStringLiteral("-h")}, 0,
            QStringLiteral("Использование: inst-kox [ПАРАМЕТР]\n"), {}},
        {"inst-kox", {QStringLiteral("--lang"), QStringLiteral("fr")}, 2, {},
            QStringLiteral("inst-kox: unknown language 'fr' (known: ru, en)\n"
                           "Try 'inst-kox --help' for more information.\n")},
        {"inst-kox", {QStringLiteral("--lang")}, 2, {},
            QStringLiteral("inst-kox: option '--lang' requires an argument\n"
                           "Try 'inst-kox --help' for more information.\n")},
        {"inst-kox", {QStringLiteral("--version")}, 0, QStringLiteral("inst-kox %1\n").arg(version), {}},
        {"inst-kox", {QStringLiteral("--bogus")}, 2, {},
            QStringLiteral("inst-kox: unrecognized option '--bogus'\nTry 'inst-kox --help' for more information.\n")},
        {"inst-kox", {QStringLiteral("show")}, 2, {},
            QStringLiteral("inst-kox: extra operand 'show'\nTry 'inst-kox --help' for more information.\n")},
        {"kox-autopilot", {QStringLiteral("--help")}, 0, QStringLiteral("Usage: kox-autopilot [OPTION] DIRECTORY\n"),
            {}},
        {"kox-autopilot", {QStringLiteral("--version")}, 0, QStringLiteral("kox-autopilot %1\n").arg(version), {}},
        {"kox-autopilot", {QStringLiteral("--bogus")}, 2, {},
            QStringLiteral("kox-autopilot: unrecognized option '--bogus'\n"
                           "Try 'kox-autopilot --help' for more information.\n")},
        {"kox-autopilot", {}, 2, {},
            QStringLiteral("kox-autopilot: missing DIRECTORY\nTry 'kox-autopilot --help' for more information.\n")},
        {"kox-autopilot", {QStringLiteral("a"), QStringLiteral("b")}, 2, {},
            QStringLiteral("kox-autopilot: extra operand 'b'\nTry 'kox-autopilot --help' for more information.\n")},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.arguments.join(QLatin1Char(' ')).toStdString());
        QTemporaryDir directory;
        ASSERT_TRUE(directory.isValid());
        const Answer answer = RunProgram(QString::fromLatin1(c.program), c.arguments, directory.path());
        EXPECT_EQ(answer.exitCode, c.exitCode);
        EXPECT_TRUE(answer.out.startsWith(c.out)) << answer.out.toStdString();
        EXPECT_EQ(answer.out.isEmpty(), c.out.isEmpty()) << answer.out.toStdString();
        EXPECT_EQ(answer.err, c.err);
        // Nothing was started and nothing made: no show folder named "--help".
        EXPECT_TRUE(QDir(directory.path()).isEmpty());
    }
}

struct NoDisplayCase {
    QStringList arguments;
    QString heading; // the first line of the message
    QString way;     // the line above the command to run
};

// Without a display the program says what it tried and how to go on, in the
// show's language, naming itself as it was started.
TEST(ProgramCommandLine, WithoutADisplayTheHintNamesTheProgramInItsLanguage)
{
    const NoDisplayCase cases[] = {
        {{}, QStringLiteral("inst-kox: дисплей недоступен. Испробовано:\n"),
            QStringLiteral("Запустите программу на виртуальном дисплее, например:\n")},
        {{QStringLiteral("--lang"), QStringLiteral("en")},
            QStringLiteral("inst-kox: no display can be reached. Tried:\n"),
            QStringLiteral("Run it on a virtual display, for example:\n")},
    };
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/inst-kox");
    for (const NoDisplayCase& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        QTemporaryDir directory;
        ASSERT_TRUE(directory.isValid());
        const Answer answer = RunProgram(QStringLiteral("inst-kox"), c.arguments, directory.path());
        EXPECT_EQ(answer.exitCode, 1);
        EXPECT_TRUE(answer.err.startsWith(c.heading)) << answer.err.toStdString();
        EXPECT_TRUE(answer.err.endsWith(
            c.way + QStringLiteral("  xvfb-run -a -s '-screen 0 1024x768x24' ") + program + QLatin1Char('\n')))
            << answer.err.toStdString();
        EXPECT_TRUE(QDir(directory.path()).isEmpty());
    }
}

} // namespace
