/*
 * Lists the search form first, then the monitor, keyboard and processor dialogs.
 */
#include "DetectScreens.h"

#include "Detc_Frm.h"
#include "Keyb_Frm.h"
#include "Mont_Frm.h"
#include "Prcs_Frm.h"

Platform::ScreenList DetectScreens()
{
    return {Platform::ScreenOf(DetcForm), Platform::ScreenOf(MontForm), Platform::ScreenOf(KeybForm),
        Platform::ScreenOf(PrcsForm)};
}
