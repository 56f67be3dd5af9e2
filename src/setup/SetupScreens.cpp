#include "SetupScreens.h"

#include "Cmp_Frm.h"
#include "Max_Frm.h"
#include "MxWr_Frm.h"
#include "Port_Frm.h"
#include "PrNw_Frm.h"
#include "Wiz_Frm.h"

Platform::ScreenList SetupScreens()
{
    return {Platform::ScreenOf(WizForm), Platform::ScreenOf(MaxForm), Platform::ScreenOf(MxWrForm),
        Platform::ScreenOf(PortForm), Platform::ScreenOf(PrNwForm), Platform::ScreenOf(CmpForm)};
}

// Each tick reaches its screen through the program-wide reference, so a
// table built before the screens (or outliving them) stays harmless.
IdleTable SetupIdleRows()
{
    return {
        {500,
            [](bool& done) {
                if (WizForm != nullptr)
                    WizForm->BlendSkeletonRow(done);
            }},
        {700,
            [](bool& done) {
                if (MxWrForm != nullptr)
                    MxWrForm->BlinkNoSpaceLabel(done);
            }},
    };
}
