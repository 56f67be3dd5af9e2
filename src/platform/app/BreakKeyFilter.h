#pragma once

#include <QAbstractNativeEventFilter>
#include <cstdint>
#include <functional>
#include <vector>

namespace Platform {

// Ctrl+Break caught where the X server hands it over, before the toolkit: Qt
// drops key input meant for a window that a modal screen blocks before any
// of our handlers sees it, and the way out must work from every window.
//
// A key press counts as Break when its key's first symbol is Break, or when
// Control is held on a key that carries Pause or Break (the X server makes
// Break of Ctrl+Pause). The callback says whether it took the key; a key it
// takes goes no further.
class BreakKeyFilter : public QAbstractNativeEventFilter {
public:
    using BreakHandler = std::function<bool()>;
    explicit BreakKeyFilter(BreakHandler onBreak);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    static bool IsBreak(const std::vector<uint32_t>& keysymsOfKey, uint16_t modifierState);

    static constexpr uint32_t kBreakKeysym = 0xff6b;
    static constexpr uint32_t kPauseKeysym = 0xff13;
    static constexpr uint16_t kControlMask = 0x04;

private:
    std::vector<uint32_t> KeysymsOf(uint8_t keycode);

    BreakHandler m_onBreak;
    // The server's keyboard map, fetched on the first key press and again
    // after every change of the map.
    std::vector<uint32_t> m_keysyms;
    uint8_t m_firstKeycode = 0;
    uint8_t m_keysymsPerKeycode = 0;
};

} // namespace Platform
