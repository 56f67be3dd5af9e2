/*
 * Runs the setup wizard against its real dialogs and checks the skull fade, the four choices and
 * the ways out. The fade tests call the tick directly and read the shared run state, which holds
 * factor, row and direction. The dialog tests queue their clicks with a zero timer before
 * ShowModal, so that they run inside the wizard's modal loop. Since a click that opens a dialog
 * returns only when that dialog has closed, the answer to it has to be armed before the click.
 * Choosing custom is how most of these runs end.
 */
#include "SetupScreensFixture.h"
#include "SetupTestHelpers.h"
#include "assets/Pictures.h"
#include "platform/app/Timer.h"
#include "shell/BackdropScreen.h"
#include "support/EventLoop.h"

#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

namespace {

using TestSupport::WhenShown;
// Height of the skull picture, and so the number of tick calls in one pass: each call blends one
// row.
constexpr int kSkullRows = 91;
// Long enough that no timer tick comes by itself: the test gives the ticks.
constexpr int kNoTickMs = 3600 * 1000;

// QImage comparison treats images of different formats as unequal, so both sides are brought to
// one format before they are compared.
QImage Rgb32(const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); }

class SetupWizardTest : public SetupScreensTest {
protected:
    QLabel* ImageWiz() { return WizForm->findChild<QLabel*>(QStringLiteral("ImageWiz")); }

    // The picture as the screen draws it.
    QImage RenderedPicture() { return Rgb32(ImageWiz()->grab().toImage()); }

    // One pass of the fade as the scheduler runs it: calls while the tick asks
    // for more; returns the number of calls.
    int RunPass()
    {
        int calls = 0;
        bool done = false;
        // The bound keeps a tick that never finishes from hanging the test: the loop then stops
        // after 92 calls, which differs from the 91 expected.
        while (!done && calls <= kSkullRows) {
            done = true;
            WizForm->BlendSkeletonRow(done);
            ++calls;
        }
        return calls;
    }

    QRadioButton* Radio(const char* name) { return WizForm->findChild<QRadioButton*>(QString::fromLatin1(name)); }

    void Choose(const char* radio) { Radio(radio)->setChecked(true); }

    void Next() { Click(WizForm, "ButtonNext"); }

    // Leaves the wizard the one way that goes on.
    void ChooseCustom()
    {
        Choose("RadioButtonCust");
        Next();
    }
};

TEST_F(SetupWizardTest, TheRenderedPictureShowsTheSkullAtZeroAndTheComputerAtFifty)
{
    const QImage wizard = Rgb32(Pictures::WizardPicture());
    const QImage skull = Rgb32(Pictures::SkullPicture());
    QImage wizardWithSkull = wizard;
    // Builds the expected picture by plain copying, without the blend code: skull pixel 0,0 lands
    // on 42,20 and replaces what was there.
    for (int y = 0; y < skull.height(); ++y)
        for (int x = 0; x < skull.width(); ++x)
            wizardWithSkull.setPixel(42 + x, 20 + y, skull.pixel(x, y));

    WizForm->show();
    EXPECT_EQ(RenderedPicture(), wizard) << "the computer before the first pass";
    // With the fade still falling, one pass from 1 lands on 0. There the direction turns, and the
    // fifty passes below climb one step each back to 50.
    Run().blendFactor = 1;
    ASSERT_EQ(RunPass(), kSkullRows);
    EXPECT_EQ(Run().blendFactor, 0);
    EXPECT_EQ(RenderedPicture(), wizardWithSkull) << "factor 0: the skull alone over the computer's place";
    for (int pass = 0; pass < 50; ++pass)
        RunPass();
    EXPECT_EQ(Run().blendFactor, 50);
    EXPECT_EQ(RenderedPicture(), wizard) << "factor 50: the undisturbed computer";
    WizForm->hide();
}

