// kox-autopilot DIRECTORY: shows the whole program on a virtual display of its
// own, driven as a user would drive it, and saves a screenshot of every screen
// and one contact sheet of them all into DIRECTORY. For a machine without a
// display, so that a newcomer on a server still sees the whole show.
#include "ContactSheet.h"
#include "DesktopSession.h"
#include "PrivateProgramFolder.h"
#include "ScreenLayout.h"
#include "WholeShow.h"
#include "platform/app/CommandLine.h"
#include "platform/app/Translation.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <optional>

namespace {

const QString kUsage = QStringLiteral("Usage: kox-autopilot [OPTION] DIRECTORY\n"
                                      "Plays the whole show of inst-kox on a virtual display of its own (Xvfb with\n"
                                      "openbox), driven as a user would drive it, and saves a screenshot of every\n"
                                      "screen and one contact sheet of them all (contact-sheet.png) into DIRECTORY,\n"
                                      "which it makes when it is missing. It takes a few minutes. The display, the\n"
                                      "window manager and the program end with it, however it is stopped.\n"
                                      "\n"
                                      "  -h, --help     show this help and exit\n"
                                      "      --version  show the version and exit\n"
                                      "      --lang LANG  play the show in the language LANG (ru, en); the\n"
                                      "                 environment variable KOX_LANG does the same\n"
                                      "      --screen WxH  one screen of that size (1024x768 unless told)\n"
                                      "      --screens LIST  several screens, each WxH+X+Y, separated by commas,\n"
                                      "                 the primary one marked with '*', for example\n"
                                      "                 1280x1024+0+0,*1920x1080+1280+0 (none marked: no primary)\n"
                                      "      --scale N  the desktop's scale, 1 to 4 (2 is 200 %), announced as\n"
                                      "                 Xft.dpi as GNOME and KDE do\n"
                                      "\n"
                                      "A DIRECTORY whose name begins with '-' follows '--'.\n"
                                      "KOX_AUTOPILOT_PATIENCE_MS in the environment: how long to wait for each stage\n"
                                      "of the infection show, for slow runs (under strace, say).\n"
                                      "KOX_AUTOPILOT_PROGRAM_FOLDER: a folder to run the program from, made when\n"
                                      "missing, where the program and its files are linked (or copied): the\n"
                                      "program writes its command prompt's temporary files beside itself, so that\n"
                                      "shows side by side each need their own. The program's own folder unless set.\n"
                                      "Exit status: 0 when the whole show ran, 1 when it went wrong, 2 for a\n"
                                      "command line it does not understand.\n");

// The display's options, taken out of the arguments before the common
// command line reads the rest. Empty `problem` when they were understood.
struct DisplayOptions {
    ScreenLayout layout;
    QStringList rest;
    QString problem;
};

DisplayOptions ReadDisplayOptions(const QStringList& arguments)
{
    DisplayOptions options;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--")) {
            options.rest += arguments.mid(i);
            break;
        }
        const QString name = argument.section(QLatin1Char('='), 0, 0);
        if (name != QLatin1String("--screen") && name != QLatin1String("--screens")
            && name != QLatin1String("--scale")) {
            options.rest.append(argument);
            continue;
        }
        QString value;
        if (argument.contains(QLatin1Char('=')))
            value = argument.section(QLatin1Char('='), 1);
        else if (i + 1 < arguments.size())
            value = arguments[++i];
        bool understood = false;
        if (name == QLatin1String("--screen")) {
            if (const std::optional<QSize> size = ReadScreenSize(value)) {
                options.layout.screens = {QRect(QPoint(0, 0), *size)};
                options.layout.primary = 0;
                understood = true;
            }
        } else if (name == QLatin1String("--screens")) {
            if (const std::optional<ScreenLayout> layout = ReadScreenList(value)) {
                options.layout.screens = layout->screens;
                options.layout.primary = layout->primary;
                understood = true;
            }
        } else if (const std::optional<int> dpi = ReadScaleDpi(value)) {
            options.layout.dpi = *dpi;
            understood = true;
        }
        if (!understood) {
            options.problem = QStringLiteral("kox-autopilot: %1 does not take '%2'\n").arg(name, value);
            return options;
        }
    }
    return options;
}

