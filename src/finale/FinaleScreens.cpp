#include "FinaleScreens.h"

#include "DOS_Frm.h"

Platform::ScreenList FinaleScreens() { return {Platform::ScreenOf(DOSForm)}; }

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
