#pragma once

#include <QDialog>

class QPushButton;

namespace Platform {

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
    void SetFrame(Frame frame, const QString& caption, BorderIcons icons = BorderIcons::None);
    // The widget whose origin is the client area's top left corner: every
    // control of the screen lives in it, placed in client coordinates.
    QWidget* ClientArea() { return this; }
    void SetClientSize(int width, int height);
    void CenterOnScreen();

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

    int m_modalResult = mrNone;
    bool m_inModalLoop = false;
    bool m_keyPreview = false;
    QPushButton* m_cancelButton = nullptr;
};

} // namespace Platform
