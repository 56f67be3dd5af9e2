/*
 * Runs the infection screen and its disk prompt through real modal loops and checks what a user
 * would see. The fixture builds both over a temporary directory shown as drive C: and hands the
 * screen's ticks to the scheduler. Since ShowModal blocks, a test first arms handlers with
 * WhenShown; these record what is on show, press the buttons and arm the handler for the next
 * window. The checks follow once ShowModal has returned. Plan() carries the input: masks and
 * source directory go in before a screen is shown. The last test compares message texts and needs
 * no screen.
 */
#include "infect/Disk3Prompt.h"
#include "infect/InfectMessages.h"
#include "infect/InfectStage.h"
#include "infect/InfectionScreen.h"
#include "paths/FakeDosEnvironment.h"
#include "paths/InstallState.h"
#include "paths/dos/DosView.h"
#include "platform/app/Application.h"
#include "platform/app/Desktop.h"
#include "platform/audio/Sound.h"
#include "platform/widgets/Gauge.h"
#include "platform/widgets/RichEditView.h"
#include "shell/BackdropScreen.h"
#include "shell/ShellOfTest.h"
#include "support/ModalDriver.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using Dos::DosView;

// Named here because the fixture declares AnswerBox with a reference to it, ahead of the full
// definition below.
struct ShowRecord;

// The infection screen and its prompt over a small tree shown as drive C:,
// with the idle table of the program running their ticks, created afresh for
// each test. The stage comes first, so that its screens exist to be listed.
struct InfectStageOfTest : ShellOfTest {
    void Make() override
    {
        // The base goes first because the infection screen is built with ExitForm and the shell's
        // plan.
        ShellOfTest::Make();
        infect.CopyForm = std::make_unique<InfectionScreen>(infect, shell.plan, *ExitForm);
        infect.Dsk3Form = std::make_unique<Disk3Prompt>(shell.plan);
        CopyForm = infect.CopyForm.get();
        Dsk3Form = infect.Dsk3Form.get();
    }
    void Unmake() override
    {
        // Destroys both screens before the base takes down what they were built with; the reverse
        // order could leave them with references to dead objects.
        infect = InfectStage {};
        ShellOfTest::Unmake();
    }

    InfectStage infect;
    // Not owning: whoever puts a new screen into infect must set the matching pointer again, as
    // the prompt tests below do.
    InfectionScreen* CopyForm = nullptr;
    Disk3Prompt* Dsk3Form = nullptr;
};

// The stage is the first base, so it is complete by the time ScreensTest is constructed with a
// reference to it. Swapping the two would pass on an object not yet constructed.
class InfectScreensTest : protected InfectStageOfTest, public TestSupport::ScreensTest {
public:
    InfectScreensTest()
        : ScreensTest(static_cast<InfectStageOfTest&>(*this), 30000)
    {
    }

    void SetUp() override
    {
        ScreensTest::SetUp();
        // A failure here leaves SetUp at once, and googletest then skips the test body.
        ASSERT_TRUE(m_tree.isValid());
        dos.SetRoot(m_tree.path());
        dos.currentDirectory = QStringLiteral("C:\\");
        // Without these ticks a shown screen would stand still: InfectionStep moves the show on,
        // and the music and the two gauges have ticks of their own beside it.
        shell.scheduler.AddTasks({
            {.interval = 50, .tick = TickOf(&InfectionScreen::KeepMusicPlaying, infect.CopyForm)},
            {.interval = 50, .tick = TickOf(&InfectionScreen::SpinGaugeN2, infect.CopyForm)},
            {.interval = 50, .tick = TickOf(&InfectionScreen::SpinGaugeN3, infect.CopyForm)},
            {.interval = 0, .tick = TickOf(&InfectionScreen::InfectionStep, infect.CopyForm)},
        });
        // Starts with no masks, so that a test surveys just what it adds itself.
        Plan().destinationDirs.Clear();
        Plan().targetDrive = QStringLiteral("C:");
    }

    Installation& Plan() { return shell.plan; }

