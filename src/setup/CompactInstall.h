#pragma once

#include "platform/app/Screen.h"

#include <QLocale>
#include <QString>

class QLabel;
class QPushButton;
namespace Platform {
class Gauge;
class Timer;
} // namespace Platform

// The super-compact installation: a gauge runs to 100 % in ten ticks of
// 55 ms while a label counts the bytes copied up to 1.0, and the dialog
// announces success in red. Every run after the first completed one is a
// repeat installation that ends even more successfully.
class CompactInstall : public Platform::Screen {
    Q_OBJECT
public:
    explicit CompactInstall(QWidget* parent = nullptr);

    // The tick of TimerCmp: one step of progress, and the end of the run.
    void TimerCmpTimer();

    bool FirstInstall() const { return m_firstInstall; }

protected:
    void FormShow() override;
    void FormHide() override;

private:
    QLabel* m_labelInst = nullptr;
    QLabel* m_labelCopyProgress = nullptr;
    Platform::Gauge* m_gaugeCmp = nullptr;
    QPushButton* m_buttonOk = nullptr;
    Platform::Timer* m_timerCmp = nullptr;
    bool m_firstInstall = true;
    QString m_copiedPrefix;
    QString m_copiedSuffix;
};

// The copied-bytes text: the fraction with one decimal, written with the
// decimal separator of the locale, between prefix and suffix.
QString CopiedText(
    const QString& prefix, double fraction, const QString& suffix, const QLocale& locale = QLocale::system());
