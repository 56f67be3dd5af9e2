/*
 * Builds the keyboard dialog control by control and keeps it open until the edit holds a positive
 * whole number. Both the default and the cancel role go to OK, so Enter and Esc pass through the
 * same check as a click.
 */
#include "Keyb_Frm.h"

#include "StrToIntDef.h"
#include "platform/Sound.h"
#include "platform/Widgets.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

// Null until something outside this constructor assigns the form; building a TKeybForm does not
// set it.
TKeybForm* KeybForm = nullptr;

TKeybForm::TKeybForm(QWidget* parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("KeybForm"));
    SetFrame(Platform::Frame::Dialog, QStringLiteral("Найдено оборудование"));
    SetClientSize(273, 226);

    Platform::MakeLabel(
        this, "LabelKeyb", {16, 12, 241, 33}, QStringLiteral("   Определено, что Ваш компьютер оснащен КЛАВИАТУРОЙ."));
    auto* box = Platform::MakeGroupBox(this, "GroupBoxKeyb", {16, 52, 241, 113});
    Platform::MakeLabel(box, "LabelWhiteKeyb", {12, 20, 217, 33},
        QStringLiteral("   Введите количество белых клавиш на вашей клавиатуре:"));
    m_editKeyb = Platform::MakeEdit(box, "EditKeyb", {12, 72, 217, 21});
    auto* ok = Platform::MakeButton(this, "ButtonOk", {99, 184, 75, 25}, QStringLiteral("&OK"));
    connect(ok, &QPushButton::clicked, this, &TKeybForm::ButtonOkClick);
    SetDefaultButton(ok);
    SetCancelButton(ok);
    CenterOnScreen();
}

void TKeybForm::FormShow() { Platform::MessageBeep(Platform::kBeepExclamation); }

void TKeybForm::ButtonOkClick()
{
    // The default 0 makes empty or unreadable text fail the same test as a typed 0; "+88" passes
    // as 88.
    if (StrToIntDef(m_editKeyb->text(), 0) > 0)
        SetModalResult(Platform::mrOk);
}
