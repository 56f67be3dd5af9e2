#include "WindowFrame.h"

#include "platform/widgets/ClassicStyle.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace Platform {
namespace {

// The classic scheme: the face and its 3-D shades, and the caption bar.
const QColor kFace(192, 192, 192);
const QColor kLight(192, 192, 192);
const QColor kHighlight(255, 255, 255);
const QColor kShadow(128, 128, 128);
const QColor kDarkShadow(0, 0, 0);
const QColor kActiveCaption(0, 0, 128);
const QColor kActiveCaptionText(255, 255, 255);
const QColor kInactiveCaption(128, 128, 128);
const QColor kInactiveCaptionText(192, 192, 192);

// One ring of a 3-D edge: the top and left lines in one colour, the bottom
// and right ones in the other, which wins the two corners they share.
void DrawEdge(QPainter& painter, const QRect& rect, const QColor& topLeft, const QColor& bottomRight)
{
    painter.fillRect(rect.left(), rect.top(), rect.width() - 1, 1, topLeft);
    painter.fillRect(rect.left(), rect.top(), 1, rect.height() - 1, topLeft);
    painter.fillRect(rect.left(), rect.bottom(), rect.width(), 1, bottomRight);
    painter.fillRect(rect.right(), rect.top(), 1, rect.height(), bottomRight);
}

// The close box's cross, as the classic symbol font drew it: two diagonals
// two pixels wide, 8 x 7 on a normal button and 6 x 5 on a small one.
void DrawCross(QPainter& painter, const QRect& box, int offset)
{
    const int width = box.height() <= 11 ? 6 : 8;
    const int height = width - 1;
    const int left = box.left() + (box.width() - width) / 2 + offset;
    const int top = box.top() + (box.height() - height) / 2 + offset;
    for (int row = 0; row < height; ++row) {
        painter.fillRect(left + row, top + row, 2, 1, Qt::black);
        painter.fillRect(left + width - 2 - row, top + row, 2, 1, Qt::black);
    }
}

// Where the title stands: two pixels into the caption bar, ending before the
// close box.
QRect CaptionTextRect(const FrameLayout& layout)
{
    QRect text = layout.caption.adjusted(2, 0, -2, 0);
    if (!layout.closeBox.isEmpty())
        text.setRight(layout.closeBox.left() - 2);
    return text;
}

} // namespace

WindowFrame::WindowFrame(QWidget* window)
    : QWidget(window)
{
    setObjectName(QStringLiteral("WindowFrame"));
    setFocusPolicy(Qt::NoFocus);
    setGeometry(window->rect());
    window->installEventFilter(this);
}

void WindowFrame::SetFrame(Frame frame, BorderIcons icons)
{
    m_frame = frame;
    m_icons = frame == Frame::Borderless ? BorderIcons::None : icons;
    setVisible(frame != Frame::Borderless);
    update();
}

FrameLayout WindowFrame::Layout() const
{
    return LayOutFrame(m_frame, m_icons, size().shrunkBy(FrameMargins(m_frame)));
}

void WindowFrame::paintEvent(QPaintEvent*)
{
    const FrameLayout layout = Layout();
    QPainter painter(this);
    painter.setClipRegion(QRegion(layout.window) - QRegion(layout.client));
    painter.fillRect(layout.window, kFace);
    DrawEdge(painter, layout.window, kLight, kDarkShadow);
    DrawEdge(painter, layout.window.adjusted(1, 1, -1, -1), kHighlight, kShadow);
    PaintCaption(painter, layout);
    if (!layout.closeBox.isEmpty())
        PaintCloseBox(painter, layout.closeBox);
}

