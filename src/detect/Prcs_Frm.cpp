/*
 * Builds the processor dialog from widget calls, with a memo that starts out holding the
 * instruction names. Unlike the keyboard dialog it checks nothing: OK sets mrOk directly, whatever
 * the memo holds. Neither the memo nor the button is kept in a member.
 */
#include "Prcs_Frm.h"

#include "platform/Sound.h"
#include "platform/Widgets.h"

#include <QGroupBox>
#include <QPushButton>

TPrcsForm* PrcsForm = nullptr;

namespace {

// Each line ends in one blank after the dash, ready for the answer.
QStringList InstructionLines()
{
    // One entry per memo line, 18 in all, so the last three lie below the fifteen visible lines
    // until the user scrolls.
    return {QStringLiteral("MOV - "), QStringLiteral("ADD - "), QStringLiteral("CMP - "), QStringLiteral("AND - "),
        QStringLiteral("OR - "), QStringLiteral("XOR - "), QStringLiteral("JMP - "), QStringLiteral("CALL - "),
        QStringLiteral("RET - "), QStringLiteral("PUSH - "), QStringLiteral("POP - "), QStringLiteral("IN - "),
        QStringLiteral("OUT - "), QStringLiteral("INC - "), QStringLiteral("DEC - "), QStringLiteral("MUL - "),
        QStringLiteral("DIV - "), QStringLiteral("Другие команды - ")};
}

} // namespace

TPrcsForm::TPrcsForm(QWidget* parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("PrcsForm"));
    SetFrame(Platform::Frame::Dialog, QStringLiteral("Найдено оборудование"));
    SetClientSize(377, 410);

    Platform::MakeLabel(
        this, "LabelPrcs", {16, 12, 345, 33}, QStringLiteral("   Определено, что Ваш компьютер оснащен ПРОЦЕССОРОМ."));
    // The label and the memo are children of this box, so their places count from its corner, not
    // from the form's.
    auto* box = Platform::MakeGroupBox(this, "GroupBoxPrcs", {16, 52, 345, 308});
    Platform::MakeLabel(box, "LabelInptPrcs", {12, 20, 321, 33},
        QStringLiteral("   Введите систему команд, поддерживаемых Вашим процессором:"));
    // Exactly fifteen whole lines high: no line is shown cut at the bottom.
    Platform::MakeMemo(box, "MemoPrcs", {12, 60, 321, 233}, InstructionLines());
    auto* ok = Platform::MakeButton(this, "ButtonOk", {151, 372, 75, 25}, QStringLiteral("&OK"));
    connect(ok, &QPushButton::clicked, this, [this] { SetModalResult(Platform::mrOk); });
    // Both roles go to the same button, so Enter and Esc also end the dialog with mrOk where the
    // focused control does not take the key itself.
    SetDefaultButton(ok);
    SetCancelButton(ok);
    CenterOnScreen();
}

void TPrcsForm::FormShow() { Platform::MessageBeep(Platform::kBeepExclamation); }