TEST_F(SetupWizardTest, APassBlendsOneRowPerCallAndChangesTheScreenOnceAtItsEnd)
{
    WizForm->show();
    const QImage before = RenderedPicture();
    for (int row = 0; row < kSkullRows; ++row) {
        // Set before every call, so a false value afterwards proves that the tick itself cleared
        // it.
        bool done = true;
        WizForm->BlendSkeletonRow(done);
        // The factor steps from 50 to 49 in the call for row 0 and then holds for the other 90
        // rows, so one pass never mixes two factors.
        EXPECT_EQ(Run().blendFactor, 49) << "the first pass after start uses 49";
        if (row + 1 < kSkullRows) {
            EXPECT_FALSE(done) << row;
            EXPECT_EQ(Run().blendRow, row + 1);
            // Samples rows 0, 30 and 60; row 90 is the last one and takes the other branch.
            if (row % 30 == 0) {
                EXPECT_EQ(RenderedPicture(), before) << "no change within a pass, row " << row;
            }
        } else {
            EXPECT_TRUE(done) << "the last row lets the slot wait for its next interval";
            // After row 90 the counter returns to 0, ready for the next pass.
            EXPECT_EQ(Run().blendRow, 0);
        }
    }
    const QImage after = RenderedPicture();
    EXPECT_NE(after, before);
    // The skull starts at row 20, so rows 0 to 19 must come through the pass unchanged.
    EXPECT_EQ(after.copy(0, 0, 140, 20), before.copy(0, 0, 140, 20)) << "nothing above the skull's place changes";
    WizForm->hide();
}

TEST_F(SetupWizardTest, WhileHiddenTheTickDoesNothing)
{
    // A row in mid-pass shows both possible mistakes: a tick that went on would leave 8, one that
    // started over would leave 0.
    Run().blendRow = 7;
    const QImage before = WizForm->WizardPicture();
    bool done = true;
    WizForm->BlendSkeletonRow(done);
    EXPECT_TRUE(done);
    EXPECT_EQ(Run().blendRow, 7);
    EXPECT_EQ(Run().blendFactor, 50);
    EXPECT_FALSE(Run().blendRising);
    EXPECT_EQ(WizForm->WizardPicture(), before);
}

TEST_F(SetupWizardTest, TheSkeletonLiesOverTheComputerAtItsOffset)
{
    EXPECT_EQ(WizForm->SkelOffsetX(), 42);
    EXPECT_EQ(WizForm->SkelOffsetY(), 20);
    EXPECT_EQ(WizForm->SkelCopy().size(), QSize(77, 91));
    // The kept background is the part of the computer picture under the skull, cut at the same
    // offset and size; blending needs it unmixed in every pass.
    EXPECT_EQ(WizForm->BackPiece(), Rgb32(Pictures::WizardPicture()).copy(42, 20, 77, 91));
}

TEST_F(SetupWizardTest, TheIdleSlotsFadeWhileTheWizardIsOpenAlsoUnderItsDialogs)
{
    RunTicks();
    bool missed = false;
    WhenShown(
        "MaxForm",
        [&](QWidget* dialog) {
            const int factor = Run().blendFactor;
            // Row 0 together with a new factor means a whole pass has ended since the dialog
            // opened, not merely begun.
            RunLoopUntil([&] { return Run().blendFactor != factor && Run().blendRow == 0; });
            EXPECT_NE(Run().blendFactor, factor) << "the fade goes on under the dialog";
            Click(dialog, "ButtonOk");
        },
        &missed);
    // The zero timer fires only once ShowModal runs its loop, so the waiting and clicking below
    // happen in an open wizard.
    QTimer::singleShot(0, WizForm, [this] {
        // The fade falls from 50 by one per pass, so 48 at row 0 is the state after exactly two
        // finished passes.
        RunLoopUntil([&] { return Run().blendFactor == 48 && Run().blendRow == 0; });
        EXPECT_EQ(Run().blendFactor, 48) << "two passes from the idle slot";
        Next();
        ChooseCustom();
    });
    EXPECT_EQ(WizForm->ShowModal(), Platform::mrOk);
    EXPECT_FALSE(missed);
    // The idle slot goes on calling the fade's tick; a closed wizard's tick
    // changes nothing.
    const uint8_t factor = Run().blendFactor;
    // The factor was read after the close, so a change could come only from ticks that reach a
    // closed wizard.
    for (int tick = 0; tick < 50; ++tick) {
        bool done = true;
        WizForm->BlendSkeletonRow(done);
    }
    EXPECT_EQ(Run().blendFactor, factor) << "the fade stops when the wizard closes";
}

