#include "CustomStage.h"

#include "CustomInstall.h"

Stage CustomStage::Parts()
{
    return {
        .screens = {Platform::ScreenOf(CustForm)},
        .sequence = {Entered(CustForm)},
        .ticks = {ScreenTick<&CustomInstall::UpdateCountdown>(0, CustForm)},
    };
}