    // Makes a file of the given size without writing data, by extending an empty one; the size is
    // what the byte counts below rest on. Missing directories are made first. A failed ASSERT
    // leaves just this helper, not the calling test.
    void MakeFile(const QString& relative, qint64 size) const
    {
        const QString path = m_tree.filePath(relative);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(size));
    }

    // Saves what a window shows when KOX_SCREENSHOTS names a directory.
    static void Snapshot(QWidget* window, const char* name)
    {
        // Empty when the variable is not set, so an ordinary run writes no pictures here.
        const QString directory = qEnvironmentVariable("KOX_SCREENSHOTS");
        if (!directory.isEmpty())
            window->grab().save(QDir(directory).filePath(QLatin1String(name) + QStringLiteral(".png")));
    }

    static QMessageBox* Box(QWidget* widget) { return qobject_cast<QMessageBox*>(widget); }

    template <typename Widget> static Widget* Control(QWidget* form, const char* name)
    {
        // Name and widget type must both match, or findChild gives null. The control names used in
        // the tests are thus something the screens have to keep.
        return form->findChild<Widget*>(QString::fromLatin1(name));
    }

    // Answers the next message box, saving what it and the screen show.
    void AnswerBox(ShowRecord& record, const char* snapshot, std::function<void()> then);

private:
    // Declared before dos, so the directory outlives the environment that points into it. Its
    // files are deleted with the fixture.
    QTemporaryDir m_tree;
    FakeDosEnvironment dos;
};

// Answers the message boxes and the prompt of the show as a user would,
// recording what they said and what the screen showed meanwhile.
struct ShowRecord {
    // In the order in which the boxes were answered; captions and texts grow together, one entry
    // each per box.
    QStringList captions;
    QStringList texts;
    QString modeAtHang, modeAtDoubleHang;
    // -1 is a value the checks do not accept, so a prompt that failed to come up cannot pass for
    // 17 and 100.
    int n2AtEnd = -1, n3AtEnd = -1;
    QStringList comboItems;
    int beepAfterOk = -1;
    bool promptStayedAfterOk = false;
};

// Arms the answer and returns at once. The lambda runs later, inside the modal loop, and holds
// record by reference, so the record must outlive that loop.
void InfectScreensTest::AnswerBox(ShowRecord& record, const char* snapshot, std::function<void()> then)
{
    TestSupport::WhenShown(QStringLiteral("MessageBox"), [this, &record, snapshot, then](QWidget* widget) {
        QMessageBox* box = qobject_cast<QMessageBox*>(widget);
        // Texts and pictures are taken before the click, as OK closes the box.
        record.captions.append(box->windowTitle());
        record.texts.append(box->text());
        InfectScreensTest::Snapshot(CopyForm, (QByteArray(snapshot) + "-screen").constData());
        InfectScreensTest::Snapshot(box, snapshot);
        box->button(QMessageBox::Ok)->click();
        // Runs while this handler is still active, so a follow-up armed here is in place before
        // the show can go on to its next window.
        if (then)
            then();
    });
}

