/*
 * Runs the show of a pretended infection: an engine steps through the surveyed files and reports
 * back through the view methods, while idle ticks turn the spinners and keep the music going. The
 * reports don't touch the controls directly. Figures go into one shared picture and list lines
 * into a pending list, and each change asks for the next frame, when ShowPicture copies both to
 * the form. Methods that open a box or end the show call ShowPicture themselves, so the form is up
 * to date first. Showing the form starts the music and the engine, and hiding it stops both.
 */
#include "InfectionScreen.h"

#include "Disk3Prompt.h"
#include "InfectMessages.h"
#include "InfectStage.h"
#include "TargetSurvey.h"
#include "paths/Figures.h"
#include "paths/InstallState.h"
#include "paths/PathFunctions.h"
#include "platform/app/Application.h"
#include "platform/app/Desktop.h"
#include "platform/app/FormBuilder.h"
#include "platform/app/IdleDriver.h"
#include "platform/app/MessageBox.h"
#include "platform/app/Random.h"
#include "platform/audio/MediaPlayer.h"
#include "platform/widgets/FrameAlarm.h"
#include "platform/widgets/Gauge.h"
#include "platform/widgets/PendingLines.h"
#include "platform/widgets/RichEditView.h"
#include "shell/BackdropScreen.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

namespace {

using Platform::ControlKind;
using Platform::Gauge;

// These texts are only marked for translation here. ShowPicture translates them when it sets the
// labels, so its context must stay "CopyForm" like the one given here.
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

// The constructor looks the controls up by these names, so a name changed here must change there
// too. The gauge maximums also count: SpinGauge, FillSpinners and FileProgressMaximum read them
// back from the gauges instead of repeating the numbers.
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

// The stage and the plan are kept as references, so both must outlive the screen. The reader is
// declared before the engine in the class and is therefore already constructed when the engine
// receives it.
InfectionScreen::InfectionScreen(
    const InfectStage& stage, const Installation& plan, ExitQuestion& exitQuestion, QWidget* parent)
    : ShowScreen(exitQuestion, parent)
    , m_engine(*this, m_reader, Platform::SystemTickClock(), [](int64_t n) { return Platform::Random64(n); })
    , m_readingPace(Platform::SystemTickClock())
    , m_stage(stage)
    , m_plan(plan)
{
    // The form has to be built first, because each Find below looks for a control that the
    // specification creates.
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
    // Needs the rich edit found above, so it cannot move before the lookups.
    m_pendingLines = std::make_unique<Platform::PendingLines>(*m_richEditFile);
    m_nextFrame = std::make_unique<Platform::FrameAlarm>(nullptr, [this] { ShowPicture(); });
}

// Defaulted here and not in the header, because the unique pointers need the complete types of
// PendingLines and FrameAlarm to delete them, and the header only declares those names.
InfectionScreen::~InfectionScreen() = default;

// A music file that cannot be opened ends the show here: the general error
// report tells it, and the screen stays with nothing moving.
void InfectionScreen::FormShow()
{
    // The device is opened before the flag is set and the engine started, so a failure to open
    // leaves both as they were.
    m_mediaPlayerCopy->SetFileName(Platform::ProgramFile(QStringLiteral("Inst_Kox.Da2")));
    m_mediaPlayerCopy->OpenDevice();
    m_musicOn = true;
    const Installation& plan = m_plan;
    QStringList masks;
    for (const QString& mask : plan.destinationDirs)
        masks.append(mask);
    m_pendingLines->Clear();
    // The drive's size becomes the bound of the sector numbers: 1000000000 bytes give 1953125
    // sectors. A drive that cannot be read reports -1 and ends up with the least count, 100000.
    m_engine.Start(SurveyTargetFiles(masks), SectorCountOf(DriveTotalBytes(DriveNumber(plan.targetDrive))));
}

void InfectionScreen::FormHide()
{
    // The flag goes down before the device closes, so the music tick has no reason to play it
    // again. The alarm is cancelled last, which drops a frame requested up to that point.
    m_musicOn = false;
    m_mediaPlayerCopy->Close();
    m_engine.Stop();
    m_nextFrame->Cancel();
}

void InfectionScreen::KeepMusicPlaying(bool&)
{
    if (!isVisible())
        return;
    // FormShow only opens the device, so this tick gives the first Play as well as each repeat
    // after the music has ended.
    if (m_musicOn && m_mediaPlayerCopy->CurrentMode() != Platform::MediaPlayer::Playing)
        m_mediaPlayerCopy->Play();
    // Its interval is soon enough to find the music ended: the flag stays.
}

void InfectionScreen::SpinGaugeN2(bool&) { SpinGauge(m_gaugeN2, m_picture.spinnerN2); }

void InfectionScreen::SpinGaugeN3(bool&) { SpinGauge(m_gaugeN3, m_picture.spinnerN3); }

// Moves one spinner a step, in the direction the engine gives. The two callers differ only in the
// gauge, with its own maximum, and in the picture field that holds its value.
void InfectionScreen::SpinGauge(Gauge* gauge, std::optional<int>& shown)
{
    if (!m_engine.SpinnersTurn())
        return;
    // Counts on from the value in the picture, not from the gauge, since several ticks can pass
    // before a frame updates the gauge. The gauge's own progress serves only for the first step,
    // while the field is still empty.
    shown = NextSpinnerProgress(shown.value_or(gauge->Progress()), gauge->MaxValue(), m_engine.Forward());
    ShowAtNextFrame();
}

void InfectionScreen::InfectionStep(bool& done)
{
    // The engine decides whether the work is done. The pace is asked last in the condition below,
    // so a step is charged to it only when there is more to do and the spinners have their turn.
    m_engine.InfectionStep(done);
    // Reading the files is work, not an animation: it goes on at its own
    // pace between the frames, which show it once each.
    if (!done && m_engine.SpinnersTurn() && m_readingPace.StepDone())
        Platform::RequestPassAtOnce();
}

void InfectionScreen::ShowAtNextFrame() { m_nextFrame->Request(); }

void InfectionScreen::ShowPicture()
{
    // When a box or the end of the show calls this directly, a frame may still be waiting. It is
    // dropped, because everything it would show is shown now.
    m_nextFrame->Cancel();
    // The mode always has a value, but the other fields stay empty until first set, and an empty
    // field leaves its control alone: LabelSize keeps its "0" until a byte count arrives. Fields
    // are not emptied afterwards, so each call writes the latest values again.
    const InfectionPicture& p = m_picture;
    m_labelSectStr->setText(QCoreApplication::translate("CopyForm", p.infecting ? kDamagingSector : kRestoringSector));
    m_labelFileStr->setText(QCoreApplication::translate("CopyForm", p.infecting ? kInfectingFile : kCuringFile));
    if (p.fileName)
        m_labelFile->setText(*p.fileName);
    if (p.filePlace)
        m_gaugeFile->SetProgress(*p.filePlace);
    if (p.fileProgress)
        m_gaugeN1->SetProgress(*p.fileProgress);
    if (p.spinnerN2)
        m_gaugeN2->SetProgress(*p.spinnerN2);
    if (p.spinnerN3)
        m_gaugeN3->SetProgress(*p.spinnerN3);
    if (p.bytesDone)
        m_labelSize->setText(FormatFigure(*p.bytesDone));
    if (p.sector)
        m_labelSect->setText(FormatFigure(*p.sector));
    if (p.sectorPercent)
        m_gaugeSect->SetProgress(*p.sectorPercent);
    m_pendingLines->Apply();
}

void InfectionScreen::AskForDisk3()
{
    // The prompt blocks until it is closed, so the form behind it must be current beforehand. The
    // final box follows however the prompt was closed.
    ShowPicture();
    m_stage.Dsk3Form->ShowModal();
    Platform::ShowMessageBox(ComputerDestroyedCaption(), ComputerDestroyedText(), Platform::MessageIcon::Error);
}

bool InfectionScreen::IsShown() const { return isVisible(); }

void InfectionScreen::ShowMode(bool infecting)
{
    m_picture.infecting = infecting;
    ShowAtNextFrame();
}

void InfectionScreen::ShowFileName(const QString& name)
{
    m_picture.fileName = name;
    ShowAtNextFrame();
}

void InfectionScreen::ShowFilePlace(int percent)
{
    m_picture.filePlace = percent;
    ShowAtNextFrame();
}

void InfectionScreen::ShowFileProgress(int progress)
{
    m_picture.fileProgress = progress;
    ShowAtNextFrame();
}

// Taken from the gauge, so the form specification remains the only place that sets the scale.
int InfectionScreen::FileProgressMaximum() const { return m_gaugeN1->MaxValue(); }

void InfectionScreen::ShowBytesDone(int64_t bytes)
{
    m_picture.bytesDone = bytes;
    ShowAtNextFrame();
}

void InfectionScreen::ShowSector(int64_t sector, int percent)
{
    // Both fields are set before the one request, so the number and its gauge change in the same
    // frame.
    m_picture.sector = sector;
    m_picture.sectorPercent = percent;
    ShowAtNextFrame();
}

void InfectionScreen::AppendLine(const QString& line)
{
    // Lines go to the pending list and not to the picture: a picture field keeps only its latest
    // value, while here each added line counts.
    m_pendingLines->AddLine(line);
    ShowAtNextFrame();
}

void InfectionScreen::RemoveLastLine()
{
    m_pendingLines->RemoveLastLine();
    ShowAtNextFrame();
}

void InfectionScreen::AppendToLastLine(const QString& ending)
{
    m_pendingLines->AppendToLastLine(ending);
    ShowAtNextFrame();
}

// Each box shows the screen as it stands behind it.
void InfectionScreen::ShowHangError()
{
    ShowPicture();
    Platform::ShowMessageBox(HangErrorCaption(), HangErrorText(), Platform::MessageIcon::Error);
}

void InfectionScreen::ShowDoubleHangError()
{
    ShowPicture();
    // The caption depends on the desktop's width, so it is made at the moment the box opens.
    Platform::ShowMessageBox(DoubleHangErrorCaption(ScreenDesktop().ShowArea().width()), DoubleHangErrorText(),
        Platform::MessageIcon::Error);
}

void InfectionScreen::FillSpinners()
{
    // The maximums, 17 and 100 in this form, go into the picture and not straight to the gauges.
    // Otherwise the next frame would bring the old values back, and SpinGauge would count on from
    // them.
    m_picture.spinnerN2 = m_gaugeN2->MaxValue();
    m_picture.spinnerN3 = m_gaugeN3->MaxValue();
    ShowPicture();
}

void InfectionScreen::EndWithOk()
{
    // The last values are shown now, because FormHide cancels a waiting frame and they could be
    // lost with it.
    ShowPicture();
    SetModalResult(Platform::mrOk);
}