TEST_F(SetupWizardTest, ShowingTheWizardAgainGoesOnWhereItsRunStopped)
{
    WizForm->show();
    RunPass();
    // Changed by hand to see that showing the window again does not reset the run state, neither
    // this flag nor the fade.
    Run().firstTypical = false;
    WizForm->hide();
    WizForm->show();
    EXPECT_EQ(Run().blendFactor, 49);
    RunPass();
    EXPECT_EQ(Run().blendFactor, 48) << "the fade goes on where it stopped";
    EXPECT_FALSE(Run().firstTypical) << "the problem dialog stays behind the user";
    WizForm->hide();
}

TEST_F(SetupWizardTest, TypicalOpensTheProblemTheFirstTimeAndTheResultEveryLaterTime)
{
    ShowCounter maxShown(MaxForm);
    ShowCounter resultShown(MxWrForm);
    QTimer::singleShot(0, WizForm, [&] {
        EXPECT_TRUE(Radio("RadioButtonMax")->isChecked()) << "typical is selected at start";
        for (int click = 0; click < 3; ++click) {
            // The first click uses up the first-time flag, so clicks 1 and 2 must lead to the
            // result dialog instead.
            const char* expected = click == 0 ? "MaxForm" : "MxWrForm";
            bool missed = false;
            // Armed before Next, because Next does not return until the dialog has been answered.
            // For the same reason the flag it writes to can live inside the loop.
            WhenShown(
                expected, [](QWidget* dialog) { Click(dialog, "ButtonOk"); }, &missed);
            Next();
            EXPECT_FALSE(missed) << click;
            EXPECT_FALSE(Run().firstTypical);
            EXPECT_TRUE(WizForm->isVisible()) << "back in the wizard";
        }
        ChooseCustom();
    });
    EXPECT_EQ(WizForm->ShowModal(), Platform::mrOk);
    EXPECT_EQ(maxShown.Count(), 1);
    EXPECT_EQ(resultShown.Count(), 2);
}

TEST_F(SetupWizardTest, PortableWithCancelReturnsAtOnceAndWithOkRepeatsTheWarningUntilCancel)
{
    ShowCounter portShown(PortForm);
    ShowCounter warningShown(PrNwForm);
    QTimer::singleShot(0, WizForm, [&] {
        Choose("RadioButtonPort");
        bool missed = false;
        WhenShown(
            "PortForm", [](QWidget* dialog) { Click(dialog, "ButtonCancel"); }, &missed);
        Next();
        // Cancel in the first dialog must return to the wizard without going through the warning.
        EXPECT_EQ(warningShown.Count(), 0);

        int oks = 0;
        // Answers the warning again and again: calls one to three arm themselves for the next
        // showing and then press OK, the fourth presses Cancel and arms nothing. It is a
        // std::function and not auto because it has to name itself.
        std::function<void(QWidget*)> answer = [&](QWidget* warning) {
            if (++oks <= 3) {
                // The next answer is armed before the click, as the wizard brings the warning back
                // as soon as this one has closed.
                WhenShown("PrNwForm", answer, &missed);
                Click(warning, "ButtonOk");
            } else {
                Click(warning, "ButtonCancel");
            }
        };
        // Both waits are set up before the single Next below, since the first dialog and all four
        // warnings open within that one click.
        WhenShown("PrNwForm", answer, &missed);
        WhenShown(
            "PortForm", [](QWidget* dialog) { Click(dialog, "ButtonOk"); }, &missed);
        Next();
        EXPECT_FALSE(missed);
        EXPECT_TRUE(Radio("RadioButtonPort")->isChecked()) << "the choice stays";
        ChooseCustom();
    });
    EXPECT_EQ(WizForm->ShowModal(), Platform::mrOk);
    EXPECT_EQ(portShown.Count(), 2);
    EXPECT_EQ(warningShown.Count(), 4) << "three OKs, then Cancel";
}

