#include "DetectStage.h"

#include "FoundKeyboard.h"
#include "FoundMonitor.h"
#include "FoundProcessor.h"
#include "HardwareSearch.h"

Stage DetectStage()
{
    return {
        .screens = {Platform::ScreenOf(DetcForm), Platform::ScreenOf(MontForm), Platform::ScreenOf(KeybForm),
            Platform::ScreenOf(PrcsForm)},
        .sequence = {Entered(DetcForm)},
    };
}
