/*
 * Checks the search dialog and the three found-hardware dialogs one by one: their frames and
 * controls first, then how they react to clicks and keys. The behaviour tests register a handler
 * with WhenShown, open the screen with ShowModal and judge it by the modal result. Where OK might
 * be refused, the handler ends the dialog with mrCancel, so that a refusal shows as a result and
 * does not leave the test hanging.
 */
#include "DetectScreensFixture.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>

namespace {

using FoundHardwareForms = DetectScreensTest;

// A key press as the keyboard delivers it: to the focused control first.
void PressKey(QWidget* screen, Qt::Key key, const QString& text = {})
{
    // Without a focused control the screen itself gets the key. A key the control does not accept
    // travels on to its parents, which is how Enter in an edit can reach the dialog.
    QWidget* target = screen->focusWidget() != nullptr ? screen->focusWidget() : screen;
    // The text matters for characters: a line edit inserts the event's text, not its key code.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

struct FoundFormSpec {
    Platform::Screen* (*screen)(DetectScreensTest&); // read when the test runs
    const char* objectName;
};

// Functions and not pointers, because this table is filled before any test has made its screens,
// and each test makes new ones.
const FoundFormSpec kFoundForms[] = {
    {[](DetectScreensTest& test) -> Platform::Screen* { return test.MontForm; }, "MontForm"},
    {[](DetectScreensTest& test) -> Platform::Screen* { return test.KeybForm; }, "KeybForm"},
    {[](DetectScreensTest& test) -> Platform::Screen* { return test.PrcsForm; }, "PrcsForm"},
};

// The screens draw their frames themselves (the window manager draws none).
void ExpectDialogFrameWithoutIcons(const Platform::Screen* screen)
{
    EXPECT_EQ(screen->FrameKind(), Platform::Frame::Dialog);
    EXPECT_EQ(screen->Icons(), Platform::BorderIcons::None);
    EXPECT_EQ(screen->windowType(), Qt::Dialog);
}

TEST_F(FoundHardwareForms, AreDialogsWhoseOkAnswersEnterAndEsc)
{
    for (const auto& spec : kFoundForms) {
        SCOPED_TRACE(spec.objectName);
        Platform::Screen* screen = spec.screen(*this);
        auto* ok = screen->findChild<QPushButton*>(QStringLiteral("ButtonOk"));
        ASSERT_NE(ok, nullptr);
        // The default button is the one Enter presses, and the cancel button checked below is the
        // one for Esc; here both are OK.
        EXPECT_TRUE(ok->isDefault());
        EXPECT_EQ(screen->CancelButton(), ok);
        ExpectDialogFrameWithoutIcons(screen);
    }
}

TEST_F(FoundHardwareForms, SearchDialogHasItsIconAndIdleTimer)
{
    ExpectDialogFrameWithoutIcons(DetcForm);
    auto* image = DetcForm->findChild<QLabel*>(QStringLiteral("ImageWait"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->size(), QSize(32, 32));
    EXPECT_FALSE(image->pixmap().isNull());
    // With no button to press, the dialog ends by its own last tick or through the window's close
    // command.
    EXPECT_TRUE(DetcForm->findChildren<QPushButton*>().isEmpty());
    ASSERT_NE(TimerWait(), nullptr);
    // Before the dialog is shown nothing is pending and the timer is off; showing it starts the
    // first wait.
    EXPECT_FALSE(TimerWait()->Enabled());
    // Ten seconds is the interval the screen comes with; tests that run the search replace it.
    EXPECT_EQ(TimerWait()->interval(), 10000);
    EXPECT_EQ(DetcForm->Step(), HardwareSearch::kNothingPending);
}

TEST_F(FoundHardwareForms, MonitorDialogOffersDisplayOrTelevision)
{
    auto* box = MontForm->findChild<QGroupBox*>(QStringLiteral("RadioGroupMont"));
    ASSERT_NE(box, nullptr);
    auto* group = box->findChild<QButtonGroup*>();
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->buttons().size(), 2);
    // The first choice is preselected, so OK can be pressed at once with an answer given.
    EXPECT_EQ(group->checkedId(), 0);
}

TEST_F(FoundHardwareForms, KeyboardDialogAsksForWhiteKeysInAGroupBox)
{
    auto* box = KeybForm->findChild<QGroupBox*>(QStringLiteral("GroupBoxKeyb"));
    ASSERT_NE(box, nullptr);
    ASSERT_NE(EditKeyb(), nullptr);
    // The edit must be a child of the box, not merely drawn over it.
    EXPECT_EQ(EditKeyb()->parentWidget(), box);
    EXPECT_TRUE(EditKeyb()->text().isEmpty());
}

TEST_F(FoundHardwareForms, ProcessorMemoListsEighteenInstructionsEachAwaitingAnAnswer)
{
    auto* box = PrcsForm->findChild<QGroupBox*>(QStringLiteral("GroupBoxPrcs"));
    ASSERT_NE(box, nullptr);
    auto* memo = box->findChild<QPlainTextEdit*>(QStringLiteral("MemoPrcs"));
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    const QStringList expected = {QStringLiteral("MOV - "), QStringLiteral("ADD - "), QStringLiteral("CMP - "),
        QStringLiteral("AND - "), QStringLiteral("OR - "), QStringLiteral("XOR - "), QStringLiteral("JMP - "),
        QStringLiteral("CALL - "), QStringLiteral("RET - "), QStringLiteral("PUSH - "), QStringLiteral("POP - "),
        QStringLiteral("IN - "), QStringLiteral("OUT - "), QStringLiteral("INC - "), QStringLiteral("DEC - "),
        QStringLiteral("MUL - "), QStringLiteral("DIV - "), QStringLiteral("Другие команды - ")};
    // The whole list is compared, so order counts, and a line break after the last entry would
    // fail as a nineteenth, empty line.
    EXPECT_EQ(memo->toPlainText().split(QLatin1Char('\n')), expected);
}

TEST_F(FoundHardwareForms, EachBeepsTheExclamationOnShowAndClosesWithOk)
{
    // The keyboard dialog closes with OK only on a positive number; the other two need no input.
    EditKeyb()->setText(QStringLiteral("1"));
    for (const auto& spec : kFoundForms) {
        SCOPED_TRACE(spec.objectName);
        Platform::MessageBeep(Platform::kBeepDefault);
        // Stays at -1 if the dialog never opens, which cannot be taken for a beep.
        int beepOnShow = -1;
        bool missed = false;
        TestSupport::WhenShown(
            QString::fromLatin1(spec.objectName),
            [&](QWidget* screen) {
                // Read before the click, so that it is the beep of the showing and not of anything
                // OK does.
                beepOnShow = sounds.LastBeepKind();
                ClickOk(screen);
            },
            &missed);
        EXPECT_EQ(spec.screen(*this)->ShowModal(), Platform::mrOk);
        EXPECT_FALSE(missed);
        EXPECT_EQ(beepOnShow, static_cast<int>(Platform::kBeepExclamation));
    }
}

TEST_F(FoundHardwareForms, EnterAndEscPressOk)
{
    EditKeyb()->setText(QStringLiteral("5"));
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        for (const auto& spec : kFoundForms) {
            SCOPED_TRACE(std::string(spec.objectName) + (key == Qt::Key_Return ? " Enter" : " Esc"));
            bool missed = false;
            TestSupport::WhenShown(
                QString::fromLatin1(spec.objectName),
                [&](QWidget* screen) {
                    // The memo takes Enter for a new line, as a multi-line edit does.
                    screen->findChild<QPushButton*>(QStringLiteral("ButtonOk"))->setFocus();
                    PressKey(screen, key);
                    // If the key did not press OK, this ends the dialog with a result that fails
                    // the check below.
                    if (spec.screen(*this)->ModalResult() == Platform::mrNone)
                        spec.screen(*this)->SetModalResult(Platform::mrCancel);
                },
                &missed);
            EXPECT_EQ(spec.screen(*this)->ShowModal(), Platform::mrOk);
            EXPECT_FALSE(missed);
        }
    }
}

TEST_F(FoundHardwareForms, KeyboardDialogTakesATypedNumberWithEnter)
{
    EditKeyb()->clear();
    bool missed = false;
    TestSupport::WhenShown(
        QStringLiteral("KeybForm"),
        [&](QWidget*) {
            // The keys go to the focused control, so the digits would miss the edit without this.
            EditKeyb()->setFocus();
            PressKey(KeybForm, Qt::Key_Return); // empty: stays
            EXPECT_EQ(KeybForm->ModalResult(), Platform::mrNone);
            PressKey(KeybForm, Qt::Key_1, QStringLiteral("1"));
            PressKey(KeybForm, Qt::Key_0, QStringLiteral("0"));
            PressKey(KeybForm, Qt::Key_4, QStringLiteral("4"));
            PressKey(KeybForm, Qt::Key_Return);
            // Only the second Enter may close the dialog; if it does not, the run ends as
            // cancelled.
            if (KeybForm->ModalResult() == Platform::mrNone)
                KeybForm->SetModalResult(Platform::mrCancel);
        },
        &missed);
    EXPECT_EQ(KeybForm->ShowModal(), Platform::mrOk);
    EXPECT_FALSE(missed);
    // The refused first Enter left no trace in the edit, and the digits arrived in the order
    // typed.
    EXPECT_EQ(EditKeyb()->text(), QStringLiteral("104"));
}

struct KeyboardInput {
    const char* text;
    // Whether OK must accept the text; if not, the dialog has to stay open.
    bool closes;
};

// The limit is that of a signed 32-bit number: $7FFFFFFF, which is 2147483647, is accepted, and
// 2147483648 is refused. A $ marks hexadecimal, so $FF counts as 255. Leading blanks and a plus
// sign are allowed, but "12 " with a blank behind it is not.
const KeyboardInput kKeyboardInputs[] = {
    {"", false},
    {"0", false},
    {"-5", false},
    {"abc", false},
    {"12 ", false},
    {"2147483648", false},
    {"99999999999", false},
    {"$80000000", false},
    {"$FFFFFFFF", false},
    {"104", true},
    {"  104", true},
    {"+7", true},
    {"$FF", true},
    {"$7FFFFFFF", true},
};

TEST_F(FoundHardwareForms, KeyboardDialogClosesOnlyOnAPositiveNumber)
{
    for (const auto& input : kKeyboardInputs) {
        const QString text = QString::fromUtf8(input.text);
        SCOPED_TRACE("\"" + std::string(input.text) + "\"");
        bool missed = false;
        TestSupport::WhenShown(
            QStringLiteral("KeybForm"),
            [&](QWidget*) {
                EditKeyb()->setText(text);
                ClickOk(KeybForm);
                // OK must leave the text as typed, whether it accepts it or not: "  104" keeps its
                // blanks.
                EXPECT_EQ(EditKeyb()->text(), text);
                // Still open: end it from here, so that the result tells.
                if (KeybForm->ModalResult() == Platform::mrNone)
                    KeybForm->SetModalResult(Platform::mrCancel);
            },
            &missed);
        const int result = KeybForm->ShowModal();
        EXPECT_FALSE(missed);
        // mrOk can come only from the OK button here, and mrCancel only from the handler, so the
        // result tells whether the number was taken.
        EXPECT_EQ(result, input.closes ? Platform::mrOk : Platform::mrCancel);
    }
}

} // namespace
