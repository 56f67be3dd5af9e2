#include "TypicalProblem.h"

#include "assets/Pictures.h"
#include "paths/Figures.h"
#include "paths/InstallState.h"
#include "platform/app/FormBuilder.h"
#include "platform/audio/Sound.h"

#include <QLabel>
#include <QPushButton>

TypicalProblem* MaxForm = nullptr;

namespace {

using Platform::ControlKind;

Platform::FormSpec MaxFormSpec()
{
    return {"MaxForm", Platform::Frame::Dialog, QStringLiteral("Типичная проблема при типичной установке"), 401, 184,
        {
            {.kind = ControlKind::Image,
                .name = "ImageError",
                .place = {16, 16, 32, 32},
                .picture = &Pictures::ErrorIcon},
            {ControlKind::Label, "LabelDiskNeed", {64, 16, 321, 33},
                QStringLiteral("Для установки всех компонентов программы требуется: ")},
            {ControlKind::Label, "LabelDiskFree", {64, 56, 321, 17}, QStringLiteral("На диске C: свободно: ")},
            {ControlKind::Label, "LabelStartFree", {64, 88, 321, 33},
                QStringLiteral("Освободите необходимое пространство и повторите установку")},
            {.kind = ControlKind::Button,
                .name = "ButtonOk",
                .place = {163, 140, 75, 25},
                .text = QStringLiteral("&OK"),
                .flags = Platform::Default | Platform::Cancel,
                .modalResult = Platform::mrOk},
        }};
}

QString Bytes(int64_t count) { return FormatFigure(count) + QStringLiteral(" байт"); }

} // namespace

TypicalProblem::TypicalProblem(QWidget* parent)
    : Screen(parent)
{
    Platform::BuildForm(*this, MaxFormSpec());
    m_labelDiskNeed = Platform::Find<QLabel>(*this, "LabelDiskNeed");
    m_labelDiskFree = Platform::Find<QLabel>(*this, "LabelDiskFree");
    m_diskNeedText = m_labelDiskNeed->text();
}

void TypicalProblem::FormShow()
{
    // The drive is the target drive, whatever the creation text says.
    m_labelDiskFree->setText(
        QStringLiteral("На диске ") + TargetDrive + QStringLiteral(" свободно: ") + Bytes(FreeSpaceOnTargetDrive()));
    m_labelDiskNeed->setText(m_diskNeedText + Bytes(ClaimedRequiredSpace()));
    Platform::MessageBeep(Platform::kBeepAsterisk);
}
