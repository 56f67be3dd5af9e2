#include "ShowScreen.h"

#include "ExitQuestion.h"
#include "ShellStage.h"

ShowScreen::ShowScreen(const ShellStage& shell, QWidget* parent)
    : Screen(parent)
    , m_shell(shell)
{
}

void ShowScreen::FormCloseQuery(bool& canClose)
{
    canClose = ModalResult() == Platform::mrOk || (m_shell.ExitForm != nullptr && m_shell.ExitForm->ConfirmExit());
}
