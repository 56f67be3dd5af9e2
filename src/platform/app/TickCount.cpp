#include "TickCount.h"

#include <QElapsedTimer>

namespace Platform {
namespace {

class MonotonicTickClock final : public TickClock {
public:
    MonotonicTickClock() { m_elapsed.start(); }
    int32_t Now() const override
    {
        // About 23 days of headroom before the signed value would wrap;
        // the program's own life ends after three hours.
        return kTickCountAtStart + static_cast<int32_t>(m_elapsed.elapsed());
    }

private:
    QElapsedTimer m_elapsed;
};

} // namespace

const TickClock& SystemTickClock()
{
    static const MonotonicTickClock clock;
    return clock;
}

} // namespace Platform
