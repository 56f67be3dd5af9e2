// The finale alone on a real display: the backdrop, then the grave of DOS and
// the closing screen, as the program shows them at the end of the show. The
// whole-program tests start it to reach the grave without the earlier stages.
#include "assets/Pictures.h"
#include "finale/ClosingScreen.h"
#include "finale/DosFuneral.h"
#include "finale/FinaleStage.h"
#include "platform/app/Application.h"
#include "platform/widgets/ClassicStyle.h"
#include "shell/BackdropScreen.h"
#include "shell/ShellStage.h"

int main(int argc, char** argv)
{
    if (!Platform::PrepareDisplay())
        return 1;
    Platform::Application application(argc, argv);
    application.setQuitOnLastWindowClosed(false);
    Platform::ApplyClassicLook(application);
    application.setWindowIcon(Pictures::ProgramIcon());
    Platform::SetTitle(QStringLiteral("Installяция вируса Kox v.1.0 rus"));

    // The show cut down to the shell and the finale.
    ShellStage shell;
    FinaleStage finale(shell);
    const std::vector<Stage> show {shell.Parts(), finale.Parts()};
    const Platform::ScreenList screens = Platform::Concatenated({shell.BackdropScreens(), ScreensOf(show)});
    Platform::CreateScreens(screens);
    shell.MainForm->SetIdleTable(TicksOf(show));
    shell.MainForm->SetScreenSequence(SequenceOf(show));
    shell.MainForm->show();
    // As the program does: a window manager need not activate a new window.
    shell.MainForm->activateWindow();
    Platform::RunMainLoop();
    Platform::DestroyScreens(screens);
    return 0;
}
