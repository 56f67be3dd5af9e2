#include "InfectionScreen.h"

#include "Disk3Prompt.h"
#include "InfectMessages.h"
#include "InfectStage.h"
#include "TargetSurvey.h"
#include "paths/Figures.h"
#include "paths/InstallState.h"
#include "paths/PathFunctions.h"
#include "platform/app/Application.h"
#include "platform/app/FormBuilder.h"
#include "platform/app/MessageBox.h"
#include "platform/app/Random.h"
#include "platform/audio/MediaPlayer.h"
#include "platform/widgets/Gauge.h"
#include "platform/widgets/RichEditView.h"
#include "shell/BackdropScreen.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

namespace {

using Platform::ControlKind;
using Platform::Gauge;

const char* const kDamagingSector = QT_TRANSLATE_NOOP("CopyForm", "Повреждается сектор:");
const char* const kRestoringSector = QT_TRANSLATE_NOOP("CopyForm", "Восстанавливается сектор:");
const char* const kInfectingFile = QT_TRANSLATE_NOOP("CopyForm", "Заражается файл:");
const char* const kCuringFile = QT_TRANSLATE_NOOP("CopyForm", "Лечится файл:");

Platform::ControlSpec Bar(const char* name, Gauge::Kind bar, Platform::Place place, int maximum, QColor fill)
{
    return {.kind = ControlKind::Gauge,
        .name = name,
        .place = place,
        .gauge = {.bar = bar, .maximum = maximum, .fill = fill}};
}

Platform::FormSpec CopyFormSpec()
{
    return {.name = "CopyForm",
        .frame = Platform::Frame::Dialog,
        .caption = QT_TRANSLATE_NOOP("CopyForm", "Установка вируса на диск"),
        .clientWidth = 622,
        .clientHeight = 423,
        .controls = {
            {.kind = ControlKind::Label,
                .name = "LabelSizeStr",
                .place = {16, 16, 137, 33},
                .text = QT_TRANSLATE_NOOP("CopyForm", "Заражено байт:"),
                .flags = Platform::AlignCenter},
            {.kind = ControlKind::Label,
                .name = "LabelSize",
                .place = {16, 40, 129, 16},
                .text = QStringLiteral("0"),
                .flags = Platform::AlignCenter | Platform::NoWordWrap},
            {.kind = ControlKind::Label,
                .name = "LabelSectStr",
                .place = {160, 264, 201, 16},
                .text = kDamagingSector,
                .flags = Platform::NoWordWrap},
            {.kind = ControlKind::Label,
                .name = "LabelSect",
                .place = {360, 264, 89, 16},
                .flags = Platform::AlignRight | Platform::NoWordWrap},
            {.kind = ControlKind::Label,
                .name = "LabelFileStr",
                .place = {160, 320, 185, 16},
                .text = kInfectingFile,
                .flags = Platform::NoWordWrap},
            {.kind = ControlKind::Label,
                .name = "LabelFile",
                .place = {304, 320, 305, 16},
                .flags = Platform::NoWordWrap},
            {.kind = ControlKind::RichEdit, .name = "RichEditFile", .place = {160, 16, 449, 233}},
            Bar("GaugeN1", Gauge::Kind::VerticalBar, {16, 64, 33, 345}, 100, Qt::black),
            Bar("GaugeN2", Gauge::Kind::VerticalBar, {64, 64, 33, 345}, 17, QColor(0, 128, 0)),
            Bar("GaugeN3", Gauge::Kind::VerticalBar, {112, 64, 33, 345}, 100, QColor(255, 0, 0)),
            Bar("GaugeSect", Gauge::Kind::HorizontalBar, {160, 280, 449, 25}, 100, QColor(0, 255, 0)),
            Bar("GaugeFile", Gauge::Kind::HorizontalBar, {160, 336, 449, 25}, 100, QColor(0, 0, 255)),
            {.kind = ControlKind::Button,
                .name = "ButtonCancel",
                .place = {520, 378, 90, 30},
                .text = QT_TRANSLATE_NOOP("CopyForm", "&Выход"),
                .flags = Platform::Cancel,
                .modalResult = Platform::mrCancel},
        },
        .icons = Platform::BorderIcons::Close};
}

} // namespace

