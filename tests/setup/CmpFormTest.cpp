/*
 * Drives the compact installation dialog through whole showings and checks its texts, gauge,
 * button, timer and beep. A callback is handed to WhenShown before ShowModal, acts on the open
 * dialog and closes it; the return value then tells how it closed. The tests that tick by hand
 * stretch the timer's interval first and call the tick handler through TickThrough or directly,
 * while another leaves the dialog to its own timer. The form outlives a showing, so FirstInstall
 * and the last count carry over to the next one within a test.
 */
#include "SetupScreensFixture.h"
#include "platform/app/Timer.h"
#include "platform/widgets/Gauge.h"
#include "support/EventLoop.h"

#include <QLabel>
#include <QTest>

namespace {

using TestSupport::WhenShown;

// One hour, so the dialog's own timer does not fire between the ticks made by hand.
constexpr int kNoTickMs = 3600 * 1000;

QColor TextColor(QLabel* label) { return label->palette().color(QPalette::WindowText); }

// "0.3" as the user's locale writes it.
QString Tenths(int tenths)
{
    // Whole tenths avoid floating-point rounding: 3 gives 0 and 3, 10 gives 1 and 0, with the
    // separator between them.
    return QString::number(tenths / 10) + QLocale::system().decimalPoint() + QString::number(tenths % 10);
}

// The copied text is only the part before the number; the checks add the figure and the unit.
struct RunTexts {
    const char* installing;
    const char* copied;
    const char* finished;
};
const RunTexts kFirstRun {"Идет установка...", "Скопировано: ", "Установка завершена успешно"};
const RunTexts kRepeatRun {
    "Идет повторная установка...", "Скопировано: еще ", "Повтроная установка завершена еще успешнее"};

// Finds the form's parts by object name, so a renamed widget gives a null pointer here, not a
// compile error.
class CompactInstallation : public SetupScreensTest {
protected:
    QLabel* Label(const char* name) { return CmpForm->findChild<QLabel*>(QString::fromLatin1(name)); }
    Platform::Gauge* Gauge() { return CmpForm->findChild<Platform::Gauge*>(QStringLiteral("GaugeCmp")); }
    QPushButton* ButtonOk() { return CmpForm->findChild<QPushButton*>(QStringLiteral("ButtonOk")); }
    Platform::Timer* TimerCmp() { return CmpForm->findChild<Platform::Timer*>(QStringLiteral("TimerCmp")); }