TEST_F(InfectScreensTest, TheWholeShowOnASmallTree)
{
    // 300 KB and 700 KB make a total of 1000 KB. The text file is there to be passed over: two
    // lines and 1000 * 1024 bytes are expected at the end.
    MakeFile(QStringLiteral("BIN/a.exe"), 300 * 1024);
    MakeFile(QStringLiteral("BIN/b.dll"), 700 * 1024);
    MakeFile(QStringLiteral("BIN/readme.txt"), 5);
    Plan().destinationDirs.Add(QStringLiteral("C:\\BIN\\A.EXE"));
    // This mask covers A.EXE a second time. A file matched by two masks has to count once, or the
    // total would come to 1300 KB and the list to three lines.
    Plan().destinationDirs.Add(QStringLiteral("C:\\BIN\\*.*"));
    Plan().sourceDirectory = QStringLiteral("C:\\INSTALL");

    ShowRecord record;
    AnswerBox(record, "hang", [&] {
        // Read after OK but before the show goes on, so the label still names the mode that led to
        // the hang: infecting here, curing at the double hang.
        record.modeAtHang = Control<QLabel>(CopyForm, "LabelFileStr")->text();
        AnswerBox(record, "double-hang", [&] {
            record.modeAtDoubleHang = Control<QLabel>(CopyForm, "LabelFileStr")->text();
            TestSupport::WhenShown(QStringLiteral("Dsk3Form"), [&](QWidget* prompt) {
                record.n2AtEnd = Control<Platform::Gauge>(CopyForm, "GaugeN2")->Progress();
                record.n3AtEnd = Control<Platform::Gauge>(CopyForm, "GaugeN3")->Progress();
                auto* combo = Control<QComboBox>(prompt, "ComboBoxDrive");
                for (int i = 0; i < combo->count(); ++i)
                    record.comboItems.append(combo->itemText(i));
                Snapshot(prompt, "disk3");
                // OK does not end the prompt: it beeps and leaves the window up, which the next
                // two values record.
                Control<QPushButton>(prompt, "ButtonOk")->click();
                record.beepAfterOk = sounds.LastBeepKind();
                record.promptStayedAfterOk = prompt->isVisible();
                // Has to be armed before Escape, since ending the prompt is what brings up the
                // last box.
                AnswerBox(record, "destroyed", nullptr);
                QTest::keyClick(prompt, Qt::Key_Escape);
            });
        });
    });
    // Blocks for the whole show; the handlers above run inside this call.
    EXPECT_EQ(CopyForm->ShowModal(), Platform::mrOk);

    // The caption of the double hang depends on the screen's width, so the expected text is made
    // for the desktop the test runs on.
    EXPECT_EQ(record.captions,
        QStringList({HangErrorCaption(), DoubleHangErrorCaption(Platform::SystemDesktop().ShowArea().size().width()),
            ComputerDestroyedCaption()}));
    EXPECT_EQ(record.texts, QStringList({HangErrorText(), DoubleHangErrorText(), ComputerDestroyedText()}));
    EXPECT_EQ(record.modeAtHang, QStringLiteral("Заражается файл:"));
    EXPECT_EQ(record.modeAtDoubleHang, QStringLiteral("Лечится файл:"));
    // Both gauges have to stand at their last position by the time the prompt is up, although
    // their ticks are still registered.
    EXPECT_EQ(record.n2AtEnd, 17);
    EXPECT_EQ(record.n3AtEnd, 100);
    EXPECT_EQ(record.comboItems, QStringList({"A:", "B:", "C:\\INSTALL"}));
    EXPECT_EQ(record.beepAfterOk, static_cast<int>(Platform::kBeepError));
    EXPECT_TRUE(record.promptStayedAfterOk);

    const auto* list = Control<Platform::RichEditView>(CopyForm, "RichEditFile");
    ASSERT_EQ(list->LineCount(), 2);
    // The files were made in lower case but are listed under DOS names in capitals, A.EXE first as
    // its mask comes first.
    EXPECT_TRUE(list->Line(0).startsWith(QLatin1String("C:\\BIN\\A.EXE - ")));
    EXPECT_TRUE(list->Line(1).startsWith(QLatin1String("C:\\BIN\\B.DLL - ")));
    // Curing took bytes off in between; the second infection must bring the count back to the full
    // 300 + 700 KB.
    EXPECT_EQ(CopyForm->Engine().BytesDone(), 1000 * 1024);
    EXPECT_EQ(CopyForm->Engine().TotalBytes(), 1000 * 1024);
    EXPECT_FALSE(CopyForm->MusicOn());
}

