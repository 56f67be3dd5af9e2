#pragma once

#include "platform/app/Desktop.h"

#include <QList>
#include <QRect>
#include <utility>

namespace TestSupport {

// A desktop of screens the test chooses, whatever the display has: a screen
// shows what depends on the screen's size and place on it.
class FixedDesktop final : public Platform::Desktop {
public:
    explicit FixedDesktop(QRect showArea, QList<QRect> others = {})
        : m_showArea(showArea)
        , m_others(std::move(others))
    {
    }

    QRect ShowArea() const override { return m_showArea; }
    QList<QRect> OtherScreens() const override { return m_others; }
    bool Stacks() const override { return false; }

private:
    QRect m_showArea;
    QList<QRect> m_others;
};

} // namespace TestSupport
