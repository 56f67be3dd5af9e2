#include "FinaleStage.h"

#include "ClosingScreen.h"
#include "DosFuneral.h"

Stage FinaleStage::Parts()
{
    return {
        .screens = {Platform::ScreenOf(DOSForm), Platform::ScreenOf(InfoForm)},
        .sequence = {Entered(DOSForm), Entered(InfoForm)},
        .ticks = {ScreenTick<&DosFuneral::GraveStep>(0, DOSForm)},
    };
}