// With a text file alone there is nothing to infect, so no hang comes and the show does not end by
// itself; the test has to end it.
TEST_F(InfectScreensTest, NoFilesOnlyTheMusicPlaysUntilTheUserLeaves)
{
    MakeFile(QStringLiteral("DOCS/readme.txt"), 5);
    Plan().destinationDirs.Add(QStringLiteral("C:\\DOCS"));
    bool musicOn = false;
    QString bytes;
    TestSupport::WhenShown(QStringLiteral("CopyForm"), [&](QWidget* screen) {
        // Waits inside the modal loop, so that the ticks have had time to run before the samples
        // are taken.
        QTimer::singleShot(300, screen, [&, screen] {
            musicOn = CopyForm->MusicOn();
            bytes = Control<QLabel>(screen, "LabelSize")->text();
            // Leaving asks the exit question; its "no" keeps the screen.
            TestSupport::WhenShown(QStringLiteral("ExitForm"), [this](QWidget* exitForm) {
                Control<QPushButton>(exitForm, "ButtonNet")->click();
                // Set after a delay, to let the exit question close first; this is the mrOk that
                // ShowModal returns below.
                QTimer::singleShot(50, CopyForm, [this] { CopyForm->SetModalResult(Platform::mrOk); });
            });
            // Brings up the exit question, which is why its handler is armed first.
            Control<QPushButton>(screen, "ButtonCancel")->click();
        });
    });
    EXPECT_EQ(CopyForm->ShowModal(), Platform::mrOk);
    EXPECT_TRUE(musicOn);
    EXPECT_EQ(bytes, QStringLiteral("0"));
    EXPECT_EQ(Control<Platform::RichEditView>(CopyForm, "RichEditFile")->LineCount(), 0);
}

TEST_F(InfectScreensTest, TheDisk3PromptEndsOnlyWithCancel)
{
    struct Case {
        const char* source;
        QStringList items;
        const char* typed;
        const char* mask;
        enum { Escape, CancelButton, CloseWindow } end;
    };
    const Case cases[] = {
        {"C:\\INSTALL", {"A:", "B:", "C:\\INSTALL"}, nullptr, "C:\\INSTALL\\*.*", Case::Escape},
        {"A:\\", {"A:", "B:"}, "A:", "A:\\*.*", Case::CancelButton},
        {"b:\\SETUP", {"A:", "B:"}, "", "*.*", Case::CloseWindow},
        {"", {"A:", "B:", ""}, "C:", "C:\\*.*", Case::Escape}, // no drive: offered, even empty
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        // The prompt is shown once in a run; here each case gets a fresh one.
        infect.Dsk3Form = std::make_unique<Disk3Prompt>(shell.plan);
        // The old prompt died in the assignment above, so the pointer must be taken again.
        Dsk3Form = infect.Dsk3Form.get();
        // Set after the prompt was built and before it is shown: the entries expected below need a
        // prompt that reads the plan when it comes up.
        Plan().sourceDirectory = QString::fromLatin1(c.source);
        QStringList items;
        QString mask;
        bool stayed = false;
        TestSupport::WhenShown(QStringLiteral("Dsk3Form"), [&](QWidget* prompt) {
            auto* combo = Control<QComboBox>(prompt, "ComboBoxDrive");
            for (int i = 0; i < combo->count(); ++i)
                items.append(combo->itemText(i));
            // Null means picking the last entry of the list. An empty string is still typed, as
            // the third case needs an empty box.
            if (c.typed != nullptr)
                combo->setEditText(QString::fromLatin1(c.typed));
            else
                combo->setCurrentIndex(combo->count() - 1);
            QTest::keyClick(combo, Qt::Key_Return); // Enter presses OK
            mask = Dsk3Form->LastSearchMask();
            stayed = prompt->isVisible();
            // Escape, the button and closing the window must all come to the same mrCancel.
            if (c.end == Case::Escape)
                QTest::keyClick(prompt, Qt::Key_Escape);
            else if (c.end == Case::CancelButton)
                Control<QPushButton>(prompt, "ButtonCancel")->click();
            else
                prompt->close();
        });
        EXPECT_EQ(Dsk3Form->ShowModal(), Platform::mrCancel);
        EXPECT_EQ(items, c.items);
        EXPECT_EQ(mask, QString::fromLatin1(c.mask));
        EXPECT_TRUE(stayed);
    }
}

