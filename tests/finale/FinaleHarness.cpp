// The finale alone on a real display: the backdrop, then the grave of DOS and
// the closing screen, as the program shows them at the end of the show. The
// whole-program tests start it to reach the grave without the earlier stages.
#include "assets/Pictures.h"
#include "finale/DOS_Frm.h"
#include "finale/FinaleScreens.h"
#include "finale/Info_Frm.h"
#include "platform/Application.h"
#include "platform/ClassicStyle.h"
#include "shell/Inst_Frm.h"
#include "shell/ShellScreens.h"

int main(int argc, char** argv)
{
    if (!Platform::PrepareDisplay())
        return 1;
    Platform::Application application(argc, argv);
    application.setQuitOnLastWindowClosed(false);
    Platform::ApplyClassicLook(application);
    application.setWindowIcon(Pictures::ProgramIcon());
    Platform::SetTitle(QStringLiteral("Installяция вируса Kox v.1.0 rus"));

    const Platform::ScreenList screens = Platform::Concatenated({ShellScreens(), FinaleScreens()});
    Platform::CreateScreens(screens);
    IdleTable table = ShellIdleRows();
    const IdleTable finale = FinaleIdleRows();
    table.insert(table.end(), finale.begin(), finale.end());
    MainForm->SetIdleTable(table);
    MainForm->SetScreenSequence({DOSForm, InfoForm});
    MainForm->show();
    // As the program does: a window manager need not activate a new window.
    MainForm->activateWindow();
    Platform::RunMainLoop();
    Platform::DestroyScreens(screens);
    return 0;
}
