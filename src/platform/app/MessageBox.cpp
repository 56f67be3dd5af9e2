#include "MessageBox.h"

#include "Application.h"
#include "Desktop.h"
#include "FrameGeometry.h"
#include "IdleDriver.h"
#include "MessageText.h"
#include "Screen.h"
#include "WindowFrame.h"
#include "platform/system/Error.h"

#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QStyle>
#include <algorithm>
#include <limits>

namespace Platform {
namespace {

// However long its lines, a box leaves this much of the screen free on
// either side.
constexpr int kScreenMargin = 16;

int WidestBox(const Desktop& desktop) { return desktop.ShowArea().width() - 2 * kScreenMargin; }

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

// The old system's message box grew with its lines up to most of the
// screen's width; Qt's stops near 500 pixels and wraps lines that the old
// one showed whole. So the box shows its text in a label of its own, set
// line by line, and takes the size that label needs. Qt's own label stays
// hidden in the box and keeps the text as it was given.
class ProgramMessageBox final : public QMessageBox {
public:
    ProgramMessageBox(const QString& caption, const QString& text, MessageIcon icon, const Desktop& desktop)
        : QMessageBox(QtIcon(icon), caption, text, QMessageBox::Ok)
        , m_desktop(desktop)
    {
        setObjectName(QStringLiteral("MessageBox"));
        setTextFormat(Qt::PlainText);
        setWindowModality(Qt::ApplicationModal);
        // The toolkit lays the box out anew for a new icon: the icon first.
        SharpenIcon(icon);
        DrawOwnFrame(*this);
        PutTextLabel();
        SetLines(text);
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        // Qt sizes and places the box its own way here; it is sized again
        // for its own label, and centred on the show's screen, as the old
        // system placed its message boxes (Qt leaves room for a window
        // manager's frame above and to the left, which this box does not
        // have, and takes the screen of the box's last position).
        QMessageBox::showEvent(event);
        layout()->activate();
        const int forTitle = std::min(
            WindowFrame::WidthForTitle(Frame::Dialog, BorderIcons::Close, windowTitle()), WidestBox(m_desktop));
        const QSize needed = layout()->totalMinimumSize();
        setFixedSize(std::max(needed.width(), forTitle), needed.height());
        move(m_desktop.ShowArea().center() - rect().center());
    }

private:
    // The toolkit smooths its 32-pixel icons up to a scaled screen's size;
    // the old icons keep their pixels, each as a square block.
    void SharpenIcon(MessageIcon icon)
    {
        // At every scale, 100 % too, so that the box is laid out one way.
        if (icon == MessageIcon::None)
            return;
        const qreal ratio = devicePixelRatioF();
        const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        const QImage pixels = StandardIcon(icon).pixmap(QSize(size, size), 1.0).toImage();
        QPixmap sharp
            = QPixmap::fromImage(pixels.scaled(pixels.size() * ratio, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        sharp.setDevicePixelRatio(ratio);
        setIconPixmap(sharp);
    }

    QIcon StandardIcon(MessageIcon icon) const
    {
        switch (icon) {
        case MessageIcon::Error:
            return style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this);
        case MessageIcon::Exclamation:
            return style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this);
        case MessageIcon::Question:
            return style()->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, this);
        case MessageIcon::Information:
        case MessageIcon::None:
            break;
        }
        return style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, this);
    }

    void PutTextLabel()
    {
        auto* original = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        auto* grid = qobject_cast<QGridLayout*>(layout());
        const int index = grid != nullptr && original != nullptr ? grid->indexOf(original) : -1;
        if (index < 0)
            throw Error(QStringLiteral("the toolkit's message box has changed its layout"));
        int row = 0;
        int column = 0;
        int rowSpan = 0;
        int columnSpan = 0;
        grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
        m_text = new QLabel(this);
        m_text->setObjectName(QStringLiteral("MessageText"));
        m_text->setTextFormat(Qt::PlainText);
        m_text->setWordWrap(false);
        m_text->setAlignment(original->alignment());
        m_text->setContentsMargins(original->contentsMargins());
        m_text->setIndent(original->indent());
        m_text->setTextInteractionFlags(original->textInteractionFlags());
        original->hide();
        grid->addWidget(m_text, row, column, rowSpan, columnSpan);
    }

    // Every line whole while the box fits on the screen; a line that would
    // make it wider is broken, to the width that is left for the text.
    void SetLines(const QString& text)
    {
        const QFontMetrics metrics = m_text->fontMetrics();
        const QStringList whole = MessageLines(text, metrics, std::numeric_limits<int>::max());
        m_text->setText(whole.join(QLatin1Char('\n')));
        layout()->activate();
        const int excess = layout()->totalMinimumSize().width() - WidestBox(m_desktop);
        if (excess <= 0)
            return;
        int textWidth = 0;
        for (const QString& line : whole)
            textWidth = std::max(textWidth, metrics.horizontalAdvance(line));
        m_text->setText(MessageLines(text, metrics, textWidth - excess).join(QLatin1Char('\n')));
    }

    const Desktop& m_desktop;
    QLabel* m_text = nullptr;
};

} // namespace

void ShowMessageBox(const QString& caption, const QString& text, MessageIcon icon)
{
    // A message box belongs with the screen in front, which opened it.
    const auto* opener = qobject_cast<const Screen*>(QApplication::activeModalWidget());
    ShowMessageBox(caption, text, icon, opener != nullptr ? opener->ScreenDesktop() : SystemDesktop());
}

void ShowMessageBox(const QString& caption, const QString& text, MessageIcon icon, const Desktop& desktop)
{
    if (Terminated())
        return;
    IdleHold hold;
    ProgramMessageBox box(caption, text, icon, desktop);
    box.show();
    RunModalLoop([&box] { return !box.isVisible(); });
}

} // namespace Platform
