#include "Screen.h"

#include "Application.h"
#include "Desktop.h"
#include "WindowFrame.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>

namespace Platform {

Screen::Screen(QWidget* parent)
    : QDialog(parent)
    , m_desktop(&SystemDesktop())
{
    setSizeGripEnabled(false);
}

int Screen::ShowModal()
{
    if (Terminated() || m_inModalLoop)
        return mrCancel;
    m_modalResult = mrNone;
    m_inModalLoop = true;
    setWindowModality(Qt::ApplicationModal);
    show();
    if (m_desktop->Stacks()) {
        raise();
        activateWindow();
    }

    // The loop of the old class library: handle events until a modal result
    // is set and the close query agrees, or until the application terminates.
    RunModalLoop([this] { return m_modalResult != mrNone && TryToClose(); });
    if (Terminated())
        m_modalResult = mrCancel;

    m_inModalLoop = false;
    hide();
    setWindowModality(Qt::NonModal);
    if (Terminated())
        WakeLoop(); // let the loop around this one notice the end as well
    return m_modalResult;
}

bool Screen::TryToClose()
{
    const int asked = m_modalResult;
    bool canClose = true;
    FormCloseQuery(canClose);
    if (canClose)
        return true;
    // A result that was set while the query was open (a timer may close the
    // screen from under the exit question) is kept and tried again.
    if (m_modalResult == asked)
        m_modalResult = mrNone;
    return false;
}

void Screen::SetModalResult(int result)
{
    m_modalResult = result;
    if (result != mrNone)
        WakeLoop();
}

void Screen::WakeLoop()
{
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->wakeUp();
}

void Screen::SetFrame(Frame frame, const QString& caption, BorderIcons icons)
{
    // No window manager draws a frame: each ignores some of the hints that
    // would keep the minimize and maximize boxes off its own. The window type
    // stays, so that dialogs and tool windows are still treated as such.
    Qt::WindowFlags flags = Qt::FramelessWindowHint;
    switch (frame) {
    case Frame::Borderless:
        flags |= Qt::Window;
        break;
    case Frame::Dialog:
    case Frame::Single:
        flags |= Qt::Dialog;
        break;
    case Frame::ToolWindow:
        flags |= Qt::Tool;
        break;
    }
    setWindowFlags(flags);
    setWindowTitle(caption);
    if (frame != Frame::Borderless && m_windowFrame == nullptr) {
        m_windowFrame = new WindowFrame(this);
        m_windowFrame->lower();
        m_client = new QWidget(this);
        m_client->setObjectName(QStringLiteral("ClientArea"));
    }
    m_frame = frame;
    m_icons = frame == Frame::Borderless ? BorderIcons::None : icons;
    if (m_windowFrame != nullptr)
        m_windowFrame->SetFrame(frame, icons);
    PlaceClientArea();
}

void Screen::SetClientSize(int width, int height)
{
    m_clientSize = QSize(width, height);
    PlaceClientArea();
}

void Screen::PlaceClientArea()
{
    if (!m_clientSize.isValid())
        return;
    const FrameLayout layout = LayOutFrame(m_frame, m_icons, m_clientSize);
    setFixedSize(layout.window.size());
    if (m_client != nullptr)
        m_client->setGeometry(layout.client);
}

void Screen::CenterOnScreen()
{
    const QRect screen = m_desktop->ShowArea();
    move(screen.left() + (screen.width() - width()) / 2, screen.top() + (screen.height() - height()) / 2);
}

void Screen::SetDefaultButton(QPushButton* button) { button->setDefault(true); }

void Screen::SetCancelButton(QPushButton* button) { m_cancelButton = button; }

void Screen::SetKeyPreview(bool on) { m_keyPreview = on; }

void Screen::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void Screen::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    if (!event->spontaneous())
        FormHide();
}

void Screen::closeEvent(QCloseEvent* event)
{
    event->ignore();
    if (m_inModalLoop) {
        SetModalResult(mrCancel);
        return;
    }
    bool canClose = true;
    FormCloseQuery(canClose);
    if (canClose)
        event->accept();
}

void Screen::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (m_cancelButton != nullptr && m_cancelButton->isEnabled() && m_cancelButton->isVisible())
            m_cancelButton->click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool Screen::event(QEvent* event)
{
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return handled;
}

void Screen::PreviewKey(QObject* receiver, QKeyEvent* key)
{
    if (!receiver->isWidgetType())
        return;
    auto* screen = qobject_cast<Screen*>(static_cast<QWidget*>(receiver)->window());
    if (screen != nullptr && screen->m_keyPreview && screen->isVisible())
        screen->FormKeyDown(key);
}

void Screen::done(int result) { SetModalResult(result == QDialog::Rejected ? mrCancel : result); }

void Screen::accept() { SetModalResult(mrOk); }

void Screen::reject() { SetModalResult(mrCancel); }

} // namespace Platform
