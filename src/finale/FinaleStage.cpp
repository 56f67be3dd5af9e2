/*
 * Describes the finale as two screen factories, their order and the grave's tick; the factories
 * capture this stage, so it must outlive them.
 */
#include "FinaleStage.h"

#include "ClosingScreen.h"
#include "DosFuneral.h"

Stage FinaleStage::Parts()
{
    return {
        .screens = {Platform::ScreenOf<DosFuneral>(DOSForm, [this] { return new DosFuneral(shell); }),
            Platform::ScreenOf<ClosingScreen>(InfoForm, [this] { return new ClosingScreen(shell); })},
        .sequence = {Entered(DOSForm), Entered(InfoForm)},
        .ticks = {ScreenTick<&DosFuneral::GraveStep>(0, DOSForm)},
    };
}
