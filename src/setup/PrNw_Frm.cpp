/*
 * Shows a warning with OK and Cancel, beeps when shown, and turns the clicked button into the
 * form's modal result.
 */
#include "PrNw_Frm.h"

#include "platform/FormBuilder.h"
#include "platform/Sound.h"

#include <QPushButton>

// Null at the start, and the constructor does not set it: whoever makes the form has to store it
// here.
TPrNwForm* PrNwForm = nullptr;

namespace {

using Platform::ControlKind;

// The values are given by position, so they must keep the order of the fields.
Platform::FormSpec PrNwFormSpec()
{
    return {"PrNwForm", Platform::Frame::Dialog, QStringLiteral("Warning!!!"), 297, 160,
        {
            {ControlKind::Label, "LabelWarn", {16, 16, 265, 89},
                QStringLiteral("   Внимание! Ваш компьютер не является совместимым с выбранным типом. "
                               "По-видимому, Ваш компьютер слишком устарел. Замените компьютер и нажмите \"OK\"")},
            {ControlKind::Button, "ButtonOk", {56, 120, 75, 25}, QStringLiteral("&OK"), Platform::Default},
            {ControlKind::Button, "ButtonCancel", {166, 120, 75, 25}, QStringLiteral("Отмена"), Platform::Cancel},
        }};
}

} // namespace

TPrNwForm::TPrNwForm(QWidget* parent)
    : Screen(parent)
{
    Platform::BuildForm(*this, PrNwFormSpec());
    // The form description names no modal results, so the clicks set them here, after BuildForm
    // has made the buttons.
    connect(Platform::Find<QPushButton>(*this, "ButtonOk"), &QPushButton::clicked, this,
        [this] { SetModalResult(Platform::mrOk); });
    connect(Platform::Find<QPushButton>(*this, "ButtonCancel"), &QPushButton::clicked, this,
        [this] { SetModalResult(Platform::mrCancel); });
}

void TPrNwForm::FormShow() { Platform::MessageBeep(Platform::kBeepAsterisk); }
