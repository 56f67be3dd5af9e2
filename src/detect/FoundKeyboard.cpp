/*
 * Builds a modal dialog from a form description and gives it the result mrOk only when the edit
 * holds a number above zero. The constructor lays out the controls first and then looks two of
 * them up by name, so the names in the description and in the lookups must agree. OK has no modal
 * result in the description; its click goes through ButtonOkClick, which decides.
 */
#include "FoundKeyboard.h"

#include "StrToIntDef.h"
#include "platform/app/FormBuilder.h"
#include "platform/audio/Sound.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

using Platform::ControlKind;

Platform::FormSpec KeybFormSpec()
{
    return {.name = "KeybForm",
        .frame = Platform::Frame::Dialog,
        .caption = QT_TRANSLATE_NOOP("KeybForm", "Найдено оборудование"),
        .clientWidth = 273,
        .clientHeight = 226,
        .controls = {
            {.kind = ControlKind::Label,
                .name = "LabelKeyb",
                .place = {16, 12, 241, 33},
                .text = QT_TRANSLATE_NOOP("KeybForm", "   Определено, что Ваш компьютер оснащен КЛАВИАТУРОЙ.")},
            {.kind = ControlKind::GroupBox, .name = "GroupBoxKeyb", .place = {16, 52, 241, 113}},
            {.kind = ControlKind::Label,
                .name = "LabelWhiteKeyb",
                .place = {12, 20, 217, 33},
                .text = QT_TRANSLATE_NOOP("KeybForm", "   Введите количество белых клавиш на вашей клавиатуре:"),
                .parent = "GroupBoxKeyb"},
            {.kind = ControlKind::Edit, .name = "EditKeyb", .place = {12, 72, 217, 21}, .parent = "GroupBoxKeyb"},
            {.kind = ControlKind::Button,
                .name = "ButtonOk",
                .place = {99, 184, 75, 25},
                .text = QStringLiteral("&OK"),
                .flags = Platform::Default | Platform::Cancel},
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
    // Text that is no number becomes the default 0 and fails the test just as "-5" does, so the
    // click sets no result and the user can type again. "$10" is read as hexadecimal 16 and
    // passes.
    if (StrToIntDef(m_editKeyb->text(), 0) > 0)
        SetModalResult(Platform::mrOk);
}
