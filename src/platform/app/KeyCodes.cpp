/*
 * Turns a Qt key event into one old-style key number by trying Ctrl+Break first, then two ranges
 * that can be computed, then a table, with 0 for whatever is left.
 */
#include "KeyCodes.h"

#include <QKeyEvent>

namespace Platform {
namespace {

// X11's keysym for Break: Qt 6 reports Ctrl+Break with key() 0 and this
// native key, since the X server turns Ctrl+Pause into Break.
constexpr quint32 kX11BreakKeysym = 0xff6b;

bool IsCtrlBreak(const QKeyEvent& key)
{
    if (key.key() == Qt::Key_Cancel || key.nativeVirtualKey() == kX11BreakKeysym)
        return true;
    return key.key() == Qt::Key_Pause && key.modifiers().testFlag(Qt::ControlModifier);
}

} // namespace

int VirtualKeyOf(const QKeyEvent& key)
{
    // Must come before the table, where Ctrl+Pause would otherwise give 0x13 like a plain Pause.
    if (IsCtrlBreak(key))
        return 0x03;
    const int code = key.key();
    // Qt numbers the function keys in a row, so F5, four after F1, becomes 0x74.
    if (code >= Qt::Key_F1 && code <= Qt::Key_F24)
        return 0x70 + (code - Qt::Key_F1);
    // Qt's values here are already the character codes: Key_A is 0x41, with or without Shift.
    if ((code >= Qt::Key_0 && code <= Qt::Key_9) || (code >= Qt::Key_A && code <= Qt::Key_Z))
        return code;
    switch (code) {
    case Qt::Key_Backspace:
        return 0x08;
    case Qt::Key_Tab:
        return 0x09;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 0x0D;
    case Qt::Key_Shift:
        return 0x10;
    case Qt::Key_Control:
        return 0x11;
    case Qt::Key_Alt:
        return 0x12;
    case Qt::Key_Pause:
        return 0x13;
    case Qt::Key_Escape:
        return 0x1B;
    case Qt::Key_Space:
        return 0x20;
    case Qt::Key_Left:
        return 0x25;
    case Qt::Key_Up:
        return 0x26;
    case Qt::Key_Right:
        return 0x27;
    case Qt::Key_Down:
        return 0x28;
    case Qt::Key_Delete:
        return 0x2E;
    default:
        return 0;
    }
}

} // namespace Platform
