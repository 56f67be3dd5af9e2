/*
 * Lists the two finale screens and gives the idle row that runs the grave's tick while DOSForm
 * exists.
 */
#include "FinaleScreens.h"

#include "DOS_Frm.h"
#include "Info_Frm.h"

Platform::ScreenList FinaleScreens() { return {Platform::ScreenOf(DOSForm), Platform::ScreenOf(InfoForm)}; }

IdleTable FinaleIdleRows()
{
    return {
        {0,
            [](bool& done) {
                if (DOSForm != nullptr)
                    DOSForm->GraveStep(done);
            }},
    };
}
