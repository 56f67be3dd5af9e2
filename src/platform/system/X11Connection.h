#pragma once

#include <QByteArray>
#include <QList>
#include <optional>
#include <xcb/xcb.h>

namespace Platform {

// The toolkit's own connection to the X server, or null on other platforms;
// and the few requests the program makes on it beside the toolkit.
xcb_connection_t* X11Connection();
xcb_window_t X11Root();
xcb_atom_t X11Atom(const char* name);

// A property of a window: the CARDINAL at its start, its bytes, or its list
// of windows; nothing when the window or the property is missing.
std::optional<quint32> X11Cardinal(xcb_window_t window, xcb_atom_t property);
QByteArray X11Bytes(xcb_window_t window, xcb_atom_t property, xcb_atom_t type);
std::optional<QList<xcb_window_t>> X11Windows(xcb_window_t window, xcb_atom_t property);

} // namespace Platform
