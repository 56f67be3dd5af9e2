// The program body: set up the application, create every screen once, show
// the backdrop and run the event loop until the show ends.
#include "ProgramBody.h"
#include "assets/Pictures.h"
#include "platform/Application.h"
#include "platform/ClassicStyle.h"
#include "shell/Inst_Frm.h"

int main(int argc, char** argv)
{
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
