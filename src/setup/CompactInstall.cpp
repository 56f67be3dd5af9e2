/*
 * Plays a pretend installation in a dialog: a timer fills a gauge, a label follows it, and at the
 * end a beep, a red message and an enabled OK button announce success. FormShow resets the
 * controls and starts the run, the timer callback advances it, and FormHide stops it. The enabled
 * state of the OK button doubles as the record that the run reached its end, which decides the
 * wording of the next showing.
 */
#include "CompactInstall.h"

#include "platform/app/FormBuilder.h"
#include "platform/app/Timer.h"
#include "platform/audio/Sound.h"
#include "platform/widgets/Gauge.h"
#include "platform/widgets/Widgets.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

namespace {

using Platform::ControlKind;

constexpr int kTickMs = 55;
// Also the gauge's maximum, so each tick adds a tenth and a whole run takes about 10 * 55 = 550
// ms.
constexpr int kSteps = 10;

Platform::FormSpec CmpFormSpec()
{
    return {.name = "CmpForm",
        .frame = Platform::Frame::Dialog,
        .caption = QT_TRANSLATE_NOOP("CmpForm", "Сверхкомпактная установка"),
        .clientWidth = 417,
        .clientHeight = 195,
        .controls = {
            {.kind = ControlKind::Label,
                .name = "LabelInst",
                .place = {16, 16, 385, 41},
                .text = QT_TRANSLATE_NOOP("CmpForm", "Идет установка...")},
            {.kind = ControlKind::GroupBox, .name = "GroupBoxCmp", .place = {16, 40, 385, 97}},
            {.kind = ControlKind::Label,
                .name = "LabelCopyProgress",
                .place = {16, 25, 353, 40},
                .text = QT_TRANSLATE_NOOP("CmpForm", "Скопировано: 0.0 байт"),
                .parent = "GroupBoxCmp"},
            {.kind = ControlKind::Gauge,
                .name = "GaugeCmp",
                .place = {16, 56, 353, 25},
                .parent = "GroupBoxCmp",
                .gauge = {.maximum = kSteps, .fill = Qt::blue}},
            {.kind = ControlKind::Button,
                .name = "ButtonOk",
                .place = {312, 153, 90, 30},
                .text = QStringLiteral("&OK"),
                .flags = Platform::Default | Platform::Cancel | Platform::Disabled,
                .modalResult = Platform::mrOk},
        }};
}

// Changes one role in a copy of the label's palette, so its other colours stay as they were.
void SetTextColor(QLabel* label, const QColor& color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

} // namespace

QString CopiedText(const QString& prefix, double fraction, const QString& suffix, const QLocale& locale)
{
    return prefix + locale.toString(fraction, 'f', 1) + suffix;
}

CompactInstall::CompactInstall(QWidget* parent)
    : Screen(parent)
{
    // The controls exist only once the form is built, so the lookups by name have to follow it.
    Platform::BuildForm(*this, CmpFormSpec());
    m_labelInst = Platform::Find<QLabel>(*this, "LabelInst");
    m_labelCopyProgress = Platform::Find<QLabel>(*this, "LabelCopyProgress");
    m_buttonOk = Platform::Find<QPushButton>(*this, "ButtonOk");
    m_gaugeCmp = Platform::Find<Platform::Gauge>(*this, "GaugeCmp");
    m_timerCmp = new Platform::Timer(this, kTickMs, [this] { TimerCmpTimer(); });
    m_timerCmp->setObjectName(QStringLiteral("TimerCmp"));
    m_timerCmp->SetEnabled(false);
}

// Undoes what a finished run leaves behind: the full gauge, the red text and the enabled button.
// The timer starts last, when the prefix and suffix its ticks read are in place.
void CompactInstall::FormShow()
{
    // The copied label keeps the last run's text until the first tick.
    m_gaugeCmp->SetProgress(0);
    SetTextColor(m_labelInst, Qt::black);
    m_labelInst->setText(m_firstInstall ? QCoreApplication::translate("CmpForm", "Идет установка...")
                                        : QCoreApplication::translate("CmpForm", "Идет повторная установка..."));
    m_copiedPrefix = m_firstInstall ? QCoreApplication::translate("CmpForm", "Скопировано: ")
                                    : QCoreApplication::translate("CmpForm", "Скопировано: еще ");
    m_copiedSuffix = QCoreApplication::translate("CmpForm", " байт");
    m_buttonOk->setEnabled(false);
    m_timerCmp->SetEnabled(true);
}

// Ticks one to nine stop at the second test. The tenth takes the step from 9 to 10, writes 1.0 and
// goes straight on to the ending.
void CompactInstall::TimerCmpTimer()
{
    const int maximum = m_gaugeCmp->MaxValue();
    if (m_gaugeCmp->Progress() < maximum) {
        m_gaugeCmp->SetProgress(m_gaugeCmp->Progress() + 1);
        m_labelCopyProgress->setText(
            CopiedText(m_copiedPrefix, double(m_gaugeCmp->Progress()) / maximum, m_copiedSuffix));
    }
    if (m_gaugeCmp->Progress() < maximum)
        return;
    Platform::MessageBeep(Platform::kBeepExclamation);
    SetTextColor(m_labelInst, Qt::red);
    // "Повтроная" is the dialog's own spelling.
    m_labelInst->setText(m_firstInstall
            ? QCoreApplication::translate("CmpForm", "Установка завершена успешно")
            : QCoreApplication::translate("CmpForm", "Повтроная установка завершена еще успешнее"));
    // Without this the beep and the message would repeat on every further tick.
    m_timerCmp->SetEnabled(false);
    m_buttonOk->setEnabled(true);
}

void CompactInstall::FormHide()
{
    // The button is enabled only by the last tick, so a run closed halfway still counts as not
    // installed.
    if (m_buttonOk->isEnabled())
        m_firstInstall = false;
    m_timerCmp->SetEnabled(false);
}
