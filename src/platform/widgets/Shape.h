#pragma once

#include <QColor>
#include <QWidget>

namespace Platform {

// The shape control of the old class library: a rectangle or an ellipse
// filling the control's box, filled with a brush colour and drawn with or
// without an outline. It takes no input; clicks fall through to what lies
// beneath.
class Shape : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Rectangle, Ellipse };

    Shape(QWidget* parent, Kind kind);

    Kind ShapeKind() const { return m_kind; }
    void SetBrushColor(const QColor& color);
    QColor BrushColor() const { return m_brush; }
    // An invalid colour draws no outline.
    void SetPenColor(const QColor& color);
    QColor PenColor() const { return m_pen; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kind m_kind;
    QColor m_brush = Qt::white;
    QColor m_pen = Qt::black;
};

} // namespace Platform