    // One showing, ticked by hand: every step of the display is checked.
    void TickThrough(const RunTexts& texts, QWidget* dialog)
    {
        EXPECT_EQ(Label("LabelInst")->text(), texts.installing);
        EXPECT_EQ(TextColor(Label("LabelInst")), QColor(Qt::black));
        EXPECT_EQ(Gauge()->PercentDone(), 0);
        EXPECT_FALSE(ButtonOk()->isEnabled());
        EXPECT_TRUE(TimerCmp()->Enabled());
        // Neither Enter nor Esc closes the dialog before the end.
        QTest::keyClick(dialog, Qt::Key_Return);
        QTest::keyClick(dialog, Qt::Key_Escape);
        EXPECT_EQ(CmpForm->ModalResult(), Platform::mrNone);
        // Sets a known last beep, so the loop can tell that ticks 1 to 9 leave it alone and that
        // tick 10 rings the exclamation.
        Platform::MessageBeep(Platform::kBeepDefault);
        for (int tick = 1; tick <= 10; ++tick) {
            SCOPED_TRACE(tick);
            // Calls the handler directly, so the timer's Enabled flag is checked as state and is
            // not what brings the tick.
            CmpForm->TimerCmpTimer();
            EXPECT_EQ(Label("LabelCopyProgress")->text(), QString::fromUtf8(texts.copied) + Tenths(tick) + " байт");
            EXPECT_EQ(Gauge()->PercentDone(), 10 * tick);
            const bool end = tick == 10;
            EXPECT_EQ(ButtonOk()->isEnabled(), end);
            EXPECT_EQ(TimerCmp()->Enabled(), !end);
            EXPECT_EQ(Label("LabelInst")->text(), QString::fromUtf8(end ? texts.finished : texts.installing));
            EXPECT_EQ(TextColor(Label("LabelInst")), end ? QColor(Qt::red) : QColor(Qt::black));
            EXPECT_EQ(sounds.LastBeepKind(), int(end ? Platform::kBeepExclamation : Platform::kBeepDefault));
        }
        // A late tick changes nothing.
        CmpForm->TimerCmpTimer();
        EXPECT_EQ(Gauge()->PercentDone(), 100);
        // The button is enabled by now, so the same key that was ignored at the start ends
        // ShowModal with mrOk.
        QTest::keyClick(dialog, Qt::Key_Return);
    }
};

TEST_F(CompactInstallation, CountsToOneByteThenRepeatsWithTheRepeatTexts)
{
    TimerCmp()->setInterval(kNoTickMs);
    // Holds until a run reaches its end; the choice between first and repeat texts goes with it.
    EXPECT_TRUE(CmpForm->FirstInstall());
    WhenShown("CmpForm", [this](QWidget* dialog) {
        EXPECT_EQ(Label("LabelCopyProgress")->text(), "Скопировано: 0.0 байт");
        TickThrough(kFirstRun, dialog);
    });
    EXPECT_EQ(CmpForm->ShowModal(), Platform::mrOk);
    EXPECT_FALSE(CmpForm->FirstInstall());
    EXPECT_FALSE(TimerCmp()->Enabled());

    // The first pass opens on what the first run left, the second on what a repeat run left. Both
    // must then tick with the repeat texts.
    for (const RunTexts* before : {&kFirstRun, &kRepeatRun}) {
        WhenShown("CmpForm", [this, before](QWidget* dialog) {
            EXPECT_EQ(Label("LabelCopyProgress")->text(), QString::fromUtf8(before->copied) + Tenths(10) + " байт")
                << "the last run's count until the first tick";
            TickThrough(kRepeatRun, dialog);
        });
        EXPECT_EQ(CmpForm->ShowModal(), Platform::mrOk);
    }
}

TEST_F(CompactInstallation, ClosedBeforeItsEndItKeepsTheFirstTimeTexts)
{
    TimerCmp()->setInterval(kNoTickMs);
    WhenShown("CmpForm", [this](QWidget* dialog) {
        CmpForm->TimerCmpTimer();
        CmpForm->TimerCmpTimer();
        dialog->close(); // the window manager's close: the dialog has no close box
    });
    EXPECT_EQ(CmpForm->ShowModal(), Platform::mrCancel);
    // Two ticks are not a finished run, so the next showing still counts as the first.
    EXPECT_TRUE(CmpForm->FirstInstall());
    EXPECT_FALSE(TimerCmp()->Enabled());
    WhenShown("CmpForm", [this](QWidget* dialog) {
        // The old 0.2 stays on view at opening, but the count restarts: TickThrough expects 0.1
        // after its first tick.
        EXPECT_EQ(Label("LabelCopyProgress")->text(), "Скопировано: " + Tenths(2) + " байт");
        TickThrough(kFirstRun, dialog);
    });
    EXPECT_EQ(CmpForm->ShowModal(), Platform::mrOk);
}

TEST_F(CompactInstallation, RunsToItsEndByItsOwnTimer)
{
    WhenShown("CmpForm", [this](QWidget*) {
        // The interval is left as the form set it. The loop must keep running here, since timer
        // events are delivered through it, until the last tick enables the button.
        RunLoopUntil([this] { return ButtonOk()->isEnabled(); });
        EXPECT_EQ(Gauge()->PercentDone(), 100);
        ButtonOk()->click();
    });
    EXPECT_EQ(CmpForm->ShowModal(), Platform::mrOk);
    EXPECT_EQ(Label("LabelInst")->text(), kFirstRun.finished);
}

TEST(CopiedText, WritesTheFractionWithTheLocalesDecimalSeparator)
{
    // The locale is passed in, so the results do not depend on the machine's settings. 1.0 must
    // keep its one decimal and not shrink to 1.
    struct Case {
        QLocale locale;
        double fraction;
        const char* text;
    };
    const Case cases[] = {
        {QLocale::c(), 0.1, "Скопировано: 0.1 байт"},
        {QLocale(QLocale::Russian, QLocale::Russia), 0.1, "Скопировано: 0,1 байт"},
        {QLocale(QLocale::Russian, QLocale::Russia), 1.0, "Скопировано: 1,0 байт"},
        {QLocale(QLocale::English, QLocale::UnitedStates), 0.7, "Скопировано: 0.7 байт"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CopiedText(QStringLiteral("Скопировано: "), c.fraction, QStringLiteral(" байт"), c.locale), c.text);
}

} // namespace