void WindowFrame::PaintCaption(QPainter& painter, const FrameLayout& layout)
{
    const bool active = isActiveWindow();
    painter.fillRect(layout.caption, active ? kActiveCaption : kInactiveCaption);

    const CaptionFace face = CaptionFont(m_frame == Frame::ToolWindow);
    painter.setFont(face.font);
    painter.setPen(active ? kActiveCaptionText : kInactiveCaptionText);
    // The overstrike makes the title a pixel wider.
    const QRect text = CaptionTextRect(layout);
    const int overstrike = face.overstrike ? 1 : 0;
    const QString title
        = painter.fontMetrics().elidedText(window()->windowTitle(), Qt::ElideRight, text.width() - overstrike);
    // Centred on whole pixels of the design, half a pixel rounded down the
    // screen as the toolkit rounds it at 100 %: a screen at 200 % puts the
    // title where 100 % does, doubled, not half a pixel higher.
    const int height = painter.fontMetrics().height();
    const QRect line(text.left(), text.top() + (text.height() - height + 1) / 2, text.width(), height);
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
    painter.drawText(line, flags, title);
    if (face.overstrike)
        painter.drawText(line.translated(1, 0), flags, title);
}

int WindowFrame::WidthForTitle(Frame frame, BorderIcons icons, const QString& title)
{
    if (frame == Frame::Borderless)
        return 0;
    // The title's room grows pixel for pixel with the window.
    const FrameLayout probe = LayOutFrame(frame, icons, {1000, 100});
    const CaptionFace face = CaptionFont(frame == Frame::ToolWindow);
    const int needed = QFontMetrics(face.font).horizontalAdvance(title) + (face.overstrike ? 1 : 0);
    return probe.window.width() + needed - CaptionTextRect(probe).width();
}

void WindowFrame::PaintCloseBox(QPainter& painter, const QRect& box)
{
    painter.fillRect(box, kFace);
    if (m_closeBoxDown) {
        DrawEdge(painter, box, kDarkShadow, kHighlight);
        DrawEdge(painter, box.adjusted(1, 1, -1, -1), kShadow, kLight);
    } else {
        DrawEdge(painter, box, kHighlight, kDarkShadow);
        DrawEdge(painter, box.adjusted(1, 1, -1, -1), kLight, kShadow);
    }
    DrawCross(painter, box, m_closeBoxDown ? 1 : 0);
}

void WindowFrame::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const FrameLayout layout = Layout();
    switch (HitTest(layout, event->position().toPoint())) {
    case FramePart::CloseBox:
        m_closeBoxHeld = true;
        m_closeBoxDown = true;
        update(layout.closeBox);
        break;
    case FramePart::Caption: {
        QWindow* handle = window()->windowHandle();
        // Only a window manager can move a window on every desktop; where
        // there is none (or it refuses), the caption follows the mouse here.
        m_movingByHand = handle == nullptr || !handle->startSystemMove();
        m_grabOffset = event->globalPosition().toPoint() - window()->pos();
        break;
    }
    default:
        break;
    }
}

void WindowFrame::mouseMoveEvent(QMouseEvent* event)
{
    if (m_closeBoxHeld) {
        const QRect box = Layout().closeBox;
        const bool down = box.contains(event->position().toPoint());
        if (down != m_closeBoxDown) {
            m_closeBoxDown = down;
            update(box);
        }
    } else if (m_movingByHand) {
        window()->move(event->globalPosition().toPoint() - m_grabOffset);
    }
}

void WindowFrame::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_movingByHand = false;
    if (!m_closeBoxHeld)
        return;
    const bool onBox = m_closeBoxDown;
    m_closeBoxHeld = false;
    m_closeBoxDown = false;
    update(Layout().closeBox);
    if (onBox)
        window()->close(); // the close event the window manager's command sends
}

bool WindowFrame::event(QEvent* event)
{
    // The caption's colours change with the window's activation; the
    // palette does not, so nothing else repaints it.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate)
        update();
    return QWidget::event(event);
}

bool WindowFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent()) {
        if (event->type() == QEvent::Resize)
            setGeometry(window()->rect());
        else if (event->type() == QEvent::WindowTitleChange)
            update();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace Platform
