/*
 * Opens the problem, result, portable and warning dialogs and checks their texts, sounds and modal
 * results. A callback given to WhenShown looks at the open dialog and closes it, while ShowModal
 * holds the test until then. Disk figures come from a fake DOS environment, and the blink is
 * called by hand instead of from the idle loop, so the banner and the alarm can be compared after
 * each step. The forms live through a whole test, which lets a second showing reveal what the
 * first left behind.
 */
#include "SetupScreensFixture.h"
#include "paths/FakeDosEnvironment.h"
#include "paths/Figures.h"
#include "paths/InstallState.h"
#include "paths/dos/DosView.h"

#include <QLabel>
#include <QListWidget>
#include <QTest>

namespace {

using TestSupport::WhenShown;

QString LabelText(QWidget* screen, const char* name)
{
    // findChild gives null for a name it does not find, so the name must be that of a QLabel
    // inside the given screen.
    return screen->findChild<QLabel*>(QString::fromLatin1(name))->text();
}

QString Alarm() { return Platform::ProgramFile(QStringLiteral("Inst_Kox.da1")); }

class OutcomeDialogs : public SetupScreensTest {
protected:
    FakeDosEnvironment dos;

    // Looked up from the form and not from the shown dialog, so the banner can be set before
    // opening and between showings.
    QLabel* NoSpaceBanner() { return MxWrForm->findChild<QLabel*>(QStringLiteral("LabelNoSpace")); }

