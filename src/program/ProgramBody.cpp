#include "ProgramBody.h"

#include "custom/CustomStage.h"
#include "detect/DetectStage.h"
#include "finale/FinaleStage.h"
#include "infect/InfectStage.h"
#include "platform/audio/Sound.h"
#include "setup/SetupStage.h"
#include "shell/BackdropScreen.h"
#include "shell/ShellStage.h"

// The stages' screens are made in this order, their ticks take the idle
// table's slots in this order, and the show enters the screens of their
// sequences in this order.
const std::vector<Stage>& Show()
{
    static const std::vector<Stage> stages {Stages().shell.Parts(), Stages().detect.Parts(), Stages().setup.Parts(),
        Stages().custom.Parts(), Stages().infect.Parts(), Stages().finale.Parts()};
    return stages;
}

ShowStages& Stages()
{
    static ShowStages stages;
    return stages;
}

const Platform::ScreenList& ProgramScreens()
{
    static const Platform::ScreenList screens
        = Platform::Concatenated({Stages().shell.BackdropScreens(), ScreensOf(Show())});
    return screens;
}

BackdropScreen& CreateScreens()
{
    // Main form first: creating it sets up the installation state and the
    // scheduler. Its rows reach each screen through the screen's reference,
    // so they wait harmlessly until the screens exist.
    Platform::CreateScreens(Stages().shell.BackdropScreens());
    BackdropScreen& mainForm = *Stages().shell.MainForm;
    mainForm.SetIdleTable(TicksOf(Show()));
    // The other screens take longer to create than the backdrop takes to
    // appear; the user sees the program come up first. Until its first
    // activation the backdrop cannot be closed, and Ctrl+Break ends the
    // program without the dialogs.
    mainForm.SetShowPreparation([&mainForm] {
        // The first screen plays a sound at once. Opened before the screens
        // are made, an output that fails gives its libraries back before
        // the screens take their memory, and the program's peak stays lower.
        Platform::OpenAudioOutput();
        Platform::CreateScreens(ScreensOf(Show()));
        mainForm.SetScreenSequence(SequenceOf(Show()));
    });
    return mainForm;
}

void DestroyScreens() { Platform::DestroyScreens(ProgramScreens()); }
