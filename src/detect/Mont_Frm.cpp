/*
 * Builds the monitor dialog directly from widget calls; OK, Enter and Esc all end it with mrOk.
 */
#include "Mont_Frm.h"

#include "platform/Sound.h"
#include "platform/Widgets.h"

#include <QPushButton>

TMontForm* MontForm = nullptr;

TMontForm::TMontForm(QWidget* parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("MontForm"));
    SetFrame(Platform::Frame::Dialog, QStringLiteral("Найдено оборудование"));
    SetClientSize(273, 210);

    Platform::MakeLabel(
        this, "LabelMont", {16, 12, 241, 33}, QStringLiteral("   Определено, что Ваш компьютер оснащен МОНИТОРОМ."));
    // The last argument is the index of the choice selected at first, counted from 0. The group is
    // not kept in a member, since no code here reads the choice.
    Platform::MakeRadioGroup(this, "RadioGroupMont", {16, 56, 241, 97}, QStringLiteral(" Выберите тип монитора "),
        {QStringLiteral("Дисплей"), QStringLiteral("Телевизор")}, 0);
    auto* ok = Platform::MakeButton(this, "ButtonOk", {99, 172, 75, 25}, QStringLiteral("&OK"));
    connect(ok, &QPushButton::clicked, this, [this] { SetModalResult(Platform::mrOk); });
    SetDefaultButton(ok);
    SetCancelButton(ok);
    CenterOnScreen();
}

void TMontForm::FormShow() { Platform::MessageBeep(Platform::kBeepExclamation); }
