#include "ProgramBody.h"

#include "custom/Cust_Frm.h"
#include "custom/CustomScreens.h"
#include "detect/Detc_Frm.h"
#include "detect/DetectScreens.h"
#include "finale/DOS_Frm.h"
#include "finale/FinaleScreens.h"
#include "finale/Info_Frm.h"
#include "infect/Copy_Frm.h"
#include "infect/InfectScreens.h"
#include "platform/Sound.h"
#include "setup/SetupScreens.h"
#include "setup/Wiz_Frm.h"
#include "shell/Inst_Frm.h"
#include "shell/ShellScreens.h"

namespace {

// The screens of the show, after the shell's.
const Platform::ScreenList& StageScreens()
{
    static const Platform::ScreenList screens
        = Platform::Concatenated({DetectScreens(), SetupScreens(), CustomScreens(), InfectScreens(), FinaleScreens()});
    return screens;
}

// The idle table in the order of every pass: slots 1 to 3 of the shell, then
// the slots of the later stages.
IdleTable ProgramIdleTable()
{
    IdleTable table = ShellIdleRows();
    for (IdleRow& row : SetupIdleRows())
        table.push_back(std::move(row));
    for (IdleRow& row : CustomIdleRows())
        table.push_back(std::move(row));
    for (IdleRow& row : InfectIdleRows())
        table.push_back(std::move(row));
    for (IdleRow& row : FinaleIdleRows())
        table.push_back(std::move(row));
    return table;
}

} // namespace

const Platform::ScreenList& ProgramScreens()
{
    static const Platform::ScreenList screens = Platform::Concatenated({ShellScreens(), StageScreens()});
    return screens;
}

void CreateScreens()
{
    // Main form first: creating it sets up the installation state and the
    // scheduler. Its rows reach each screen through the screen's reference,
    // so they wait harmlessly until the screens exist.
    Platform::CreateScreens(BackdropScreens());
    MainForm->SetIdleTable(ProgramIdleTable());
    // The other screens take longer to create than the backdrop takes to
    // appear; the user sees the program come up first. Until its first
    // activation the backdrop cannot be closed, and Ctrl+Break ends the
    // program without the dialogs.
    MainForm->SetShowPreparation([] {
        // The first screen plays a sound at once. Opened before the screens
        // are made, an output that fails gives its libraries back before
        // the screens take their memory, and the program's peak stays lower.
        Platform::OpenAudioOutput();
        Platform::CreateScreens(ExitDialogScreens());
        Platform::CreateScreens(StageScreens());
        MainForm->SetScreenSequence({DetcForm, WizForm, CustForm, CopyForm, DOSForm, InfoForm});
    });
}

void DestroyScreens() { Platform::DestroyScreens(ProgramScreens()); }
