// The finale alone on a real display: the backdrop, then the grave of DOS and
// the closing screen, as the program shows them at the end of the show. The
// whole-program tests start it to reach the grave without the earlier stages.
#include "assets/Pictures.h"
#include "finale/ClosingScreen.h"
#include "finale/CommandPromptHandOff.h"
#include "finale/DosFuneral.h"
#include "platform/app/Application.h"
#include "platform/app/TickCount.h"
#include "platform/widgets/ClassicStyle.h"
#include "shell/BackdropScreen.h"
#include "shell/Shell.h"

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
    Shell shell;
    shell.plan = PlannedInstallation();
    shell.MainForm = std::make_unique<BackdropScreen>([&shell] { return shell.ConfirmExit(); });
    shell.QuitForm = std::make_unique<QuitAdvice>();
    shell.ExitForm = std::make_unique<ExitQuestion>(*shell.QuitForm);
    CommandPromptHandOff handOff;
    auto dosForm = std::make_unique<DosFuneral>(*shell.ExitForm, Platform::SystemTickClock(), handOff);
    auto infoForm = std::make_unique<ClosingScreen>(*shell.MainForm);
    shell.scheduler.AddTasks({
        {.interval = 700, .tick = TickOf(&BackdropScreen::BlinkInstallPanel, shell.MainForm)},
        {.interval = 100, .tick = TickOf(&ExitQuestion::JitterConfirmIcon, shell.ExitForm)},
        {.interval = 100, .tick = TickOf(&QuitAdvice::BounceErrorIcon, shell.QuitForm)},
        {.interval = 0, .tick = TickOf(&DosFuneral::GraveStep, dosForm)},
    });
    QObject::connect(shell.MainForm.get(), &BackdropScreen::FirstActivated, shell.MainForm.get(), [&] {
        if (dosForm->ShowModal() == Platform::mrOk)
            infoForm->ShowModal();
        shell.ForceExit();
    });
    shell.MainForm->show();
    // As the program does: a window manager need not activate a new window.
    shell.MainForm->activateWindow();
    Platform::RunMainLoop();
    return 0;
}
