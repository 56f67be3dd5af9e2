/*
 * Shows a warning with OK and Cancel and sounds a beep as it appears. The class keeps no state:
 * the result goes back to the wizard, whose loop alone decides whether the warning returns.
 */
#include "PortableWarning.h"

#include "platform/app/FormBuilder.h"
#include "platform/audio/Sound.h"

#include <QPushButton>

namespace {

using Platform::ControlKind;

// Each button carries its own modal result, so no click handler is needed in this class.
Platform::FormSpec PrNwFormSpec()
{
    return {.name = "PrNwForm",
        .frame = Platform::Frame::Dialog,
        .caption = QStringLiteral("Warning!!!"),
        .clientWidth = 297,
        .clientHeight = 160,
        .controls = {
            {.kind = ControlKind::Label,
                .name = "LabelWarn",
                .place = {16, 16, 265, 89},
                .text = QT_TRANSLATE_NOOP("PrNwForm",
                    "   Внимание! Ваш компьютер не является совместимым с выбранным типом. "
                    "По-видимому, Ваш компьютер слишком устарел. Замените компьютер и нажмите \"OK\"")},
            {.kind = ControlKind::Button,
                .name = "ButtonOk",
                .place = {56, 120, 75, 25},
                .text = QStringLiteral("&OK"),
                .flags = Platform::Default,
                .modalResult = Platform::mrOk},
            {.kind = ControlKind::Button,
                .name = "ButtonCancel",
                .place = {166, 120, 75, 25},
                .text = QT_TRANSLATE_NOOP("PrNwForm", "Отмена"),
                .flags = Platform::Cancel,
                .modalResult = Platform::mrCancel},
        }};
}

} // namespace

PortableWarning::PortableWarning(QWidget* parent)
    : Screen(parent)
{
    Platform::BuildForm(*this, PrNwFormSpec());
}

// The beep belongs to the showing, not to the construction: the form is made once but shown again
// after each OK, and sounds each time.
void PortableWarning::FormShow() { Platform::MessageBeep(Platform::kBeepAsterisk); }
