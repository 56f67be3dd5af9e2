#include "PortableWarning.h"

#include "platform/app/FormBuilder.h"
#include "platform/audio/Sound.h"

#include <QPushButton>

PortableWarning* PrNwForm = nullptr;

namespace {

using Platform::ControlKind;

Platform::FormSpec PrNwFormSpec()
{
    return {"PrNwForm", Platform::Frame::Dialog, QStringLiteral("Warning!!!"), 297, 160,
        {
            {ControlKind::Label, "LabelWarn", {16, 16, 265, 89},
                QT_TRANSLATE_NOOP("PrNwForm",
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

void PortableWarning::FormShow() { Platform::MessageBeep(Platform::kBeepAsterisk); }