// The drop-down list shows every entry whole, one under the other, each as
// high as the design's item height: the source directory, the third entry,
// is often wider than the box.
TEST_F(InfectScreensTest, Disk3DropDownShowsEveryEntryWhole)
{
    for (const char* source : {"C:\\INSTALL", "C:\\WORK\\WT-KEEP\\BUILD-KEEP\\BIN\\INSTALL\\DISK1"}) {
        SCOPED_TRACE(source);
        infect.Dsk3Form = std::make_unique<Disk3Prompt>(shell.plan);
        Dsk3Form = infect.Dsk3Form.get();
        Plan().sourceDirectory = QString::fromLatin1(source);
        // Problems are gathered rather than asserted, so that the handler reaches its end and
        // closes the prompt; an early return would leave ShowModal waiting.
        QStringList problems;
        TestSupport::WhenShown(QStringLiteral("Dsk3Form"), [&](QWidget* prompt) {
            auto* combo = Control<QComboBox>(prompt, "ComboBoxDrive");
            combo->showPopup();
            QAbstractItemView* list = combo->view();
            if (!QTest::qWaitForWindowExposed(list->window()))
                problems << QStringLiteral("the list did not open");
            list->window()->grab().save(
                QCoreApplication::applicationDirPath() + QStringLiteral("/disk3-drop-down.png"));
            // visualRect gives viewport coordinates too, so the rectangles compare directly. An
            // entry below the visible part fails just as one that is too wide.
            const QRect inside = list->viewport()->rect();
            for (int row = 0; row < combo->count(); ++row) {
                const QRect item = list->visualRect(combo->model()->index(row, 0));
                if (item.height() != 16)
                    problems << QStringLiteral("entry %1 is %2 pixels high").arg(row + 1).arg(item.height());
                if (!inside.contains(item))
                    problems << QStringLiteral("entry %1 (%2 pixels wide) is cut off by the list (%3x%4)")
                                    .arg(row + 1)
                                    .arg(item.width())
                                    .arg(inside.width())
                                    .arg(inside.height());
            }
            // The list goes first, so that Escape is left with the prompt alone to end.
            combo->hidePopup();
            QTest::keyClick(prompt, Qt::Key_Escape);
        });
        EXPECT_EQ(Dsk3Form->ShowModal(), Platform::mrCancel);
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
    }
}

TEST(InfectMessages, TextsToTheCharacter)
{
    // The rule is 70 dashes flush left. The other filled lines start with exactly three blanks,
    // which the check of character 3 makes sure of.
    const QString rule(70, QLatin1Char('-'));
    const QStringList hang = HangErrorText().split(QStringLiteral("\r\n"));
    ASSERT_EQ(hang.size(), 8);
    EXPECT_EQ(hang[2], QString());
    EXPECT_EQ(hang[4], QString());
    EXPECT_EQ(hang[6], rule);
    for (int line : {0, 1, 3, 5, 7})
        EXPECT_TRUE(hang[line].startsWith(QLatin1String("   ")) && hang[line][3] != QLatin1Char(' ')) << line;
    const QStringList destroyed = ComputerDestroyedText().split(QStringLiteral("\r\n"));
    ASSERT_EQ(destroyed.size(), 10);
    EXPECT_EQ(destroyed[6], rule);
    EXPECT_EQ(destroyed[5], QStringLiteral("   EAX = EBX = ECX = EDX = ") + QString(38, QLatin1Char('0')) + ".....");
    EXPECT_EQ(destroyed[9], QStringLiteral("   Нажмите \"OK\" для НЕМЕДЛЕННОГО ВЫХОДА В DOS"));
    EXPECT_EQ(DoubleHangErrorText().split(QStringLiteral("\r\n")).size(), 8);
    // The caption changes at a width of 800: 799 still gets the shortened text, 800 the full one.
    EXPECT_EQ(DoubleHangErrorCaption(799), QStringLiteral("Тел.тех.поддержки польз-лей:01(позвать Вуню)"));
    EXPECT_EQ(DoubleHangErrorCaption(800), QStringLiteral("Тел.тех.поддержки пользователей: 01(позвать Вуню)"));
}

} // namespace
