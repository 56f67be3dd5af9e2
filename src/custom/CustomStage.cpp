/*
 * Describes the stage around CustForm: how the form is made, its place in the sequence and its
 * idle tick.
 */
#include "CustomStage.h"

#include "CustomInstall.h"

Stage CustomStage::Parts()
{
    return {
        .screens = {Platform::ScreenOf<CustomInstall>(CustForm, [this] { return new CustomInstall(shell); })},
        .sequence = {Entered(CustForm)},
        .ticks = {ScreenTick<&CustomInstall::UpdateCountdown>(0, CustForm)},
    };
}
