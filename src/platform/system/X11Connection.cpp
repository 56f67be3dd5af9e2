/*
 * Asks the X server small questions over the connection Qt already holds, each with one request
 * and a blocking wait for its reply. The three property readers share Property, which hands back
 * an owned reply or null, and check the reply's format before they touch its value. Off X11 the
 * connection is null, and each function turns that into its own empty answer.
 */
#include "X11Connection.h"

#include <QGuiApplication>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace Platform {
namespace {

// xcb allocates replies with malloc, so they must go back through free, not delete.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
using PropertyReply = std::unique_ptr<xcb_get_property_reply_t, FreeReply>;

// The limit `longs` counts 32-bit units: 1024 reads at most 4096 bytes, and a longer value is cut
// there.
PropertyReply Property(xcb_window_t window, xcb_atom_t property, xcb_atom_t type, uint32_t longs)
{
    xcb_connection_t* connection = X11Connection();
    if (connection == nullptr || property == XCB_ATOM_NONE)
        return nullptr;
    PropertyReply reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, property, type, 0, longs), nullptr));
    // A property the window lacks still brings a reply, with type None.
    if (reply == nullptr || reply->type == XCB_ATOM_NONE)
        return nullptr;
    return reply;
}

} // namespace

xcb_connection_t* X11Connection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_window_t X11Root()
{
    xcb_connection_t* connection = X11Connection();
    if (connection == nullptr)
        return XCB_WINDOW_NONE;
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

xcb_atom_t X11Atom(const char* name)
{
    xcb_connection_t* connection = X11Connection();
    if (connection == nullptr)
        return XCB_ATOM_NONE;
    // The 0 lets the server create an unknown name, so None means the request failed.
    xcb_intern_atom_reply_t* reply
        = xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

std::optional<quint32> X11Cardinal(xcb_window_t window, xcb_atom_t property)
{
    const PropertyReply reply = Property(window, property, XCB_ATOM_CARDINAL, 1);
    // A property of another type arrives without its value, so the length is checked before four
    // bytes are read.
    if (reply == nullptr || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
        return std::nullopt;
    return *static_cast<const quint32*>(xcb_get_property_value(reply.get()));
}

QByteArray X11Bytes(xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    const PropertyReply reply = Property(window, property, type, 1024);
    if (reply == nullptr || reply->format != 8)
        return {};
    return QByteArray(
        static_cast<const char*>(xcb_get_property_value(reply.get())), xcb_get_property_value_length(reply.get()));
}

std::optional<QList<xcb_window_t>> X11Windows(xcb_window_t window, xcb_atom_t property)
{
    const PropertyReply reply = Property(window, property, XCB_ATOM_WINDOW, 4096);
    if (reply == nullptr || reply->format != 32)
        return std::nullopt;
    const auto* first = static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
    // The length is in bytes: 12 bytes make 3 windows.
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    return QList<xcb_window_t>(first, first + count);
}

} // namespace Platform
