#pragma once

#include <QString>
#include <cstdint>

// The countdown of the time the user's computer has left to live: three hours
// from the first idle pass of the program, shown as hours, minutes, seconds
// and hundredths.
inline constexpr int32_t kLifeTimeHours = 3;
inline constexpr int32_t kLifeTimeMs = kLifeTimeHours * 3'600'000;

// The life time left at tick count `now` for a countdown that began at tick
// count `start`, never below 0. The tick count may wrap between the two.
int32_t RemainingLifeTime(int32_t start, int32_t now);

// The decimal text of n with "0" put in front while it is shorter than two
// characters.
QString TwoDigits(int32_t n);

// What the seven labels of the time panel show for a remaining time in
// milliseconds, apart from the three separators.
struct CountdownFace {
    QString hours; // no leading zero
    QString minutes;
    QString seconds;
    QString hundredths;

    bool operator==(const CountdownFace&) const = default;
};
CountdownFace CountdownFaceOf(int32_t remainingMs);
