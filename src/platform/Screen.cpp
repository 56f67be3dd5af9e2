/*
 * Runs dialogs modally through an event loop of their own. The ways to close a screen from inside
 * that loop meet in SetModalResult, which records a result and wakes the loop; ShowModal then lets
 * TryToClose ask FormCloseQuery and hides the screen if it agrees. Qt's show, hide, activate and
 * key events are passed on to the Form hooks.
 */
#include "Screen.h"

#include "Application.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPushButton>

namespace Platform {

Screen::Screen(QWidget* parent)
    : QDialog(parent)
{
    setSizeGripEnabled(false);
}

int Screen::ShowModal()
{
    // A second call while the screen is already running returns Cancel at once and leaves the
    // running loop and its result alone.
    if (Terminated() || m_inModalLoop)
        return mrCancel;
    // Reset before show, because show runs FormShow, which may already set a result that must not
    // be lost.
    m_modalResult = mrNone;
    m_inModalLoop = true;
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();

    // The loop of the old class library: handle events until a modal result
    // is set and the close query agrees, or until the application terminates.
    QEventLoop loop;
    for (;;) {
        if (Terminated()) {
            m_modalResult = mrCancel;
            break;
        }
        // Tested before waiting, so a result set during FormShow ends the loop without needing
        // another event.
        if (m_modalResult != mrNone && TryToClose())
            break;
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    }

    m_inModalLoop = false;
    hide();
    setWindowModality(Qt::NonModal);
    if (Terminated())
        WakeLoop(); // let the loop around this one notice the end as well
    return m_modalResult;
}

// Asks FormCloseQuery whether the current result may close the screen. A refusal clears that
// result, otherwise the loop would ask again on every turn.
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
    // The loop may be asleep waiting for events; without the wake-up the result could go unnoticed
    // until the next one arrives.
    if (result != mrNone)
        WakeLoop();
}

void Screen::WakeLoop()
{
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->wakeUp();
}

void Screen::SetFrame(Frame frame, const QString& caption)
{
    Qt::WindowFlags flags;
    switch (frame) {
    case Frame::Borderless:
        flags = Qt::Window | Qt::FramelessWindowHint;
        break;
    case Frame::Dialog:
        flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        break;
    case Frame::ToolWindow:
        flags = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        break;
    }
    setWindowFlags(flags);
    setWindowTitle(caption);
}

void Screen::SetClientSize(int width, int height)
{
    setFixedSize(width, height);
}

void Screen::CenterOnScreen()
{
    const QSize screen = ScreenSize();
    // A 640 by 480 screen on a 1024 by 768 display goes to 192, 144.
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
}

void Screen::SetDefaultButton(QPushButton* button)
{
    button->setDefault(true);
}

void Screen::SetCancelButton(QPushButton* button)
{
    m_cancelButton = button;
}

void Screen::SetKeyPreview(bool on)
{
    if (on == m_keyPreview)
        return;
    m_keyPreview = on;
    // The filter sits on the application because key presses go to the focused control, not to the
    // screen.
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

void Screen::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, for example on restoring a minimized window,
    // and do not count as the program showing the screen.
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
    // Inside the loop the event stays ignored, so Qt does not hide the window itself: ShowModal
    // asks the query and hides it. Outside the loop the query is asked right here.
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
    // Plain Escape stops here even without a usable cancel button, since QDialog would answer it
    // with reject and close the screen.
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
    // Runs on each activation of the window, not just the first after showing.
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return handled;
}

bool Screen::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_keyPreview || !watched->isWidgetType())
        return QDialog::eventFilter(watched, event);
    // Qt offers one key press to the focus widget and then to each parent in
    // turn; the preview takes it once.
    static const QEvent* lastPreviewed = nullptr;
    if (event->type() == QEvent::KeyRelease)
        lastPreviewed = nullptr;
    if (event->type() == QEvent::KeyPress && event != lastPreviewed
        && static_cast<QWidget*>(watched)->window() == this && isVisible()) {
        lastPreviewed = event;
        FormKeyDown(static_cast<QKeyEvent*>(event));
    }
    return QDialog::eventFilter(watched, event);
}

// Overrides QDialog's own ending, which would hide the dialog without asking FormCloseQuery.
// Rejected is 0, the same as mrNone, and would close nothing, so it becomes mrCancel.
void Screen::done(int result)
{
    SetModalResult(result == QDialog::Rejected ? mrCancel : result);
}

void Screen::accept()
{
    SetModalResult(mrOk);
}

void Screen::reject()
{
    SetModalResult(mrCancel);
}

} // namespace Platform
