/*
 * Decides whether a screen may close; a result of mrOk short-circuits the test, so ConfirmExit is
 * not called.
 */
#include "ShowScreen.h"

#include "ExitQuestion.h"

ShowScreen::ShowScreen(ExitQuestion& exitQuestion, QWidget* parent)
    : Screen(parent)
    , m_exitQuestion(exitQuestion)
{
}

void ShowScreen::FormCloseQuery(bool& canClose)
{
    canClose = ModalResult() == Platform::mrOk || m_exitQuestion.ConfirmExit();
}
