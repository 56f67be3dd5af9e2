#include "ShowScreen.h"

#include "ExitQuestion.h"

void ShowScreen::FormCloseQuery(bool& canClose)
{
    canClose = ModalResult() == Platform::mrOk || (ExitForm != nullptr && ExitForm->ConfirmExit());
}
