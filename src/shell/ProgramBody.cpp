/*
 * Builds the screens into their global pointers and deletes them in exactly the reverse order,
 * clearing each pointer so that null tests elsewhere see the screen is gone.
 */
#include "ProgramBody.h"

#include "Exit_Frm.h"
#include "Inst_Frm.h"
#include "Quit_Frm.h"
#include "detect/Detc_Frm.h"
#include "detect/Keyb_Frm.h"
#include "detect/Mont_Frm.h"
#include "detect/Prcs_Frm.h"

#include <vector>

void CreateScreens()
{
    MainForm = new TMainForm;
    ExitForm = new TExitForm;
    QuitForm = new TQuitForm;
    DetcForm = new TDetcForm;
    MontForm = new TMontForm;
    KeybForm = new TKeybForm;
    PrcsForm = new TPrcsForm;
    // The list copies the pointer's present value, so this must follow the creation of DetcForm.
    MainForm->SetScreenSequence({DetcForm});
}

void DestroyScreens()
{
    delete PrcsForm;
    PrcsForm = nullptr;
    delete KeybForm;
    KeybForm = nullptr;
    delete MontForm;
    MontForm = nullptr;
    delete DetcForm;
    DetcForm = nullptr;
    delete QuitForm;
    QuitForm = nullptr;
    delete ExitForm;
    ExitForm = nullptr;
    delete MainForm;
    MainForm = nullptr;
}
