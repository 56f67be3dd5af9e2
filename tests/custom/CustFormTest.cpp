/*
 * Works the custom installation dialog as a user would: focus is moved, keys are pressed, text is
 * pasted, boxes are clicked, and then the controls, the modal result and the installation plan are
 * compared. Each run goes through RunCustForm, which shows the dialog, calls the given steps and
 * hands back the modal result. Plan and free space are therefore set before it, and the steps have
 * to close the dialog themselves. Where a step brings up another modal window, its answer is
 * arranged beforehand, because the step may not return until that window is gone.
 */
#include "CustomScreensFixture.h"

#include "paths/Figures.h"
#include "paths/InstallState.h"
#include "platform/widgets/HeaderBar.h"
#include "platform/widgets/Shape.h"

#include <QClipboard>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace {

using CustForm_ = CustomScreensTest;

// Typing as a keyboard of any layout does it: each character comes as the
// text of a key press.
void TypeText(QWidget* edit, const QString& text)
{
    // The events go straight to the widget and are handled before sendEvent returns. As every
    // character is a key press of its own, a refused one does not take its neighbours with it,
    // unlike a paste.
    for (QChar character : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QApplication::sendEvent(edit, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QApplication::sendEvent(edit, &release);
    }
}

const QString kFullDestinations = QStringLiteral("C:\\*.*; C:\\WINDOWS\\*.*; C:\\WINDOWS\\SYSTEM\\*.*");

TEST_F(CustForm_, IsTheCustomInstallationDialogWithItsCloseBox)
{
    EXPECT_EQ(CustForm->windowTitle(), QStringLiteral("Выборочная установка"));
    EXPECT_EQ(CustForm->ClientArea()->size(), QSize(623, 404));
    EXPECT_EQ(CustForm->Icons(), Platform::BorderIcons::Close);
    EXPECT_EQ(ButtonOk()->text(), QStringLiteral("&OK"));
    EXPECT_EQ(ButtonCancel()->text(), QStringLiteral("&Выход"));
    // This is the state while no edit has the focus; the tests of Enter and Escape show both roles
    // being taken away inside an edit.
    EXPECT_TRUE(ButtonOk()->isDefault());
    EXPECT_EQ(CustForm->CancelButton(), ButtonCancel());
    // The labels' access keys lead to the edits.
    EXPECT_EQ(Control<QLabel>("LabelSour")->buddy(), EditSour());
    EXPECT_EQ(Control<QLabel>("LabelDest")->buddy(), EditDest());
    auto* header = Control<Platform::HeaderBar>("HeaderChooce");
    ASSERT_NE(header, nullptr);
    ASSERT_EQ(header->SectionCount(), 2);
    EXPECT_EQ(header->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Компонент"));
    EXPECT_EQ(header->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Размер, байт"));
    EXPECT_EQ(header->sectionResizeMode(0), QHeaderView::Fixed);
    auto* shape = Control<Platform::Shape>("ShapeTime");
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->ShapeKind(), Platform::Shape::Kind::Ellipse);
    EXPECT_FALSE(shape->PenColor().isValid());
    EXPECT_EQ(Control<QLabel>("LabelTimeMilliSec")->palette().color(QPalette::Disabled, QPalette::WindowText),
        QColor(255, 0, 0));
    auto* scroll = Control<QScrollArea>("ScrollBoxCust");
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->widget()->height(), 645);
    for (int n = 1; n <= 3; ++n) {
        auto* radio = Control<QRadioButton>(QStringLiteral("RadioButtonEnd%1").arg(n).toLatin1().constData());
        ASSERT_NE(radio, nullptr);
        // Qt keeps only one of several auto-exclusive buttons under the same parent checked. All
        // three being checked at once means they must not share such a group.
        EXPECT_TRUE(radio->isChecked());
        EXPECT_FALSE(radio->isEnabled());
    }
}

TEST_F(CustForm_, ShowsSizesAddingUpToOneByteMoreThanIsFree)
{
    RunCustForm([this] {
        // They add up to 314270, one byte more than is free, so the full selection can never fit.
        const int64_t sizes[] = {19, 23, 27, 10, 14, 7, 10, 1, 314159};
        for (int n = 1; n <= 9; ++n) {
            EXPECT_EQ(CustForm->ComponentSize(n), sizes[n - 1]) << n;
            EXPECT_EQ(Text(QStringLiteral("LabelCpn%1").arg(n).toLatin1().constData()), FormatFigure(sizes[n - 1]));
            EXPECT_TRUE(CheckBox(n)->isChecked()) << n;
        }
        EXPECT_EQ(CustForm->FreeSpace(), kFreeSpace);
        EXPECT_EQ(CustForm->RequiredSpace(), kFreeSpace + 1);
        EXPECT_EQ(Text("LabelNeed"), FormatFigure(kFreeSpace + 1));
        EXPECT_EQ(Text("LabelFree"), FormatFigure(kFreeSpace));
        EXPECT_EQ(Text("LabelFreeStr"), QStringLiteral("На диске C: свободно:"));
        EXPECT_EQ(EditSour()->text(), QStringLiteral("C:\\KOX"));
        EXPECT_EQ(EditDest()->text(), kFullDestinations);
        EXPECT_EQ(Control<Platform::HeaderBar>("HeaderChooce")->SectionWidth(0), 313);
        CloseWithOk();
    });
}

TEST_F(CustForm_, SizesOfSeveralHundredGigabytesAddUpAsWell)
{
    // The amount is far beyond 32 bits, so a narrower type anywhere on the way to the labels would
    // show. It has to be set before the dialog is run.
    constexpr int64_t free = 640'123'456'789;
    SetFreeSpace(free);
    RunCustForm([this] {
        EXPECT_EQ(CustForm->RequiredSpace(), free + 1);
        EXPECT_EQ(Text("LabelFree"), FormatFigure(free));
        CheckBox(9)->click();
        EXPECT_EQ(CustForm->RequiredSpace(), free + 1 - 314159);
        CloseWithOk();
    });
}

TEST_F(CustForm_, OkIsRefusedUntilTheDocumentationIsLeftOut)
{
    QString caption;
    QString text;
    QStringList lines;
    CustForm->UseDesktop(m_screen1024);
    const int result = RunCustForm([&] {
        // Arranged before the click, since the refusal is a modal message and click() returns only
        // after it has been answered.
        AnswerMessageBox(&caption, &text, nullptr, &lines);
        ButtonOk()->click();
        EXPECT_EQ(caption, QStringLiteral("Сообщение от пожирателя свободного места на диске"));
        EXPECT_EQ(text, QStringLiteral("Установка всех выбранных компонентов невозможна: недостаточно места на диске"));
        EXPECT_EQ(lines, QStringList {text}) << "the refusal stands on one line";
        // The refusal must leave the modal result alone, or the dialog would close behind the
        // message.
        EXPECT_EQ(CustForm->ModalResult(), Platform::mrNone);

        // Without the documentation, 314270 - 314159 = 111 bytes are left to install. Checking the
        // box again must bring the full sum back, so nothing is lost or added twice by switching
        // to and fro.
        CheckBox(9)->click();
        EXPECT_FALSE(CheckBox(9)->isChecked());
        EXPECT_EQ(CustForm->RequiredSpace(), 100 + 10 + 1);
        EXPECT_EQ(Text("LabelNeed"), FormatFigure(111));
        CheckBox(9)->click();
        EXPECT_EQ(CustForm->RequiredSpace(), kFreeSpace + 1);
        CheckBox(9)->click();
        // With the documentation left out this click closes the dialog itself, so no CloseWithOk
        // follows.
        ButtonOk()->click();
    });
    EXPECT_EQ(result, Platform::mrOk);
}

TEST_F(CustForm_, MandatoryComponentsStayCheckedWithOneMessageEach)
{
    RunCustForm([this] {
        const QString need = Text("LabelNeed");
        // Components 1 to 8 are mandatory; the ninth, the documentation, is the one that can be
        // left out.
        for (int n = 1; n <= 8; ++n) {
            QString caption;
            QString text;
            int shown = 0;
            AnswerMessageBox(&caption, &text, &shown);
            // A real mouse click changes the check mark first, and the dialog has to set it back.
            // The count of one message shows that setting it back does not bring the message a
            // second time.
            QTest::mouseClick(CheckBox(n), Qt::LeftButton, {}, QPoint(8, 8));
            EXPECT_TRUE(CheckBox(n)->isChecked()) << n;
            EXPECT_EQ(shown, 1) << n;
            EXPECT_EQ(caption, QStringLiteral("См. ниже"));
            EXPECT_EQ(text, QStringLiteral("Данный компонент является обязательным"));
            EXPECT_EQ(Text("LabelNeed"), need) << n;
        }
        CloseWithOk();
    });
}

TEST_F(CustForm_, EnterInTheSourceMovesToTheDestinationsWithoutClosing)
{
    RunCustForm([this] {
        EditSour()->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), EditSour());
        // Inside an edit the dialog has neither a default nor a cancel button, so Enter and Escape
        // reach the edit instead of closing the dialog. Both come back once the focus is on the OK
        // button.
        EXPECT_FALSE(ButtonOk()->isDefault());
        EXPECT_EQ(CustForm->CancelButton(), nullptr);
        PressKey(Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), EditDest());
        EXPECT_EQ(CustForm->ModalResult(), Platform::mrNone);
        PressKey(Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), ButtonOk());
        EXPECT_TRUE(ButtonOk()->isDefault());
        EXPECT_EQ(CustForm->CancelButton(), ButtonCancel());
        EXPECT_EQ(CustForm->ModalResult(), Platform::mrNone);
        CloseWithOk();
    });
}

