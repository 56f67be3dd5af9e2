#pragma once

#include "IconMotion.h"
#include "platform/app/Screen.h"

class QLabel;
class QPushButton;
class QuitAdvice;

// The exit question: ten buttons and a menu of ten commands, of which only
// the yes-like ones lead on, to the quit dialog.
class ExitQuestion : public Platform::Screen {
    Q_OBJECT
public:
    // A confirmed exit opens the quit dialog.
    explicit ExitQuestion(QuitAdvice& quitForm, QWidget* parent = nullptr);

    // Whether the caller may close. Shows the question unless an exit was
    // already confirmed; a confirmation terminates the application, and the
    // answer is still false: the asking screen ends through the termination.
    bool ConfirmExit();
    // Ends the program without asking when value is true.
    void ForceExit(bool value);
    bool ExitConfirmed() const { return m_exitConfirmed; }

    // Tick of the idle scheduler, every 100 ms: the question icon trembles.
    void JitterConfirmIcon(bool& done);

    void ButtonDaClick();
    void ButtonNetClick();

protected:
    void FormShow() override;

private:
    bool m_exitConfirmed = false;
    QWidget* m_client = nullptr;
    QLabel* m_imageConfirm = nullptr;
    QuitAdvice& m_quitForm;
};

// One tremble of the question icon for the random draws a (0..2) and
// b (0..3): a step of -1..+1 across and -2..+1 down, knocked 5 px back
// from an edge it crossed.
IconPos JitterStep(IconPos icon, int a, int b, const IconArea& area);
