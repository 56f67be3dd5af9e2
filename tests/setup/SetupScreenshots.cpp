// Pictures of the wizard at the factors 50, 25 and 0 and of every dialog of
// its choices, for people to look at: setup_screenshots DIRECTORY. Not a
// test; run it on a display (or QT_QPA_PLATFORM=offscreen).
#include "platform/app/Application.h"
#include "platform/audio/Sound.h"
#include "platform/widgets/ClassicStyle.h"
#include "setup/CompactInstall.h"
#include "setup/PortableChoice.h"
#include "setup/PortableWarning.h"
#include "setup/SetupStage.h"
#include "setup/SetupWizard.h"
#include "setup/TypicalProblem.h"
#include "setup/TypicalResult.h"
#include "shell/Shell.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <cstdio>

namespace {

// Filled in by main before the first Save, which joins each picture name to it with a slash.
QString g_directory;

void Save(QWidget* screen, const QString& name)
{
    // Pending show, layout and paint events are handled first, so the grab sees the settled window
    // and not a half laid out one.
    QApplication::processEvents();
    const QString path = g_directory + QLatin1Char('/') + name + QStringLiteral(".png");
    screen->grab().save(path);
    std::printf("%s\n", qPrintable(path));
}

// Sets the fade one step away from the wanted factor and runs a single pass into it: 25 starts
// from 26 and falls, 0 starts from 1. The top factor has nothing above it to fall from, so it
// alone is reached by rising. The wizard must be visible, because a hidden one leaves the flag set
// and the loop would end after one call with nothing blended.
void WizardAt(SetupWizard* wizard, uint8_t factor)
{
    // The pass before lands on the factor wanted.
    wizard->RunState().blendRising = factor == kBlendFactorMax;
    wizard->RunState().blendFactor = wizard->RunState().blendRising ? factor - 1 : factor + 1;
    wizard->RunState().blendRow = 0;
    bool done = false;
    while (!done) {
        // The tick only clears the flag while rows remain, so it has to be set again before each
        // call.
        done = true;
        wizard->BlendSkeletonRow(done);
    }
    Save(wizard, QStringLiteral("wizard-factor-%1").arg(factor));
}

// Gives the form its ticks by hand: three for a picture in mid-run, then seven more, ten in all,
// for the finished state. The form remembers that it has run, so a second call on the same form
// pictures the repeat texts.
void CompactRun(CompactInstall* compact, const QString& name)
{
    compact->show();
    for (int tick = 0; tick < 3; ++tick)
        compact->TimerCmpTimer();
    Save(compact, name + QStringLiteral("-running"));
    for (int tick = 0; tick < 7; ++tick)
        compact->TimerCmpTimer();
    Save(compact, name + QStringLiteral("-done"));
    compact->hide();
}

} // namespace

int main(int argc, char** argv)
{
    Platform::Application application(argc, argv);
    Platform::ApplyClassicLook(application);
    g_directory = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("setup-screenshots");
    QDir().mkpath(g_directory);
    Shell shell;
    shell.plan = PlannedInstallation();
    shell.MainForm = std::make_unique<BackdropScreen>([&shell] { return shell.ConfirmExit(); });
    // The quit advice comes before the exit question and that before the wizard, since each is
    // handed a reference to the one made earlier.
    shell.QuitForm = std::make_unique<QuitAdvice>();
    shell.ExitForm = std::make_unique<ExitQuestion>(*shell.QuitForm);
    SetupStage setup;
    setup.WizForm = std::make_unique<SetupWizard>(setup, *shell.ExitForm);
    setup.MaxForm = std::make_unique<TypicalProblem>(shell.plan);
    setup.MxWrForm = std::make_unique<TypicalResult>();
    setup.PortForm = std::make_unique<PortableChoice>();
    setup.PrNwForm = std::make_unique<PortableWarning>();
    setup.CmpForm = std::make_unique<CompactInstall>();

    setup.WizForm->show();
    for (const uint8_t factor : {uint8_t(50), uint8_t(25), uint8_t(0)})
        WizardAt(setup.WizForm.get(), factor);
    setup.WizForm->hide();

    for (QWidget* dialog :
        std::initializer_list<QWidget*> {setup.MaxForm.get(), setup.PortForm.get(), setup.PrNwForm.get()}) {
        dialog->show();
        Save(dialog, dialog->objectName());
        dialog->hide();
    }
    setup.MxWrForm->show();
    Save(setup.MxWrForm.get(), QStringLiteral("MxWrForm-banner"));
    // One blink tick is enough to turn the banner from shown to hidden; the flag it returns is not
    // needed.
    bool done = true;
    setup.MxWrForm->BlinkNoSpaceLabel(done);
    Save(setup.MxWrForm.get(), QStringLiteral("MxWrForm-no-banner"));
    setup.MxWrForm->hide();
    CompactRun(setup.CmpForm.get(), QStringLiteral("CmpForm-first"));
    CompactRun(setup.CmpForm.get(), QStringLiteral("CmpForm-repeat"));

    Platform::StopSound();
    return 0;
}
