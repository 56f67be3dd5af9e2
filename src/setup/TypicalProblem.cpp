/*
 * Shows a dialog that sets the free space of the target drive against a required figure computed
 * from that same free space, so the need follows the drive and not the size of the program. The
 * constructor lays out the controls once and keeps the wording of the need label; FormShow then
 * measures the drive and rewrites both labels. The plan is held by reference, so it must outlive
 * the dialog.
 */
#include "TypicalProblem.h"

#include "assets/Pictures.h"
#include "paths/Figures.h"
#include "paths/InstallState.h"
#include "platform/app/FormBuilder.h"
#include "platform/audio/Sound.h"
#include "shell/BackdropScreen.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

namespace {

using Platform::ControlKind;

Platform::FormSpec MaxFormSpec()
{
    // The only button is both default and cancel, so Enter and Escape alike answer mrOk.
    return {.name = "MaxForm",
        .frame = Platform::Frame::Dialog,
        .caption = QT_TRANSLATE_NOOP("MaxForm", "Типичная проблема при типичной установке"),
        .clientWidth = 401,
        .clientHeight = 184,
        .controls = {
            {.kind = ControlKind::Image,
                .name = "ImageError",
                .place = {16, 16, 32, 32},
                .picture = &Pictures::ErrorIcon},
            {.kind = ControlKind::Label,
                .name = "LabelDiskNeed",
                .place = {64, 16, 321, 33},
                .text = QT_TRANSLATE_NOOP("MaxForm", "Для установки всех компонентов программы требуется: ")},
            {.kind = ControlKind::Label,
                .name = "LabelDiskFree",
                .place = {64, 56, 321, 17},
                .text = QT_TRANSLATE_NOOP("MaxForm", "На диске C: свободно: ")},
            {.kind = ControlKind::Label,
                .name = "LabelStartFree",
                .place = {64, 88, 321, 33},
                .text = QT_TRANSLATE_NOOP("MaxForm", "Освободите необходимое пространство и повторите установку")},
            {.kind = ControlKind::Button,
                .name = "ButtonOk",
                .place = {163, 140, 75, 25},
                .text = QStringLiteral("&OK"),
                .flags = Platform::Default | Platform::Cancel,
                .modalResult = Platform::mrOk},
        }};
}

// The space before the unit is part of the translated text, so a translation has to keep it.
QString Bytes(int64_t count) { return FormatFigure(count) + QCoreApplication::translate("MaxForm", " байт"); }

} // namespace

TypicalProblem::TypicalProblem(const Installation& plan, QWidget* parent)
    : Screen(parent)
    , m_plan(plan)
{
    Platform::BuildForm(*this, MaxFormSpec());
    // The names must match those in MaxFormSpec, and the labels exist only after BuildForm.
    m_labelDiskNeed = Platform::Find<QLabel>(*this, "LabelDiskNeed");
    m_labelDiskFree = Platform::Find<QLabel>(*this, "LabelDiskFree");
    m_diskNeedText = m_labelDiskNeed->text();
}

void TypicalProblem::FormShow()
{
    // The drive is the target drive, whatever the creation text says.
    const QString& drive = m_plan.targetDrive;
    // One measurement feeds both labels, so the two figures agree even if the disk changes
    // meanwhile.
    const int64_t free = FreeSpaceOnDrive(drive);
    m_labelDiskFree->setText(QCoreApplication::translate("MaxForm", "На диске %1 свободно: ").arg(drive) + Bytes(free));
    m_labelDiskNeed->setText(m_diskNeedText + Bytes(ClaimedRequiredSpace(free)));
    Platform::MessageBeep(Platform::kBeepAsterisk);
}
