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
#include "setup/SetupScreens.h"
#include "setup/Wiz_Frm.h"
#include "shell/Inst_Frm.h"
#include "shell/ShellScreens.h"

const Platform::ScreenList& ProgramScreens()
{
    static const Platform::ScreenList screens
        = Platform::Concatenated(
            {ShellScreens(), DetectScreens(), SetupScreens(), CustomScreens(), InfectScreens(), FinaleScreens()});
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
    for (IdleRow& row : CustomIdleRows())
        table.push_back(std::move(row));
    for (IdleRow& row : InfectIdleRows())
        table.push_back(std::move(row));
    for (IdleRow& row : FinaleIdleRows())
        table.push_back(std::move(row));
    return table;
}

} // namespace

void CreateScreens()
{
    Platform::CreateScreens(ProgramScreens());
    MainForm->SetIdleTable(ProgramIdleTable());
    MainForm->SetScreenSequence({DetcForm, WizForm, CustForm, CopyForm, DOSForm, InfoForm});
}

void DestroyScreens() { Platform::DestroyScreens(ProgramScreens()); }
