/*
 * Declares four screens but enters only the search in the sequence; the search is given this stage
 * and opens the other three itself.
 */
#include "DetectStage.h"

#include "FoundKeyboard.h"
#include "FoundMonitor.h"
#include "FoundProcessor.h"
#include "HardwareSearch.h"

Stage DetectStage::Parts()
{
    return {
        .screens = {Platform::ScreenOf<HardwareSearch>(DetcForm, [this] { return new HardwareSearch(*this); }),
            Platform::ScreenOf(MontForm), Platform::ScreenOf(KeybForm), Platform::ScreenOf(PrcsForm)},
        .sequence = {Entered(DetcForm)},
    };
}
