/*
 * Watches the raw X events for Ctrl+Break and calls the handler when it is pressed. Each key press
 * is turned into its key's symbols through a cached copy of the server's keyboard map, and IsBreak
 * judges those together with the modifiers. A mapping change empties the cache, and the next key
 * press fetches it again.
 */
#include "BreakKeyFilter.h"

#include <QGuiApplication>
#include <algorithm>
#include <cstdlib>
#include <xcb/xcb.h>

namespace Platform {
namespace {

xcb_connection_t* X11Connection()
{
    auto* x11 = qApp != nullptr ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 != nullptr ? x11->connection() : nullptr;
}

} // namespace

BreakKeyFilter::BreakKeyFilter(BreakHandler onBreak)
    : m_onBreak(std::move(onBreak))
{
}

// With the symbols {Pause, Break} the first test fails, and the key counts only if the state has
// 0x04 set. With Break in front it counts without Control.
bool BreakKeyFilter::IsBreak(const std::vector<uint32_t>& keysymsOfKey, uint16_t modifierState)
{
    if (keysymsOfKey.empty())
        return false;
    if (keysymsOfKey.front() == kBreakKeysym)
        return true;
    const bool pauseOrBreak = std::any_of(keysymsOfKey.begin(), keysymsOfKey.end(),
        [](uint32_t keysym) { return keysym == kPauseKeysym || keysym == kBreakKeysym; });
    return pauseOrBreak && (modifierState & kControlMask) != 0;
}

bool BreakKeyFilter::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t" || !m_onBreak)
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks an event sent by another client; masked off, such events compare like the
    // server's own.
    const uint8_t type = event->response_type & 0x7f;
    if (type == XCB_MAPPING_NOTIFY) {
        m_keysyms.clear();
        return false;
    }
    if (type != XCB_KEY_PRESS)
        return false;
    const auto* key = static_cast<const xcb_key_press_event_t*>(message);
    if (!IsBreak(KeysymsOf(key->detail), key->state))
        return false;
    return m_onBreak();
}

std::vector<uint32_t> BreakKeyFilter::KeysymsOf(uint8_t keycode)
{
    // A failed fetch leaves the map empty, so the next key press tries again; IsBreak takes the
    // empty result as no Break.
    if (m_keysyms.empty()) {
        xcb_connection_t* connection = X11Connection();
        if (connection == nullptr)
            return {};
        const xcb_setup_t* setup = xcb_get_setup(connection);
        const uint8_t count = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t* reply = xcb_get_keyboard_mapping_reply(
            connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, count), nullptr);
        if (reply == nullptr)
            return {};
        const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(reply);
        m_keysyms.assign(keysyms, keysyms + xcb_get_keyboard_mapping_keysyms_length(reply));
        m_firstKeycode = setup->min_keycode;
        m_keysymsPerKeycode = reply->keysyms_per_keycode;
        std::free(reply);
    }
    // With first keycode 8 and 7 symbols per key, keycode 127 starts at 119 * 7 = 833. A keycode
    // below the first would wrap to a meaningless offset, so the next test rejects it before the
    // offset is used.
    const size_t first = size_t(keycode - m_firstKeycode) * m_keysymsPerKeycode;
    if (keycode < m_firstKeycode || first + m_keysymsPerKeycode > m_keysyms.size())
        return {};
    return {m_keysyms.begin() + long(first), m_keysyms.begin() + long(first + m_keysymsPerKeycode)};
}

} // namespace Platform
