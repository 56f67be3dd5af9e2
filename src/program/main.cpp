// The program body: set up the application, create every screen once, show
// the backdrop and run the event loop until the show ends.
#include "ProgramBody.h"
#include "assets/Pictures.h"
#include "platform/app/Application.h"
#include "platform/app/CommandLine.h"
#include "platform/widgets/ClassicStyle.h"
#include "shell/BackdropScreen.h"

namespace {

const QString kUsage = QStringLiteral("Usage: inst-kox [OPTION]\n"
                                      "Shows the installer of \"a new quality virus\", Kox v.1.0 rus: a practical\n"
                                      "joke in the shape of a 1990s Windows setup program, all in Russian. It\n"
                                      "changes no user data; the files it pretends to infect are only read.\n"
                                      "\n"
                                      "  -h, --help     show this help and exit\n"
                                      "      --version  show the version and exit\n"
                                      "\n"
                                      "Ctrl+Break ends it at once from any window. Closing a window asks whether\n"
                                      "to stop the installation; the answer that really quits is the key F10.\n"
                                      "\n"
                                      "It needs a display: X11, or Wayland through XWayland. Without one, run it\n"
                                      "on a virtual display:  xvfb-run -a -s '-screen 0 1024x768x24' inst-kox\n"
                                      "Exit status: 0 when the show ends, 1 when no display can be reached,\n"
                                      "2 for a command line it does not understand. See inst-kox(6).\n");

} // namespace

int main(int argc, char** argv)
{
    // The command line is answered before anything looks for a display: help
    // and the version are for a terminal, which may have none.
    const Platform::CommandLineRequest request = Platform::ReadCommandLine(Platform::ArgumentsOf(argc, argv));
    if (request.action != Platform::CommandLineRequest::Action::Run)
        return Platform::AnswerCommandLine(request, QStringLiteral("inst-kox"), kUsage, QStringLiteral(KOX_VERSION));
    if (!Platform::PrepareDisplay())
        return 1;
    Platform::Application application(argc, argv);
    application.setQuitOnLastWindowClosed(false);
    Platform::ApplyClassicLook(application);
    application.setWindowIcon(Pictures::ProgramIcon());
    Platform::SetTitle(QStringLiteral("Installяция вируса Kox v.1.0 rus"));

    CreateScreens();
    MainForm->show();
    // Windows activates a program's first window; X11 leaves that to the
    // window manager, and without one (a bare virtual display) the backdrop
    // would never be activated and the show would never begin.
    MainForm->activateWindow();
    Platform::RunMainLoop();
    DestroyScreens();
    return 0;
}
