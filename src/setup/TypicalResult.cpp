#include "TypicalResult.h"

#include "assets/Pictures.h"
#include "platform/app/Application.h"
#include "platform/app/FormBuilder.h"
#include "platform/audio/Sound.h"

#include <QLabel>
#include <QPushButton>

namespace {

using Platform::ControlKind;

Platform::FormSpec MxWrFormSpec()
{
    const QColor teal(0, 128, 128);
    // The labels lie over the picture and let it show through; the button
    // lies over both.
    return {.name = "MxWrForm",
        .frame = Platform::Frame::Dialog,
        .caption = QT_TRANSLATE_NOOP("MxWrForm", "Типичный результат"),
        .clientWidth = 333,
        .clientHeight = 333,
        .controls = {
            // Stretched without smoothing: the sign keeps its big square pixels.
            {.kind = ControlKind::Image,
                .name = "ImageMxWr",
                .place = {8, 8, 320, 320},
                .flags = Platform::Stretch,
                .picture = &Pictures::NoSpacePicture},
            {.kind = ControlKind::Label,
                .name = "LabelFree3GB",
                .place = {92, 96, 153, 209},
                .text = QT_TRANSLATE_NOOP("MxWrForm", "Освободите, пожалуйста, еще 3 GB дискового пространства"),
                .flags = Platform::Transparent | Platform::AlignCenter,
                .font = {.pixelHeight = 20, .color = teal, .bold = true}},
            {.kind = ControlKind::Label,
                .name = "LabelNoSpace",
                .place = {20, 32, 297, 89},
                .text = QT_TRANSLATE_NOOP("MxWrForm", "НЕДОСТАТОЧНО МЕСТА НА ДИСКЕ"),
                .flags = Platform::Transparent | Platform::AlignCenter,
                .font = {.pixelHeight = 20, .color = Qt::white, .bold = true}},
            {.kind = ControlKind::Button,
                .name = "ButtonOk",
                .place = {110, 240, 117, 36},
                .text = QStringLiteral("&OK"),
                .flags = Platform::Default | Platform::Cancel,
                .font = {.pixelHeight = 17, .color = Qt::black, .bold = true},
                .modalResult = Platform::mrOk},
        }};
}

} // namespace

TypicalResult::TypicalResult(QWidget* parent)
    : Screen(parent)
{
    Platform::BuildForm(*this, MxWrFormSpec());
    auto* free3GB = Platform::Find<QLabel>(*this, "LabelFree3GB");
    QFont underlined = free3GB->font();
    underlined.setUnderline(true);
    free3GB->setFont(underlined);
    m_labelNoSpace = Platform::Find<QLabel>(*this, "LabelNoSpace");
}

void TypicalResult::FormShow()
{
    m_soundFile = Platform::ProgramFile(QStringLiteral("Inst_Kox.da1"));
    // Nothing is started or stopped here, and the banner keeps the
    // visibility it had when the dialog last closed.
    m_alarmOn = false;
    Platform::MessageBeep(Platform::kBeepError);
}

void TypicalResult::FormHide() { SetAlarm(false); }

void TypicalResult::SetAlarm(bool on)
{
    if (on == m_alarmOn)
        return;
    m_alarmOn = on;
    if (on)
        Platform::PlaySoundFile(m_soundFile, Platform::SoundMode::Loop);
    else
        Platform::StopSound();
}

void TypicalResult::BlinkNoSpaceLabel(bool&)
{
    if (!isVisible())
        return;
    // The label's own flag, which it keeps while the dialog is closed.
    m_labelNoSpace->setVisible(m_labelNoSpace->isHidden());
    SetAlarm(!m_labelNoSpace->isHidden());
}
