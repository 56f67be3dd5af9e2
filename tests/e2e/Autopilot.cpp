// kox-autopilot DIRECTORY: shows the whole program on a virtual display of its
// own, driven as a user would drive it, and saves a screenshot of every screen
// and one contact sheet of them all into DIRECTORY. For a machine without a
// display, so that a newcomer on a server still sees the whole show.
#include "ContactSheet.h"
#include "DesktopSession.h"
#include "WholeShow.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: kox-autopilot DIRECTORY\n");
        return 2;
    }
    // Our own drawing (the contact sheet) needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QString directory = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QDir().mkpath(directory);

    DesktopSession session;
    if (!session.Ready()) {
        std::fprintf(stderr, "kox-autopilot: no virtual display: %s\n", qPrintable(session.Error()));
        return 1;
    }
    session.SetScreenshotDirectory(directory);
    if (!session.StartProgram()) {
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