TEST_F(CustForm_, SourceIsNormalisedOnLeavingAndTakenWhenItExists)
{
    const struct {
        const char* typed;
        const char* shown;
        const char* source; // the installation's source directory afterwards
    } cases[] = {
        {"c:\\windows\\ ", "C:\\WINDOWS", "C:\\WINDOWS"},
        {"C:\\", "C:\\", "C:\\"},
        {" c:\\windows\\system", "C:\\WINDOWS\\SYSTEM", "C:\\WINDOWS\\SYSTEM"},
    };
    RunCustForm([&] {
        for (const auto& c : cases) {
            // The edit must hold the focus first: the text is worked on when the focus leaves,
            // which the step to the destinations brings about.
            EditSour()->setFocus(Qt::TabFocusReason);
            EditSour()->setText(QString::fromLatin1(c.typed));
            EditDest()->setFocus(Qt::TabFocusReason);
            EXPECT_EQ(EditSour()->text(), QString::fromLatin1(c.shown));
            EXPECT_EQ(Plan().sourceDirectory, QString::fromLatin1(c.source));
            EXPECT_EQ(QApplication::focusWidget(), EditDest());
        }
        CloseWithOk();
    });
}

TEST_F(CustForm_, AMissingSourceBeepsKeepsTheFocusAndChangesNothing)
{
    RunCustForm([this] {
        const QString before = Plan().sourceDirectory;
        EditSour()->setFocus(Qt::TabFocusReason);
        EditSour()->setText(QStringLiteral("c:\\nowhere\\"));
        // A different beep is sounded first, so that finding the default kind afterwards proves
        // that leaving the edit made a new one.
        Platform::MessageBeep(Platform::kBeepAsterisk);
        CheckBox(1)->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(sounds.LastBeepKind(), static_cast<int>(Platform::kBeepDefault));
        // The check box was given the focus, but the edit takes it back. Its text is normalised
        // all the same, while the plan keeps the old directory.
        EXPECT_EQ(QApplication::focusWidget(), EditSour());
        EXPECT_EQ(EditSour()->text(), QStringLiteral("C:\\NOWHERE"));
        EXPECT_EQ(Plan().sourceDirectory, before);
        EXPECT_FALSE(ButtonOk()->isDefault());
        EXPECT_EQ(CustForm->CancelButton(), nullptr);
        CloseWithOk();
    });
}