TEST_F(SetupWizardTest, CompactReturnsAfterItsRunWithTheRepeatTextsTheSecondTime)
{
    // With the form's own timer held off for an hour, the ten calls below are the only ticks and
    // the texts do not depend on timing.
    CmpForm->findChild<Platform::Timer*>(QStringLiteral("TimerCmp"))->setInterval(kNoTickMs);
    std::vector<QString> starts;
    std::vector<QString> ends;
    // Reads the label before the first tick and after the tenth, so each opening of the form adds
    // one start text and one end text, in order.
    auto run = [&](QWidget* dialog) {
        auto* labelInst = dialog->findChild<QLabel*>(QStringLiteral("LabelInst"));
        starts.push_back(labelInst->text());
        for (int tick = 0; tick < 10; ++tick)
            CmpForm->TimerCmpTimer();
        ends.push_back(labelInst->text());
        Click(dialog, "ButtonOk");
    };
    QTimer::singleShot(0, WizForm, [&] {
        Choose("RadioButtonMin");
        for (int click = 0; click < 2; ++click) {
            bool missed = false;
            WhenShown("CmpForm", run, &missed);
            Next();
            EXPECT_FALSE(missed);
            EXPECT_TRUE(WizForm->isVisible());
        }
        ChooseCustom();
    });
    EXPECT_EQ(WizForm->ShowModal(), Platform::mrOk);
    const std::vector<QString> expectedStarts = {"Идет установка...", "Идет повторная установка..."};
    const std::vector<QString> expectedEnds
        = {"Установка завершена успешно", "Повтроная установка завершена еще успешнее"};
    EXPECT_EQ(starts, expectedStarts);
    EXPECT_EQ(ends, expectedEnds);
}

TEST_F(SetupWizardTest, CustomClosesWithOkAndAsksNothing)
{
    // Counts showings of the exit question, so a question that opened and closed again would still
    // be noticed.
    ShowCounter questions(ExitForm);
    QTimer::singleShot(0, WizForm, [this] { ChooseCustom(); });
    EXPECT_EQ(WizForm->ShowModal(), Platform::mrOk);
    EXPECT_EQ(questions.Count(), 0);
    EXPECT_FALSE(WizForm->isVisible());
}

