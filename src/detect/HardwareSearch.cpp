/*
 * Runs a small state machine on a timer: each tick ends the current wait, opens the dialog that is
 * due and starts the next wait. m_step holds what the next tick has to do and is shared by the
 * tick, the start and stop of waiting, and the hide handler. FormShow resets it, so every showing
 * begins the search anew. The dialogs are taken from the stage when they are needed, so they must
 * exist by the time their step comes.
 */
#include "HardwareSearch.h"

#include "DetectStage.h"
#include "FoundKeyboard.h"
#include "FoundMonitor.h"
#include "FoundProcessor.h"
#include "assets/Pictures.h"
#include "platform/app/Application.h"
#include "platform/app/FormBuilder.h"
#include "platform/app/Timer.h"
#include "platform/audio/Sound.h"

#include <QLabel>

namespace {

using Platform::ControlKind;

// In milliseconds: 10 s for each of the three waits.
constexpr int kWaitIntervalMs = 10000;

Platform::FormSpec DetcFormSpec()
{
    return {.name = "DetcForm",
        .frame = Platform::Frame::Dialog,
        .caption = QT_TRANSLATE_NOOP("DetcForm", "Поиск установленного оборудования..."),
        .clientWidth = 421,
        .clientHeight = 66,
        .controls = {
            {.kind = ControlKind::Image,
                .name = "ImageWait",
                .place = {16, 17, 32, 32},
                .picture = &Pictures::SearchIcon},
            {.kind = ControlKind::Label,
                .name = "LabelOper",
                .place = {64, 12, 341, 42},
                .text = QT_TRANSLATE_NOOP("DetcForm",
                    "   Данная операция может занять несколько дней. "
                    "Если компьютер зависнет, нажмите кнопку Reset.")},
        }};
}

} // namespace

HardwareSearch::HardwareSearch(const DetectStage& stage, ExitQuestion& exitQuestion, QWidget* parent)
    : ShowScreen(exitQuestion, parent)
    , m_stage(stage)
{
    Platform::BuildForm(*this, DetcFormSpec());
    m_timerWait = new Platform::Timer(this, kWaitIntervalMs, [this] { TimerWaitTimer(); });
    m_timerWait->setObjectName(QStringLiteral("TimerWait"));
    // The timer stays off until StartWaiting, so no tick comes before the form is shown.
    m_timerWait->SetEnabled(false);
}

void HardwareSearch::FormShow()
{
    m_step = kStarting;
    m_soundFile = Platform::ProgramFile(QStringLiteral("Inst_Kox.dat"));
    // The first step runs at once, so the hourglass and the sound come with
    // the dialog rather than a tick later.
    TimerWaitTimer();
}

void HardwareSearch::TimerWaitTimer()
{
    if (m_step == kNothingPending)
        return;
    // Must run before m_step is cleared: StopWaiting looks at m_step to tell whether a wait is on,
    // and with kNothingPending it would leave the timer, sound and hourglass going.
    StopWaiting();
    const uint8_t step = m_step;
    // ShowModal below returns only when its dialog closes; a tick arriving meanwhile finds nothing
    // pending and leaves at the top.
    m_step = kNothingPending;
    switch (step) {
    case kStarting:
        m_step = kWaitingForMonitor;
        break;
    case kWaitingForMonitor:
        m_stage.MontForm->ShowModal();
        m_step = kWaitingForKeyboard;
        break;
    case kWaitingForKeyboard:
        m_stage.KeybForm->ShowModal();
        m_step = kWaitingForProcessor;
        break;
    case kWaitingForProcessor:
        m_stage.PrcsForm->ShowModal();
        // No new wait follows: the early return skips StartWaiting, and the later hide finds a
        // step outside the waiting range.
        m_step = kFinished;
        SetModalResult(Platform::mrOk);
        return;
    default:
        break;
    }
    // The next wait counts from now, that is from the close of the dialog.
    StartWaiting();
}

void HardwareSearch::StartWaiting()
{
    Platform::SetScreenCursor(Platform::Cursor::HourGlass);
    Platform::PlaySoundFile(m_soundFile, Platform::SoundMode::Loop);
    m_timerWait->SetEnabled(true);
}

void HardwareSearch::StopWaiting()
{
    // Only the steps 2 to 4 mean that the timer, sound and hourglass are on. For kStarting,
    // kFinished or nothing pending there is nothing to undo, so the sound and cursor are left
    // alone.
    if (m_step < kWaitingForMonitor || m_step > kWaitingForProcessor)
        return;
    m_timerWait->SetEnabled(false);
    Platform::StopSound();
    Platform::SetScreenCursor(Platform::Cursor::Default);
}

// Covers a form hidden in the middle of a wait, which would otherwise leave the sound looping and
// the hourglass up.
void HardwareSearch::FormHide() { StopWaiting(); }