    void Blink()
    {
        // Starts as true, so the check fails if the blink clears it.
        bool done = true;
        MxWrForm->BlinkNoSpaceLabel(done);
        EXPECT_TRUE(done) << "the blink never asks for more";
    }
};

TEST_F(OutcomeDialogs, TheProblemShowsTheTargetDrivesFiguresWithOneFigureInTheNeed)
{
    // A free space of our own: the real disk's moves while other programs
    // write.
    dos.diskSpace = Dos::DosDiskSpace {1, 74'758'664, 100'000'000};
    struct Case {
        QString drive;
        QString freeFigure;
        QString needFigure;
    };
    // A drive that does not exist has nothing free, so the least claim shows.
    const Case cases[] = {
        {QStringLiteral("C:"), FormatFigure(74'758'664), FormatFigure(74'758'665)},
        {QStringLiteral("Q:"), FormatFigure(0), FormatFigure(3141592)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drive.toStdString());
        // The form was built with this plan before the drive was set, so the new drive has to be
        // picked up when the dialog is shown.
        shell.plan.targetDrive = c.drive;
        // The second showing checks that the figures and the beep come again, not just on the
        // first opening.
        for (int showing = 0; showing < 2; ++showing) {
            // Replaces the beep left by the previous showing, so the asterisk found below must
            // come from this one.
            Platform::MessageBeep(Platform::kBeepDefault);
            WhenShown("MaxForm", [&](QWidget* dialog) {
                EXPECT_EQ(
                    LabelText(dialog, "LabelDiskFree"), "На диске " + c.drive + " свободно: " + c.freeFigure + " байт");
                EXPECT_EQ(LabelText(dialog, "LabelDiskNeed"),
                    "Для установки всех компонентов программы требуется: " + c.needFigure + " байт");
                EXPECT_EQ(sounds.LastBeepKind(), int(Platform::kBeepAsterisk));
                QTest::keyClick(dialog, Qt::Key_Escape);
            });
            // Esc counts as agreement here: the result is mrOk, not mrCancel.
            EXPECT_EQ(MaxForm->ShowModal(), Platform::mrOk);
        }
    }
}

TEST_F(OutcomeDialogs, TheResultBlinksItsBannerWithTheAlarmOverTheFirstThreeTicks)
{
    // Each tick flips the banner: opened shown, it goes hidden, shown, hidden; opened hidden, it
    // goes the other way round.
    struct Case {
        bool bannerAtOpen;
        bool shownAfterTick[3];
    };
    // The alarm sounds exactly while the banner shows, from the first tick on.
    const Case cases[] = {{true, {false, true, false}}, {false, {true, false, true}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bannerAtOpen ? "opened with the banner" : "opened without the banner");
        NoSpaceBanner()->setVisible(c.bannerAtOpen);
        Platform::MessageBeep(Platform::kBeepDefault);
        WhenShown("MxWrForm", [&](QWidget* dialog) {
            EXPECT_EQ(sounds.LastBeepKind(), int(Platform::kBeepError));
            // isVisible is true only while the parents are shown too, so the banner's phase is
            // read inside the open dialog.
            EXPECT_EQ(NoSpaceBanner()->isVisible(), c.bannerAtOpen);
            EXPECT_TRUE(sounds.CurrentSound().isEmpty()) << "no alarm before the first tick";
            for (int tick = 0; tick < 3; ++tick) {
                Blink();
                const bool shown = c.shownAfterTick[tick];
                EXPECT_EQ(NoSpaceBanner()->isVisible(), shown) << "tick " << tick + 1;
                EXPECT_EQ(MxWrForm->AlarmOn(), shown) << "tick " << tick + 1;
                EXPECT_EQ(sounds.CurrentSound(), shown ? Alarm() : QString()) << "tick " << tick + 1;
            }
            Click(dialog, "ButtonOk");
        });
        EXPECT_EQ(MxWrForm->ShowModal(), Platform::mrOk);
        EXPECT_EQ(MxWrForm->SoundFile(), Alarm());
        // Matters in the second case, where tick 3 leaves the alarm sounding and closing has to
        // silence it.
        EXPECT_TRUE(sounds.CurrentSound().isEmpty());
    }
}

TEST_F(OutcomeDialogs, ClosingTheResultStopsTheAlarmAtOnceAndKeepsTheBannerPhase)
{
    NoSpaceBanner()->setVisible(false);
    WhenShown("MxWrForm", [this](QWidget* dialog) {
        // The banner starts hidden, so a single blink both shows it and starts the alarm that
        // closing must stop.
        Blink();
        ASSERT_EQ(sounds.CurrentSound(), Alarm());
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    MxWrForm->ShowModal();
    EXPECT_TRUE(sounds.CurrentSound().isEmpty());
    EXPECT_FALSE(MxWrForm->AlarmOn());

    // While closed the tick does nothing; the banner keeps its phase.
    Blink();
    EXPECT_TRUE(sounds.CurrentSound().isEmpty());
    WhenShown("MxWrForm", [this](QWidget* dialog) {
        // A blink that worked on the closed dialog would have hidden the banner by now.
        EXPECT_TRUE(NoSpaceBanner()->isVisible()) << "opened in the phase it was closed in";
        // The alarm does not follow the banner at opening; it waits for a tick that shows the
        // banner.
        EXPECT_FALSE(MxWrForm->AlarmOn());
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(MxWrForm->ShowModal(), Platform::mrOk);
}

TEST_F(OutcomeDialogs, PortableListsThirteenComputersAndAlwaysOpensOnTheFirst)
{
    const QStringList expected = {"Intel 4004", "Intel 8008", "Intel 8008 с сопроцессором 8007", "Микроша-1",
        "Микроша-2", "Микроша-3", "СуперМикроша с 32K оперативки!", "Электроника МК 64", "Электроника МК 71",
        "Электроника МК 84", "Электроника \"Ну-погоди!\"", "Счеты", "Счетные палочки"};
    // The list belongs to the form, which is not rebuilt between showings, so one pointer serves
    // the whole test.
    auto* list = PortForm->findChild<QListWidget*>(QStringLiteral("ListBoxCalcs"));
    QStringList items;
    for (int row = 0; row < list->count(); ++row)
        items << list->item(row)->text();
    // Comparing whole lists checks the count and the order as well as the texts.
    EXPECT_EQ(items, expected);

    struct Case {
        Qt::Key key;
        int result;
    };
    for (const Case c : {Case {Qt::Key_Return, Platform::mrOk}, Case {Qt::Key_Escape, Platform::mrCancel}}) {
        WhenShown("PortForm", [&](QWidget* dialog) {
            EXPECT_EQ(list->currentRow(), 0);
            EXPECT_EQ(list->currentItem()->text(), "Intel 4004");
            // Leaves the choice on row 11, so the next showing proves that opening goes back to
            // row 0. Enter comes first, so even an accepted choice is not kept.
            list->setCurrentRow(11);
            QTest::keyClick(dialog, c.key);
        });
        EXPECT_EQ(PortForm->ShowModal(), c.result);
    }
}

TEST_F(OutcomeDialogs, TheWarningAsksToReplaceTheComputer)
{
    // A different beep beforehand shows that the asterisk is rung by the opening.
    Platform::MessageBeep(Platform::kBeepDefault);
    WhenShown("PrNwForm", [this](QWidget* dialog) {
        EXPECT_EQ(sounds.LastBeepKind(), int(Platform::kBeepAsterisk));
        // The comparison is exact, so the three leading spaces are part of the expected text.
        EXPECT_EQ(LabelText(dialog, "LabelWarn"),
            "   Внимание! Ваш компьютер не является совместимым с выбранным типом. По-видимому, Ваш компьютер "
            "слишком устарел. Замените компьютер и нажмите \"OK\"");
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    // Esc cancels here, unlike in the problem and result dialogs, where it gives mrOk.
    EXPECT_EQ(PrNwForm->ShowModal(), Platform::mrCancel);
}

} // namespace
