// The show, top to bottom: the screens it makes, in their order; the idle
// table that drives every animation; and the sequence the main form's first
// activation leads the user through.
#include "ProgramBody.h"

#include "platform/app/TickCount.h"
#include "platform/audio/Sound.h"

void MakeMainForm(Show& show)
{
    Shell& shell = show.shell;
    // Until its first activation the backdrop cannot be closed, and
    // Ctrl+Break ends the program without the dialogs.
    shell.MainForm = std::make_unique<BackdropScreen>([&shell] { return shell.ConfirmExit(); });
}

void MakeScreens(Show& show)
{
    Shell& shell = show.shell;
    // Made with the screens that use it, after the backdrop's first paint:
    // it looks at several folders.
    shell.plan = PlannedInstallation();
    Installation& plan = shell.plan;
    shell.QuitForm = std::make_unique<QuitAdvice>();
    shell.ExitForm = std::make_unique<ExitQuestion>(*shell.QuitForm);
    ExitQuestion& exit = *shell.ExitForm;

    DetectStage& detect = show.detect;
    detect.DetcForm = std::make_unique<HardwareSearch>(detect, exit);
    detect.MontForm = std::make_unique<FoundMonitor>();
    detect.KeybForm = std::make_unique<FoundKeyboard>();
    detect.PrcsForm = std::make_unique<FoundProcessor>();

    SetupStage& setup = show.setup;
    setup.WizForm = std::make_unique<SetupWizard>(setup, exit);
    setup.MaxForm = std::make_unique<TypicalProblem>(plan);
    setup.MxWrForm = std::make_unique<TypicalResult>();
    setup.PortForm = std::make_unique<PortableChoice>();
    setup.PrNwForm = std::make_unique<PortableWarning>();
    setup.CmpForm = std::make_unique<CompactInstall>();

    show.CustForm = std::make_unique<CustomInstall>(plan, exit);

    InfectStage& infect = show.infect;
    infect.CopyForm = std::make_unique<InfectionScreen>(infect, plan, exit);
    infect.Dsk3Form = std::make_unique<Disk3Prompt>(plan);

    show.DOSForm = std::make_unique<DosFuneral>(exit, Platform::SystemTickClock(), show.promptHandOff);
    show.InfoForm = std::make_unique<ClosingScreen>(*shell.MainForm);
}

// In the order of every idle pass. The table is written with the main form,
// before the later screens exist; their ticks wait harmlessly until then.
void WriteIdleTable(Show& show)
{
    Shell& shell = show.shell;
    shell.scheduler.AddTasks({
        {.interval = 700, .tick = TickOf(&BackdropScreen::BlinkInstallPanel, shell.MainForm)},
        {.interval = 100, .tick = TickOf(&ExitQuestion::JitterConfirmIcon, shell.ExitForm)},
        {.interval = 100, .tick = TickOf(&QuitAdvice::BounceErrorIcon, shell.QuitForm)},
        {.interval = 500, .tick = TickOf(&SetupWizard::BlendSkeletonRow, show.setup.WizForm)},
        {.interval = 700, .tick = TickOf(&TypicalResult::BlinkNoSpaceLabel, show.setup.MxWrForm)},
        {.interval = 0, .tick = TickOf(&CustomInstall::UpdateCountdown, show.CustForm)},
        {.interval = 50, .tick = TickOf(&InfectionScreen::KeepMusicPlaying, show.infect.CopyForm)},
        {.interval = 50, .tick = TickOf(&InfectionScreen::SpinGaugeN2, show.infect.CopyForm)},
        {.interval = 50, .tick = TickOf(&InfectionScreen::SpinGaugeN3, show.infect.CopyForm)},
        {.interval = 0, .tick = TickOf(&InfectionScreen::InfectionStep, show.infect.CopyForm)},
        {.interval = 0, .tick = TickOf(&DosFuneral::GraveStep, show.DOSForm)},
    });
}

void RunSequence(const Show& show)
{
    // The further dialogs of each stage are shown by these screens
    // themselves; the closing screen's own result is not looked at.
    if (show.detect.DetcForm->ShowModal() == Platform::mrOk && show.setup.WizForm->ShowModal() == Platform::mrOk
        && show.CustForm->ShowModal() == Platform::mrOk && show.infect.CopyForm->ShowModal() == Platform::mrOk
        && show.DOSForm->ShowModal() == Platform::mrOk)
        show.InfoForm->ShowModal();
    show.shell.ForceExit();
}

void StartShow(Show& show)
{
    MakeMainForm(show);
    WriteIdleTable(show);
    BackdropScreen* mainForm = show.shell.MainForm.get();
    QObject::connect(mainForm, &BackdropScreen::FirstActivated, mainForm, [&show] {
        // The first screen plays a sound at once. Opened before the screens
        // are made, an output that fails gives its libraries back before the
        // screens take their memory, and the program's peak stays lower.
        Platform::OpenAudioOutput();
        // The other screens take longer to make than the backdrop takes to
        // appear: the user sees the program come up first.
        MakeScreens(show);
        RunSequence(show);
    });
}
