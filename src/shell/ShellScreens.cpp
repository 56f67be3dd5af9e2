#include "ShellScreens.h"

#include "Exit_Frm.h"
#include "Inst_Frm.h"
#include "Quit_Frm.h"

Platform::ScreenList BackdropScreens() { return {Platform::ScreenOf(MainForm)}; }

Platform::ScreenList ExitDialogScreens() { return {Platform::ScreenOf(ExitForm), Platform::ScreenOf(QuitForm)}; }

Platform::ScreenList ShellScreens() { return Platform::Concatenated({BackdropScreens(), ExitDialogScreens()}); }

// Each tick reaches its screen through the screen's program-wide reference,
// so a table built before the screens (or outliving them) stays harmless.
IdleTable ShellIdleRows()
{
    return {
        {700,
            [](bool& done) {
                if (MainForm != nullptr)
                    MainForm->BlinkInstallPanel(done);
            }},
        {100,
            [](bool& done) {
                if (ExitForm != nullptr)
                    ExitForm->JitterConfirmIcon(done);
            }},
        {100,
            [](bool& done) {
                if (QuitForm != nullptr)
                    QuitForm->BounceErrorIcon(done);
            }},
    };
}

bool MayCloseScreen(int modalResult)
{
    return modalResult == Platform::mrOk || (ExitForm != nullptr && ExitForm->ConfirmExit());
}
