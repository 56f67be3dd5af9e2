#pragma once

#include "platform/app/Screen.h"
#include "shell/ShowScreen.h"

#include <QString>
#include <cstdint>

struct DetectStage;
class ExitQuestion;

namespace Platform {
class Timer;
}

// The hardware search: under an hourglass and a looping sound it "finds" a
// monitor, a keyboard and a processor, 10 s apart, announcing each with a
// modal dialog, and closes with OK after the last one.
class HardwareSearch : public ShowScreen {
    Q_OBJECT
public:
    // The states of the search. Nothing is pending before the first show and
    // while a found-hardware dialog is open, so a tick cannot re-enter.
    enum SearchStep : uint8_t {
        kNothingPending = 0,
        kStarting = 1,
        kWaitingForMonitor = 2,
        kWaitingForKeyboard = 3,
        kWaitingForProcessor = 4,
        kFinished = 5,
    };

    // The search opens the found-hardware dialogs of its stage.
    explicit HardwareSearch(const DetectStage& stage, ExitQuestion& exitQuestion, QWidget* parent = nullptr);

    // The tick of TimerWait: advances the search by one step.
    void TimerWaitTimer();

    uint8_t Step() const { return m_step; }
    const QString& SoundFile() const { return m_soundFile; }

protected:
    void FormShow() override;
    void FormHide() override;

private:
    void StopWaiting();
    void StartWaiting();

    uint8_t m_step = kNothingPending;
    QString m_soundFile;
    Platform::Timer* m_timerWait = nullptr;
    const DetectStage& m_stage;
};
