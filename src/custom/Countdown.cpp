#include "Countdown.h"

int32_t RemainingLifeTime(int32_t start, int32_t now)
{
    // Unsigned subtraction stays right when the tick count passes 2^31 - 1
    // and wraps to negative values between the start and now.
    const uint32_t elapsed = static_cast<uint32_t>(now) - static_cast<uint32_t>(start);
    if (elapsed >= static_cast<uint32_t>(kLifeTimeMs))
        return 0;
    return kLifeTimeMs - static_cast<int32_t>(elapsed);
}

QString TwoDigits(int32_t n)
{
    QString text = QString::number(n);
    while (text.size() < 2)
        text.prepend(QLatin1Char('0'));
    return text;
}

CountdownFace CountdownFaceOf(int32_t remainingMs)
{
    return {QString::number(remainingMs / 3'600'000), TwoDigits((remainingMs / 60'000) % 60),
        TwoDigits((remainingMs / 1000) % 60), TwoDigits((remainingMs / 10) % 100)};
}
