/*
 * Finds out where a window really stands and which one is active, by asking the X server, and
 * judges whether a requested placement has come about. JudgeLanding itself asks nothing: it
 * compares the rectangle asked for with one look, such as X11WindowOnScreen gives, so it can be
 * called again until the answer is no longer Pending.
 */
#include "X11WindowPlacement.h"

#include "X11Connection.h"

#include <cstdlib>
#include <memory>

namespace Platform {
namespace {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

template <typename Reply> using ReplyOf = std::unique_ptr<Reply, FreeReply>;

} // namespace

std::optional<QRect> X11WindowOnScreen(xcb_window_t window)
{
    xcb_connection_t* connection = X11Connection();
    if (connection == nullptr || window == XCB_WINDOW_NONE)
        return std::nullopt;
    // All three asked at once: one round trip, not three.
    const auto attributesCookie = xcb_get_window_attributes(connection, window);
    const auto geometryCookie = xcb_get_geometry(connection, window);
    // The geometry reply's position is relative to the parent, often the window manager's frame,
    // so the window's own corner is translated to the root instead.
    const auto rootCookie = xcb_translate_coordinates(connection, window, X11Root(), 0, 0);
    const ReplyOf<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, attributesCookie, nullptr));
    const ReplyOf<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(connection, geometryCookie, nullptr));
    const ReplyOf<xcb_translate_coordinates_reply_t> root(
        xcb_translate_coordinates_reply(connection, rootCookie, nullptr));
    if (attributes == nullptr || geometry == nullptr || root == nullptr
        || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
        return std::nullopt;
    return QRect(root->dst_x, root->dst_y, geometry->width, geometry->height);
}

xcb_window_t X11ActiveWindow()
{
    if (X11Connection() == nullptr)
        return XCB_WINDOW_NONE;
    const auto windows = X11Windows(X11Root(), X11Atom("_NET_ACTIVE_WINDOW"));
    return windows && !windows->isEmpty() ? windows->first() : xcb_window_t(XCB_WINDOW_NONE);
}

// Asked for 640x480 at (0, 0), a window found at (10, 20) in that size is Refused at once; one
// still 320x240 stays Pending until `timeUp`, then is Refused.
Landing JudgeLanding(const QRect& asked, const std::optional<QRect>& onServer, bool timeUp)
{
    if (!onServer)
        return timeUp ? Landing::Unseen : Landing::Pending;
    if (*onServer == asked)
        return Landing::Landed;
    if (onServer->size() == asked.size() || timeUp)
        return Landing::Refused;
    return Landing::Pending;
}

} // namespace Platform
