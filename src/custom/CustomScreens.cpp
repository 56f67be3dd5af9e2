/*
 * Offers CustForm as a screen and passes idle passes on to its countdown once the form exists.
 */
#include "CustomScreens.h"

#include "Cust_Frm.h"

Platform::ScreenList CustomScreens() { return {Platform::ScreenOf(CustForm)}; }

IdleTable CustomIdleRows()
{
    return {
        {0,
            [](bool& done) {
                if (CustForm != nullptr)
                    CustForm->UpdateCountdown(done);
            }},
    };
}
