#include "MessageBox.h"

#include "Application.h"
#include "FrameGeometry.h"
#include "IdleDriver.h"
#include "WindowFrame.h"

#include <QLayout>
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

// A system message box wears the same drawn frame as the screens, with its
// close box: the window manager's decoration would add minimize and maximize
// boxes that no message box of the old system had.
void DrawOwnFrame(QMessageBox& box)
{
    box.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    auto* frame = new WindowFrame(&box);
    frame->SetFrame(Frame::Dialog, BorderIcons::Close);
    frame->lower();
    if (QLayout* layout = box.layout())
        layout->setContentsMargins(layout->contentsMargins() + FrameMargins(Frame::Dialog));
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
    DrawOwnFrame(box);
    box.show();
    RunModalLoop([&box] { return !box.isVisible(); });
}

} // namespace Platform
