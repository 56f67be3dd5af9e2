#pragma once

#include <QColor>
#include <QWidget>

namespace Platform {

// The old rectangle shape: a fill with a 1-pixel outline, by default white
// inside black, exactly the size of the control.
class RectShape : public QWidget {
    Q_OBJECT
public:
    explicit RectShape(QWidget* parent, const char* name, const QRect& place);

    void SetFill(const QColor& color);
    void SetOutline(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_fill = Qt::white;
    QColor m_outline = Qt::black;
};

} // namespace Platform
