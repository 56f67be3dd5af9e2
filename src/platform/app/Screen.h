#pragma once

#include <QDialog>
#include <QSize>

class QPushButton;

namespace Platform {

class Desktop;
class WindowFrame;

enum ModalResultCode : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

enum class Frame {
    Borderless, // no frame at all (the full-screen backdrop)
    Dialog,     // a dialog frame
    Single,     // a fixed single-line border with a caption
    ToolWindow, // a small-caption tool window
};

// The buttons in the caption bar: none, or only the close box. No screen has
// a minimize or maximize box.
enum class BorderIcons { None, Close };

// A screen: a form created once at program start and shown modally any
// number of times, in the manner of the old class library.
//
//  - ShowModal runs a nested event loop until a modal result is set and the
//    close query lets the screen close; it returns that result. Once the
//    application is terminating, every running screen ends with Cancel.
//  - Setting a modal result other than mrNone closes the screen at the next
//    turn of its loop, after asking FormCloseQuery. A close by the window
//    manager (Alt+F4, the close box) counts as Cancel and asks it too.
//  - Enter presses the default button (or the focused button); Esc presses
//    the cancel button and does nothing when there is none.
//  - FormShow and FormHide run each time the screen is shown or hidden.
class Screen : public QDialog {
    Q_OBJECT
public:
    explicit Screen(QWidget* parent = nullptr);

    int ShowModal();
    bool InModalLoop() const { return m_inModalLoop; }
    int ModalResult() const { return m_modalResult; }
    void SetModalResult(int result);

    // Geometry and frame, from the pixel figures of the screen's design.
    // Every frame but Borderless is drawn by the screen itself (WindowFrame),
    // the window manager draws none; the window is as large as the client
    // area and the frame around it together.
    void SetFrame(Frame frame, const QString& caption, BorderIcons icons = BorderIcons::None);
    Frame FrameKind() const { return m_frame; }
    BorderIcons Icons() const { return m_icons; }
    // The widget whose origin is the client area's top left corner: every
    // control of the screen lives in it, placed in client coordinates. It is
    // the form itself until a frame is drawn around it. Painting the form
    // itself paints in window coordinates, under the client area: a framed
    // screen that paints its content does so on a control of its client area.
    QWidget* ClientArea() { return m_client != nullptr ? m_client : this; }
    // The client area becomes exactly width x height.
    void SetClientSize(int width, int height);
    // Centres the whole window, frame included, on the show's screen
    // (the desktop's ShowArea), whichever screen the window stood on.
    void CenterOnScreen();
    // The screens the window is placed on: the system's unless given others,
    // which must outlive the screen. The message boxes it opens use them too.
    void UseDesktop(const Desktop& desktop) { m_desktop = &desktop; }
    const Desktop& ScreenDesktop() const { return *m_desktop; }

    void SetDefaultButton(QPushButton* button);
    void SetCancelButton(QPushButton* button);
    QPushButton* CancelButton() const { return m_cancelButton; }

    // With key preview on, FormKeyDown sees every key press meant for any
    // control of the screen before the control does.
    void SetKeyPreview(bool on);

    // Called by the application for every key press delivered to a widget,
    // exactly once per press; hands it to the previewing screen, if any.
    static void PreviewKey(QObject* receiver, QKeyEvent* key);

protected:
    virtual void FormShow() { }
    virtual void FormHide() { }
    virtual void FormActivate() { }
    virtual void FormCloseQuery(bool& canClose) { (void)canClose; }
    virtual void FormKeyDown(QKeyEvent* key) { (void)key; }

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

public slots:
    void done(int result) override;
    void accept() override;
    void reject() override;

private:
    bool TryToClose();
    void WakeLoop();
    void PlaceClientArea();

    int m_modalResult = mrNone;
    bool m_inModalLoop = false;
    bool m_keyPreview = false;
    QPushButton* m_cancelButton = nullptr;
    Frame m_frame = Frame::Borderless;
    BorderIcons m_icons = BorderIcons::None;
    QSize m_clientSize;
    const Desktop* m_desktop;
    WindowFrame* m_windowFrame = nullptr; // created with the first drawn frame
    QWidget* m_client = nullptr;          // and the client area with it
};

} // namespace Platform
