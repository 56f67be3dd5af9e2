#include "MessageBox.h"

#include "Application.h"
#include "IdleDriver.h"

#include <QMessageBox>

namespace Platform {
namespace {

QMessageBox::Icon QtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Exclamation:
        return QMessageBox::Warning;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

void ShowMessageBox(const QString& caption, const QString& text, MessageIcon icon)
{
    if (Terminated())
        return;
    IdleHold hold;
    QMessageBox box(QtIcon(icon), caption, text, QMessageBox::Ok);
    box.setObjectName(QStringLiteral("MessageBox"));
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    RunModalLoop([&box] { return !box.isVisible(); });
}

} // namespace Platform
