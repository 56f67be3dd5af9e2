#pragma once

#include "platform/app/Screen.h"

#include <QString>

class QLabel;

// The typical result, for every typical choice after the first: a
// full-dialog error sign with a blinking banner, and an alarm that sounds
// while the banner shows.
class TypicalResult : public Platform::Screen {
    Q_OBJECT
public:
    explicit TypicalResult(QWidget* parent = nullptr);

    // Tick of the idle scheduler, every 700 ms: the banner shows or hides,
    // and the alarm follows it.
    void BlinkNoSpaceLabel(bool& done);

    // Switches the alarm, acting only on a change.
    void SetAlarm(bool on);

    const QString& SoundFile() const { return m_soundFile; }
    bool AlarmOn() const { return m_alarmOn; }

protected:
    void FormShow() override;
    void FormHide() override;

private:
    QLabel* m_labelNoSpace = nullptr;
    QString m_soundFile;
    bool m_alarmOn = false;
};