// Every way out but the custom choice asks the exit question; its No leaves
// the wizard as it was, choice and fade alike. The close query runs in the
// wizard's own loop, so each way is tried from a fresh turn of it.
TEST_F(SetupWizardTest, ExitEscAndTheCloseBoxAskAndNoLeavesChoiceAndFadeAsTheyWere)
{
    struct Way {
        const char* name;
        std::function<void()> leave;
    };
    const std::vector<Way> ways = {
        {"Exit button", [this] { Click(WizForm, "ButtonCancel"); }},
        {"Esc", [this] { QTest::keyClick(WizForm, Qt::Key_Escape); }},
        {"close box", [this] { WizForm->close(); }},
    };
    ShowCounter questions(ExitForm);
    bool missed = false;
    // Tries one way out, checks the wizard after the answer No, then calls itself for the next
    // index. Past the last way it takes the custom choice, which ends the modal loop with OK. A
    // plain loop would not do, because the checks run later, from the event loop.
    std::function<void(size_t)> tryWay = [&](size_t index) {
        if (index == ways.size()) {
            ChooseCustom();
            return;
        }
        const int shownBefore = questions.Count();
        const uint8_t factor = Run().blendFactor;
        const int32_t row = Run().blendRow;
        const QImage picture = RenderedPicture();
        WhenShown(
            "ExitForm", [](QWidget* question) { Click(question, "ButtonNet"); }, &missed);
        // Waits until the question has been shown once more and has gone again; being hidden alone
        // would already hold before it opens. The values are captured by copy because this call
        // has returned by the time the checks run.
        WhenTrue([&, shownBefore] { return questions.Count() > shownBefore && !ExitForm->isVisible(); },
            [&, index, factor, row, picture] {
                SCOPED_TRACE(ways[index].name);
                // The question is asked once per way: one showing after index 0, three after index
                // 2.
                EXPECT_EQ(questions.Count(), 1 + int(index));
                EXPECT_TRUE(WizForm->isVisible());
                EXPECT_EQ(WizForm->ModalResult(), Platform::mrNone);
                EXPECT_TRUE(Radio("RadioButtonMin")->isChecked());
                EXPECT_EQ(Run().blendFactor, factor);
                EXPECT_EQ(Run().blendRow, row);
                EXPECT_EQ(RenderedPicture(), picture);
                tryWay(index + 1);
            },
            &missed);
        // Comes last, after the answer and the checks are both armed.
        ways[index].leave();
    };
    QTimer::singleShot(0, WizForm, [&] {
        Choose("RadioButtonMin");
        // Two passes bring the fade to 48, and the choice above is not the one selected at start,
        // so a wizard that reset itself would be noticed.
        RunPass();
        RunPass();
        tryWay(0);
    });
    EXPECT_EQ(WizForm->ShowModal(), Platform::mrOk);
    EXPECT_FALSE(missed);
    EXPECT_EQ(questions.Count(), 3);
    EXPECT_FALSE(Platform::Terminated());
}

TEST_F(SetupWizardTest, AConfirmedExitEndsTheWizardWithCancel)
{
    bool missed = false;
    WhenShown(
        "ExitForm",
        [&](QWidget* question) {
            // Armed before the yes button is clicked, since that click opens the quit dialog and
            // waits for it. Its yes result is what turns the exit into a confirmed one.
            WhenShown(
                "QuitForm", [this](QWidget*) { QuitForm->SetModalResult(Platform::mrYes); }, &missed);
            Click(question, "ButtonDa");
        },
        &missed);
    QTimer::singleShot(0, WizForm, [this] { Click(WizForm, "ButtonCancel"); });
    EXPECT_EQ(WizForm->ShowModal(), Platform::mrCancel);
    EXPECT_FALSE(missed);
    // The confirmed exit ends the whole application run, not just the wizard, which closes with
    // Cancel on the way.
    EXPECT_TRUE(Platform::Terminated());
}

TEST_F(SetupWizardTest, AccessKeysSelectTheChoicesAndEnterPressesNext)
{
    // Alt with the underlined letter selects; custom has no letter of its own.
    const std::vector<std::pair<Qt::Key, const char*>> keys
        = {{Qt::Key_E, "RadioButtonPort"}, {Qt::Key_M, "RadioButtonMin"}, {Qt::Key_Y, "RadioButtonMax"}};
    QTimer::singleShot(0, WizForm, [&] {
        // Shortcuts reach the active window only.
        WizForm->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(WizForm));
        for (const auto& [key, radio] : keys) {
            QTest::keyClick(WizForm, key, Qt::AltModifier);
            // An access key clicks its button as a mouse would, a moment later.
            RunLoopUntil([this, radio = radio] { return Radio(radio)->isChecked(); }, 1000);
            EXPECT_TRUE(Radio(radio)->isChecked()) << radio;
        }
        // Enter is tried with custom chosen because that choice closes the wizard with OK, so the
        // modal result shows that Next was pressed.
        Choose("RadioButtonCust");
        QTest::keyClick(WizForm, Qt::Key_Return);
    });
    EXPECT_EQ(WizForm->ShowModal(), Platform::mrOk);
}

} // namespace
