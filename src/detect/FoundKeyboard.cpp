#include "FoundKeyboard.h"

#include "StrToIntDef.h"
#include "platform/app/FormBuilder.h"
#include "platform/audio/Sound.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

FoundKeyboard* KeybForm = nullptr;

namespace {

using Platform::ControlKind;

Platform::FormSpec KeybFormSpec()
{
    return {"KeybForm", Platform::Frame::Dialog, QT_TRANSLATE_NOOP("KeybForm", "Найдено оборудование"), 273, 226,
        {
            {ControlKind::Label, "LabelKeyb", {16, 12, 241, 33},
                QT_TRANSLATE_NOOP("KeybForm", "   Определено, что Ваш компьютер оснащен КЛАВИАТУРОЙ.")},
            {ControlKind::GroupBox, "GroupBoxKeyb", {16, 52, 241, 113}},
            {ControlKind::Label, "LabelWhiteKeyb", {12, 20, 217, 33},
                QT_TRANSLATE_NOOP("KeybForm", "   Введите количество белых клавиш на вашей клавиатуре:"),
                Platform::NoFlags, {}, "GroupBoxKeyb"},
            {ControlKind::Edit, "EditKeyb", {12, 72, 217, 21}, {}, Platform::NoFlags, {}, "GroupBoxKeyb"},
            {ControlKind::Button, "ButtonOk", {99, 184, 75, 25}, QStringLiteral("&OK"),
                Platform::Default | Platform::Cancel},
        }};
}

} // namespace

FoundKeyboard::FoundKeyboard(QWidget* parent)
    : Screen(parent)
{
    Platform::BuildForm(*this, KeybFormSpec());
    m_editKeyb = Platform::Find<QLineEdit>(*this, "EditKeyb");
    connect(Platform::Find<QPushButton>(*this, "ButtonOk"), &QPushButton::clicked, this, &FoundKeyboard::ButtonOkClick);
}

void FoundKeyboard::FormShow() { Platform::MessageBeep(Platform::kBeepExclamation); }

void FoundKeyboard::ButtonOkClick()
{
    if (StrToIntDef(m_editKeyb->text(), 0) > 0)
        SetModalResult(Platform::mrOk);
}
