/*
 * Gives each test a fresh set of hardware search screens and short ways to reach their controls.
 * DetectStageOfTest builds them on top of the shell and takes them down in reverse, and
 * DetectScreensTest passes that stage to ScreensTest, whose SetUp and TearDown frame the test.
 * Controls are found by object name, so renaming one in a screen breaks the lookups here.
 */
#pragma once

#include "detect/DetectStage.h"
#include "detect/FoundKeyboard.h"
#include "detect/FoundMonitor.h"
#include "detect/FoundProcessor.h"
#include "detect/HardwareSearch.h"
#include "platform/app/Application.h"
#include "platform/app/Timer.h"
#include "platform/audio/Sound.h"
#include "shell/ExitQuestion.h"
#include "shell/QuitAdvice.h"
#include "shell/ShellOfTest.h"
#include "support/ModalDriver.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

// The four screens of the hardware search, with the exit question behind
// them, created afresh for each test as the program body creates them.
// The stage comes first, so that its screens exist to be listed.
struct DetectStageOfTest : ShellOfTest {
    void Make() override
    {
        ShellOfTest::Make();
        // Needs ExitForm from the shell made above. The search refers to the stage while its other
        // three screens are still null, so it can use them only after Make has finished.
        detect.DetcForm = std::make_unique<HardwareSearch>(detect, *ExitForm);
        detect.MontForm = std::make_unique<FoundMonitor>();
        detect.KeybForm = std::make_unique<FoundKeyboard>();
        detect.PrcsForm = std::make_unique<FoundProcessor>();
        // Plain pointers for the tests; detect keeps the ownership.
        DetcForm = detect.DetcForm.get();
        MontForm = detect.MontForm.get();
        KeybForm = detect.KeybForm.get();
        PrcsForm = detect.PrcsForm.get();
    }
    void Unmake() override
    {
        // Destroys the four screens while the ExitForm they refer to still exists. The plain
        // pointers are not cleared and must not be used until the next Make.
        detect = DetectStage {};
        ShellOfTest::Unmake();
    }

    DetectStage detect;
    HardwareSearch* DetcForm = nullptr;
    FoundMonitor* MontForm = nullptr;
    FoundKeyboard* KeybForm = nullptr;
    FoundProcessor* PrcsForm = nullptr;
};

class DetectScreensTest : protected DetectStageOfTest, public TestSupport::ScreensTest {
public:
    DetectScreensTest()
        : ScreensTest(static_cast<DetectStageOfTest&>(*this))
    {
    }

    void SetUp() override { ScreensTest::SetUp(); }

    void TearDown() override
    {
        ScreensTest::TearDown();
        // Sound and pointer belong to the whole process, so a test that fails in mid-wait would
        // otherwise hand them on to the next.
        Platform::StopSound();
        Platform::SetScreenCursor(Platform::Cursor::Default);
    }

    using DetectStageOfTest::DetcForm;
    using DetectStageOfTest::KeybForm;
    using DetectStageOfTest::MontForm;
    using DetectStageOfTest::PrcsForm;

    static void ClickOk(QWidget* screen) { screen->findChild<QPushButton*>(QStringLiteral("ButtonOk"))->click(); }

    // Static and given the screen, so that dialog handlers outside the fixture can use it too.
    static QLineEdit* EditKeybOf(QWidget* screen) { return screen->findChild<QLineEdit*>(QStringLiteral("EditKeyb")); }

    QLineEdit* EditKeyb() { return EditKeybOf(KeybForm); }

    Platform::Timer* TimerWait() { return DetcForm->findChild<Platform::Timer*>(QStringLiteral("TimerWait")); }

    static QString WaitingSound() { return Platform::ProgramFile(QStringLiteral("Inst_Kox.dat")); }
};