TEST_F(CustForm_, ARemovedDestinationComesBackOnLeaving)
{
    RunCustForm([this] {
        EditDest()->setFocus(Qt::TabFocusReason);
        // Two of the three required destinations are taken out here, the root and SYSTEM; leaving
        // by Enter has to put both back.
        EditDest()->setText(QStringLiteral("C:\\WINDOWS\\*.*"));
        PressKey(Qt::Key_Return);
        EXPECT_EQ(EditDest()->text(), kFullDestinations);
        EXPECT_EQ(Plan().destinationDirs.Count(), 3);
        EditDest()->setFocus(Qt::TabFocusReason);
        // An added directory is kept: c:\kox gets capitals and the *.* mask, and is listed second
        // although it was typed last. This time the edit is left by moving the focus, not by
        // Enter.
        EditDest()->setText(QStringLiteral("C:\\WINDOWS; c:\\kox"));
        ButtonOk()->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(
            EditDest()->text(), QStringLiteral("C:\\*.*; C:\\KOX\\*.*; C:\\WINDOWS\\*.*; C:\\WINDOWS\\SYSTEM\\*.*"));
        CloseWithOk();
    });
}

TEST_F(CustForm_, EscapeInAnEditStaysThereAndElsewhereAsksTheExitQuestion)
{
    bool asked = false;
    const int result = RunCustForm([&] {
        EditDest()->setFocus(Qt::TabFocusReason);
        PressKey(Qt::Key_Escape);
        EXPECT_EQ(CustForm->ModalResult(), Platform::mrNone);
        EditSour()->setFocus(Qt::TabFocusReason);
        PressKey(Qt::Key_Escape);
        EXPECT_EQ(CustForm->ModalResult(), Platform::mrNone);

        // On a check box the cancel button is in force again, so Escape now counts as pressing it.
        CheckBox(9)->setFocus(Qt::TabFocusReason);
        TestSupport::WhenShown(QStringLiteral("ExitForm"), [&](QWidget* exit) {
            asked = true;
            exit->findChild<QPushButton*>(QStringLiteral("ButtonNet"))->click();
            // Refused: the dialog stays, and is then left with OK.
            QTimer::singleShot(50, CustForm, [this] {
                EXPECT_TRUE(CustForm->isVisible());
                CloseWithOk();
            });
        });
        PressKey(Qt::Key_Escape);
        // Right after the key press the result is mrCancel. The refusal has to undo it, as the run
        // finally ends with mrOk.
        EXPECT_EQ(CustForm->ModalResult(), Platform::mrCancel);
    });
    EXPECT_TRUE(asked);
    EXPECT_EQ(result, Platform::mrOk);
}

