#include "Shape.h"

#include <QPainter>

namespace Platform {

Shape::Shape(QWidget* parent, Kind kind)
    : QWidget(parent)
    , m_kind(kind)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void Shape::SetBrushColor(const QColor& color)
{
    m_brush = color;
    update();
}

void Shape::SetPenColor(const QColor& color)
{
    m_pen = color;
    update();
}

void Shape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_kind == Kind::Rectangle) {
        // Pixel for pixel: an antialiased outline would grey the corners.
        const bool outlined = m_pen.isValid();
        if (outlined)
            painter.fillRect(rect(), m_pen);
        painter.fillRect(outlined ? rect().adjusted(1, 1, -1, -1) : rect(), m_brush);
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(m_brush);
    // A one-pixel outline lies inside the box, as the old control drew it.
    QRectF box = rect();
    if (m_pen.isValid()) {
        painter.setPen(QPen(m_pen, 1));
        box.adjust(0.5, 0.5, -0.5, -0.5);
    } else {
        painter.setPen(Qt::NoPen);
    }
    painter.drawEllipse(box);
}

} // namespace Platform
