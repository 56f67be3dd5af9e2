#include "ProgramBody.h"

#include "detect/Detc_Frm.h"
#include "detect/DetectScreens.h"
#include "finale/DOS_Frm.h"
#include "finale/FinaleScreens.h"
#include "finale/Info_Frm.h"
#include "setup/SetupScreens.h"
#include "setup/Wiz_Frm.h"
#include "shell/Inst_Frm.h"
#include "shell/ShellScreens.h"

const Platform::ScreenList& ProgramScreens()
{
    static const Platform::ScreenList screens
        = Platform::Concatenated({ShellScreens(), DetectScreens(), SetupScreens(), FinaleScreens()});
    return screens;
}

namespace {

// The idle table in the order of every pass: slots 1 to 3 of the shell, then
// the slots of the later stages.
IdleTable ProgramIdleTable()
{
    IdleTable table = ShellIdleRows();
    for (IdleRow& row : SetupIdleRows())
        table.push_back(std::move(row));
    const IdleTable finale = FinaleIdleRows();
    table.insert(table.end(), finale.begin(), finale.end());
    return table;
}

} // namespace

void CreateScreens()
{
    Platform::CreateScreens(ProgramScreens());
    MainForm->SetIdleTable(ProgramIdleTable());
    MainForm->SetScreenSequence({DetcForm, WizForm, DOSForm, InfoForm});
}

void DestroyScreens() { Platform::DestroyScreens(ProgramScreens()); }