// The program beside the autopilot, or its copy in the folder that
// KOX_AUTOPILOT_PROGRAM_FOLDER names; empty when that cannot be made.
QString ProgramToRun()
{
    const QString bin = QCoreApplication::applicationDirPath();
    const QString folder = qEnvironmentVariable("KOX_AUTOPILOT_PROGRAM_FOLDER");
    if (folder.isEmpty())
        return bin + QStringLiteral("/inst-kox");
    PrivateProgramFolder own(folder, bin);
    const QString program = own.Error().isEmpty() ? own.Place(QStringLiteral("inst-kox")) : QString();
    if (program.isEmpty())
        std::fprintf(stderr, "kox-autopilot: %s\n", qPrintable(own.Error()));
    return program;
}

} // namespace

int main(int argc, char** argv)
{
    const DisplayOptions display = ReadDisplayOptions(Platform::ArgumentsOf(argc, argv));
    if (!display.problem.isEmpty()) {
        std::fputs(qPrintable(display.problem + QStringLiteral("Try 'kox-autopilot --help'.\n")), stderr);
        return 2;
    }
    const Platform::CommandLineRequest request = Platform::ReadCommandLine(display.rest, QStringLiteral("DIRECTORY"));
    if (request.action != Platform::CommandLineRequest::Action::Run)
        return Platform::AnswerCommandLine(
            request, QStringLiteral("kox-autopilot"), kUsage, QStringLiteral(KOX_VERSION));
    // Our own drawing (the contact sheet) needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The toolkit sees no argument: a directory named like one of its
    // options would be taken for it.
    int toolkitArgc = 1;
    // Lent for the toolkit's start only, which would else warn that it makes
    // a runtime folder of its own; the show gets the environment as it was.
    const QTemporaryDir runtime;
    const bool lend
        = qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    QGuiApplication application(toolkitArgc, argv);
    if (lend)
        qunsetenv("XDG_RUNTIME_DIR");
    // The drivers look for the program's windows by their captions, in the
    // language the program is told to show.
    if (!Platform::UseLanguage(request.language)) {
        std::fprintf(stderr, "kox-autopilot: no translation for '%s'\n", qPrintable(request.language));
        return 2;
    }
    const QString directory = QDir(request.operands.first()).absolutePath();
    QDir().mkpath(directory);

    DesktopSession session(display.layout);
    if (!session.Ready()) {
        std::fprintf(stderr, "kox-autopilot: no virtual display: %s\n", qPrintable(session.Error()));
        return 1;
    }
    session.SetScreenshotDirectory(directory);
    const QString program = ProgramToRun();
    if (program.isEmpty() || !session.StartProgramAt(program, {{QStringLiteral("KOX_LANG"), request.language}})) {
        std::fprintf(stderr, "kox-autopilot: the program did not start\n");
        return 1;
    }
    std::printf("The show is running on a virtual display; it takes a few minutes...\n");
    std::fflush(stdout);
    // KOX_AUTOPILOT_PATIENCE_MS: how long to wait for each stage of the
    // infection show, for slow runs (under strace, say).
    const int patience = qEnvironmentVariableIntValue("KOX_AUTOPILOT_PATIENCE_MS");
    const QString error = patience > 0 ? DriveWholeShow(session, patience) : DriveWholeShow(session);
    const QString sheet = directory + QStringLiteral("/contact-sheet.png");
    ContactSheet(session.SavedScreenshots()).save(sheet);
    std::printf("%lld screenshots and the contact sheet %s\n",
        static_cast<long long>(session.SavedScreenshots().size()), qPrintable(sheet));
    if (!error.isEmpty()) {
        std::fprintf(stderr, "kox-autopilot: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