InfectionScreen::InfectionScreen(
    const InfectStage& stage, const Installation& plan, ExitQuestion& exitQuestion, QWidget* parent)
    : ShowScreen(exitQuestion, parent)
    , m_engine(*this, m_reader, Platform::SystemTickClock(), [](int64_t n) { return Platform::Random64(n); })
    , m_stage(stage)
    , m_plan(plan)
{
    Platform::BuildForm(*this, CopyFormSpec());
    m_richEditFile = Platform::Find<Platform::RichEditView>(*this, "RichEditFile");
    m_richEditFile->setFocus();
    m_gaugeN1 = Platform::Find<Gauge>(*this, "GaugeN1");
    m_gaugeN2 = Platform::Find<Gauge>(*this, "GaugeN2");
    m_gaugeN3 = Platform::Find<Gauge>(*this, "GaugeN3");
    m_gaugeSect = Platform::Find<Gauge>(*this, "GaugeSect");
    m_gaugeFile = Platform::Find<Gauge>(*this, "GaugeFile");
    m_labelSize = Platform::Find<QLabel>(*this, "LabelSize");
    m_labelSectStr = Platform::Find<QLabel>(*this, "LabelSectStr");
    m_labelSect = Platform::Find<QLabel>(*this, "LabelSect");
    m_labelFileStr = Platform::Find<QLabel>(*this, "LabelFileStr");
    m_labelFile = Platform::Find<QLabel>(*this, "LabelFile");
    Platform::Find<QPushButton>(*this, "ButtonCancel")->setCursor(Qt::ForbiddenCursor);
    m_mediaPlayerCopy = new Platform::MediaPlayer(this);
    m_mediaPlayerCopy->setObjectName(QStringLiteral("MediaPlayerCopy"));
}

// A music file that cannot be opened ends the show here: the general error
// report tells it, and the screen stays with nothing moving.
void InfectionScreen::FormShow()
{
    m_mediaPlayerCopy->SetFileName(Platform::ProgramFile(QStringLiteral("Inst_Kox.Da2")));
    m_mediaPlayerCopy->OpenDevice();
    m_musicOn = true;
    const Installation& plan = m_plan;
    QStringList masks;
    for (const QString& mask : plan.destinationDirs)
        masks.append(mask);
    m_richEditFile->Clear();
    m_engine.Start(SurveyTargetFiles(masks), SectorCountOf(DriveTotalBytes(DriveNumber(plan.targetDrive))));
}

void InfectionScreen::FormHide()
{
    m_musicOn = false;
    m_mediaPlayerCopy->Close();
    m_engine.Stop();
}

void InfectionScreen::KeepMusicPlaying(bool& done)
{
    if (!isVisible())
        return;
    if (m_musicOn && m_mediaPlayerCopy->CurrentMode() != Platform::MediaPlayer::Playing)
        m_mediaPlayerCopy->Play();
    done = false;
}

void InfectionScreen::SpinGaugeN2(bool&) { SpinGauge(m_gaugeN2); }

void InfectionScreen::SpinGaugeN3(bool&) { SpinGauge(m_gaugeN3); }

void InfectionScreen::SpinGauge(Gauge* gauge)
{
    if (m_engine.SpinnersTurn())
        gauge->SetProgress(NextSpinnerProgress(gauge->Progress(), gauge->MaxValue(), m_engine.Forward()));
}

void InfectionScreen::InfectionStep(bool& done) { m_engine.InfectionStep(done); }

void InfectionScreen::AskForDisk3()
{
    m_stage.Dsk3Form->ShowModal();
    Platform::ShowMessageBox(ComputerDestroyedCaption(), ComputerDestroyedText(), Platform::MessageIcon::Error);
}

bool InfectionScreen::IsShown() const { return isVisible(); }

void InfectionScreen::ShowMode(bool infecting)
{
    m_labelSectStr->setText(QCoreApplication::translate("CopyForm", infecting ? kDamagingSector : kRestoringSector));
    m_labelFileStr->setText(QCoreApplication::translate("CopyForm", infecting ? kInfectingFile : kCuringFile));
}

void InfectionScreen::ShowFileName(const QString& name) { m_labelFile->setText(name); }

void InfectionScreen::ShowFilePlace(int percent) { m_gaugeFile->SetProgress(percent); }

void InfectionScreen::ShowFileProgress(int progress) { m_gaugeN1->SetProgress(progress); }

int InfectionScreen::FileProgressMaximum() const { return m_gaugeN1->MaxValue(); }

void InfectionScreen::ShowBytesDone(int64_t bytes) { m_labelSize->setText(FormatFigure(bytes)); }

void InfectionScreen::ShowSector(int64_t sector, int percent)
{
    m_labelSect->setText(FormatFigure(sector));
    m_gaugeSect->SetProgress(percent);
}

void InfectionScreen::AppendLine(const QString& line) { m_richEditFile->AddLine(line); }

void InfectionScreen::RemoveLastLine() { m_richEditFile->RemoveLastLine(); }

void InfectionScreen::AppendToLastLine(const QString& ending) { m_richEditFile->AppendToLastLine(ending); }

void InfectionScreen::ShowHangError()
{
    Platform::ShowMessageBox(HangErrorCaption(), HangErrorText(), Platform::MessageIcon::Error);
}

void InfectionScreen::ShowDoubleHangError()
{
    Platform::ShowMessageBox(
        DoubleHangErrorCaption(Platform::ScreenSize().width()), DoubleHangErrorText(), Platform::MessageIcon::Error);
}

void InfectionScreen::FillSpinners()
{
    m_gaugeN2->SetProgress(m_gaugeN2->MaxValue());
    m_gaugeN3->SetProgress(m_gaugeN3->MaxValue());
}

void InfectionScreen::EndWithOk() { SetModalResult(Platform::mrOk); }