TEST_F(CustForm_, EditsRefuseCharactersOutsideTheDosCodePageQuietly)
{
    // A program directory with a letter outside the code page in its name.
    Plan().sourceDirectory = QStringLiteral("C:\\KÄSE");
    RunCustForm([this] {
        EditDest()->setFocus(Qt::TabFocusReason);
        EditDest()->clear();
        TypeText(EditDest(), QStringLiteral("c:\\é€中кох"));
        EXPECT_EQ(EditDest()->text(), QStringLiteral("c:\\кох"));
        // The text the program put in is left as it is; typing goes on, and
        // lets no foreign character in.
        EditSour()->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(EditSour()->text(), QStringLiteral("C:\\KÄSE"));
        // Focus by Tab selects the whole text of a line edit. Moving to the end drops the
        // selection; otherwise the first accepted character would replace the directory.
        EditSour()->end(false);
        TypeText(EditSour(), QStringLiteral("éX€ä"));
        EXPECT_EQ(EditSour()->text(), QStringLiteral("C:\\KÄSEX"));
        // An existing directory is put in before closing, because a missing one would hold the
        // focus in the edit.
        EditSour()->setText(QStringLiteral("C:\\"));
        CloseWithOk();
    });
}

// However the focus comes to a check box, the box is scrolled into view, so
// Space never answers for a box the user cannot see.
TEST_F(CustForm_, TheCheckBoxThatTakesTheFocusIsScrolledIntoView)
{
    RunCustForm([this] {
        auto* scroll = Control<QScrollArea>("ScrollBoxCust");
        const struct {
            const char* what;
            QWidget* from;
            Qt::Key key;
            int scrolledTo;
            int box;
        } cases[] = {
            {"Tab from the last control", ButtonCancel(), Qt::Key_Tab, scroll->verticalScrollBar()->maximum(), 1},
            {"Shift+Tab from the source edit", EditSour(), Qt::Key_Backtab, 0, 9},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            c.from->setFocus(Qt::TabFocusReason);
            // Scrolling comes after the focus is set, so that only the key presses can bring the
            // box back into view.
            scroll->verticalScrollBar()->setValue(c.scrolledTo);
            // Other controls may lie between, so the key is repeated until a check box has the
            // focus, at most five times to keep a broken tab order from looping forever.
            for (int press = 0; press < 5 && qobject_cast<QCheckBox*>(QApplication::focusWidget()) == nullptr; ++press)
                PressKey(c.key);
            ASSERT_EQ(QApplication::focusWidget(), CheckBox(c.box));
            // The box is mapped into the viewport, and its whole rectangle has to lie inside, not
            // just a part of it.
            const QRect box(CheckBox(c.box)->mapTo(scroll->viewport(), QPoint(0, 0)), CheckBox(c.box)->size());
            EXPECT_TRUE(scroll->viewport()->rect().contains(box)) << box.top();
        }
        CloseWithOk();
    });
}

TEST_F(CustForm_, LongPastedTextLeavesOnlyWhatMatchesAndControlCharactersAreRefused)
{
    RunCustForm([this] {
        EditDest()->setFocus(Qt::TabFocusReason);
        EditDest()->clear();
        // Seven characters and 9993 more make 10000, and the edit must take them without cutting.
        // On leaving, the run of x is dropped as no directory, while c:\kox before it is kept.
        const QString pasted = QStringLiteral("c:\\kox;") + QString(9993, QLatin1Char('x'));
        QApplication::clipboard()->setText(pasted);
        EditDest()->paste();
        EXPECT_EQ(EditDest()->text(), pasted);
        ButtonOk()->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(
            EditDest()->text(), QStringLiteral("C:\\*.*; C:\\KOX\\*.*; C:\\WINDOWS\\*.*; C:\\WINDOWS\\SYSTEM\\*.*"));

        EditDest()->setFocus(Qt::TabFocusReason);
        const QString before = EditDest()->text();
        // One control character refuses the whole paste; the C:\WIN in front of it does not get in
        // either.
        QApplication::clipboard()->setText(QStringLiteral("C:\\WIN\x01"));
        // Without this the text selected by the Tab focus would be what the paste replaces, and
        // the test would not be about adding at the end.
        EditDest()->end(false);
        EditDest()->paste();
        EXPECT_EQ(EditDest()->text(), before);
        CloseWithOk();
    });
}

} // namespace
