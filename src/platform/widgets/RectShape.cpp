/*
 * Paints a bordered rectangle by filling the whole widget in the outline colour and then all but
 * its edge in the fill colour.
 */
#include "RectShape.h"

#include <QPainter>

namespace Platform {

RectShape::RectShape(QWidget* parent, const char* name, const QRect& place)
    : QWidget(parent)
{
    setObjectName(QString::fromLatin1(name));
    setGeometry(place);
    // Qt then skips erasing the background, which relies on paintEvent covering the full
    // rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void RectShape::SetFill(const QColor& color)
{
    m_fill = color;
    update();
}

void RectShape::SetOutline(const QColor& color)
{
    m_outline = color;
    update();
}

void RectShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_outline);
    painter.fillRect(rect().adjusted(1, 1, -1, -1), m_fill);
}

} // namespace Platform
