#pragma once

#include <QColor>
#include <QWidget>

namespace Platform {

// The gauge of the old class library: a bar filled in the fore colour in
// proportion to (progress - minimum) / (maximum - minimum), on the back colour,
// with the percentage written in its middle by inverting the pixels under the
// text, so that it reads on the filled and on the empty part alike. A gauge
// set on every step of a long job repaints only when what it shows changes.
class Gauge : public QWidget {
    Q_OBJECT
public:
    enum class Kind { HorizontalBar, VerticalBar };

    explicit Gauge(QWidget* parent, Kind kind = Kind::HorizontalBar);

    // Any progress outside minimum..maximum is stored as the nearest bound.
    void SetProgress(int progress);
    int Progress() const { return m_progress; }
    void SetRange(int minimum, int maximum);
    int MinValue() const { return m_minimum; }
    int MaxValue() const { return m_maximum; }
    void SetColors(const QColor& fore, const QColor& back);
    void SetShowText(bool show);

    // 100 * (progress - minimum) / (maximum - minimum), truncated; 0 when the
    // range is empty.
    int PercentDone() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // What a paint shows: the percentage and the filled extent in pixels.
    // Only a change of either is worth a repaint.
    struct Shown {
        int percent;
        int filled;
        bool operator==(const Shown&) const = default;
    };
    Shown WhatIsShown() const;
    QRect Inner() const;
    int FilledExtent(const QRect& inner) const;

private:
    Kind m_kind;
    int m_minimum = 0;
    int m_maximum = 100;
    int m_progress = 0;
    QColor m_fore = Qt::black;
    QColor m_back = Qt::white;
    bool m_showText = true;
};

} // namespace Platform
