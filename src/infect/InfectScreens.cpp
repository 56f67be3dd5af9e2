#include "InfectScreens.h"

#include "Copy_Frm.h"
#include "Dsk3_Frm.h"

Platform::ScreenList InfectScreens() { return {Platform::ScreenOf(CopyForm), Platform::ScreenOf(Dsk3Form)}; }

// Each tick reaches its screen through the screen's program-wide reference,
// so a table built before the screens (or outliving them) stays harmless.
IdleTable InfectIdleRows()
{
    return {
        {50,
            [](bool& done) {
                if (CopyForm != nullptr)
                    CopyForm->KeepMusicPlaying(done);
            }},
        {50,
            [](bool& done) {
                if (CopyForm != nullptr)
                    CopyForm->SpinGaugeN2(done);
            }},
        {50,
            [](bool& done) {
                if (CopyForm != nullptr)
                    CopyForm->SpinGaugeN3(done);
            }},
        {0,
            [](bool& done) {
                if (CopyForm != nullptr)
                    CopyForm->InfectionStep(done);
            }},
    };
}
