#pragma once

#include "custom/CustomInstall.h"
#include "paths/FakeDosEnvironment.h"
#include "platform/app/Application.h"
#include "platform/audio/Sound.h"
#include "shell/BackdropScreen.h"
#include "shell/ExitQuestion.h"
#include "shell/FakeTickClock.h"
#include "shell/ShellOfTest.h"
#include "support/FixedDesktop.h"
#include "support/ModalDriver.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

// The custom installation dialog with the shell's screens behind it, on a
// machine of our own: drive C: is a temporary tree with C:\WINDOWS,
// C:\WINDOWS\SYSTEM and the program in C:\KOX, and it has kFreeSpace bytes free.
// The screens are made afresh for each test, the shell first.
struct CustomStageOfTest : ShellOfTest {
    void Make() override
    {
        ShellOfTest::Make();
        custForm = std::make_unique<CustomInstall>(shell.plan, *ExitForm);
        CustForm = custForm.get();
    }
    void Unmake() override
    {
        custForm.reset();
        ShellOfTest::Unmake();
    }

    std::unique_ptr<CustomInstall> custForm;
    CustomInstall* CustForm = nullptr;
};

class CustomScreensTest : protected CustomStageOfTest, public TestSupport::ScreensTest {
public:
    // 99 bytes above what components 4, 8 and 9 take: the other six come to 100.
    static constexpr int64_t kFreeSpace = 314170 + 99;

    CustomScreensTest()
        : ScreensTest(static_cast<CustomStageOfTest&>(*this))
    {
    }

    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        for (const char* file : {"AUTOEXEC.BAT", "WINDOWS/WIN.COM", "WINDOWS/SYSTEM/VGA.DRV", "KOX/INST_KOX.EXE"})
            MakeFile(QString::fromLatin1(file));
        using Dos::DosView;
        dos.SetRoot(m_root.path());
        dos.currentDirectory = QStringLiteral("C:\\");
        dos.windowsDirectory = QStringLiteral("C:\\WINDOWS");
        dos.systemDirectory = QStringLiteral("C:\\WINDOWS\\SYSTEM");
        dos.programFilePath = QStringLiteral("C:\\KOX\\INST_KOX.EXE");
        SetFreeSpace(kFreeSpace);
        ScreensTest::SetUp();
        CustForm->UseClock(m_clock);
    }

    void TearDown() override
    {
        ScreensTest::TearDown();
        Platform::StopSound();
    }

    void SetFreeSpace(int64_t bytes)
    {
        dos.diskSpace = Dos::DosDiskSpace {1, static_cast<uint64_t>(bytes), static_cast<uint64_t>(bytes) * 2 + 1000};
    }

    void MakeFile(const QString& relative) const
    {
        const QString path = m_root.filePath(relative);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    // Shows the dialog and runs the action once it is up; the action must
    // see to its closing. Returns the dialog's result.
    int RunCustForm(const std::function<void()>& action)
    {
        TestSupport::WhenShown(QStringLiteral("CustForm"), [action](QWidget* form) {
            // Focus moves reach the edits' handlers only in the active window.
            form->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(form));
            action();
        });
        return CustForm->ShowModal();
    }

    // Answers the next message box with OK, writing down its caption and text,
    // and the text's lines as the box shows them.
    static void AnswerMessageBox(
        QString* caption, QString* text, int* count = nullptr, QStringList* shownLines = nullptr)
    {
        TestSupport::WhenShown(QStringLiteral("MessageBox"), [=](QWidget* widget) {
            auto* box = static_cast<QMessageBox*>(widget);
            if (caption != nullptr)
                *caption = box->windowTitle();
            if (text != nullptr)
                *text = box->text();
            if (count != nullptr)
                ++*count;
            if (shownLines != nullptr)
                *shownLines = box->findChild<QLabel*>(QStringLiteral("MessageText"))->text().split(QLatin1Char('\n'));
            box->button(QMessageBox::Ok)->click();
        });
    }

    // A key press as the keyboard delivers it: to the focused control first.
    void PressKey(Qt::Key key)
    {
        QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : CustForm;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(target, &release);
    }

    template <typename Widget> Widget* Control(const char* name)
    {
        return CustForm->findChild<Widget*>(QString::fromLatin1(name));
    }
    QCheckBox* CheckBox(int n)
    {
        return Control<QCheckBox>(QStringLiteral("CheckBoxCpn%1").arg(n).toLatin1().constData());
    }
    QString Text(const char* label) { return Control<QLabel>(label)->text(); }
    QLineEdit* EditSour() { return Control<QLineEdit>("EditSour"); }
    QLineEdit* EditDest() { return Control<QLineEdit>("EditDest"); }
    QPushButton* ButtonOk() { return Control<QPushButton>("ButtonOk"); }
    QPushButton* ButtonCancel() { return Control<QPushButton>("ButtonCancel"); }

    void CloseWithOk() { CustForm->SetModalResult(Platform::mrOk); }
    Installation& Plan() { return shell.plan; }

    // The dialog's slot of the idle table, for a test that runs it.
    std::vector<IdleTask> Ticks()
    {
        return {{.interval = 0, .tick = TickOf(&CustomInstall::UpdateCountdown, custForm)}};
    }

protected:
    FakeTickClock m_clock;
    // A screen as large as the one the custom dialog was laid out on.
    TestSupport::FixedDesktop m_screen1024 {QRect(0, 0, 1024, 768)};
    FakeDosEnvironment dos;

private:
    QTemporaryDir m_root;
};
