/*
 * Checks the arithmetic of the countdown apart from any window. A start and a current tick give
 * the remaining milliseconds, and these are split into the texts of the face. Ticks are signed
 * 32-bit numbers that may wrap between the two readings.
 */
#include "custom/Countdown.h"

#include <gtest/gtest.h>
#include <limits>

// Beside the type, where the test library looks for it, so that a failure
// shows the face as the panel reads.
void PrintTo(const CountdownFace& face, std::ostream* out)
{
    *out << face.hours.toStdString() << ":" << face.minutes.toStdString() << "," << face.seconds.toStdString() << "."
         << face.hundredths.toStdString();
}

namespace {

TEST(Countdown, TwoDigitsPadsOnlyShortNumbers)
{
    const struct {
        int32_t n;
        const char* text;
    } cases[] = {{0, "00"}, {7, "07"}, {10, "10"}, {59, "59"}, {99, "99"}, {100, "100"}, {-5, "-5"}};
    for (const auto& c : cases)
        EXPECT_EQ(TwoDigits(c.n), QString::fromLatin1(c.text)) << c.n;
}

struct RemainingCase {
    const char* name;
    int32_t start;
    int32_t now;
    int32_t remaining;
};

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

// Only the distance between the ticks counts. From kMax - 5 it is five steps to kMax, one to kMin
// and four more, so 10 ms have passed although the later number is smaller.
const RemainingCase kRemainingCases[] = {
    {"at the start", 100'000'000, 100'000'000, 10'800'000},
    {"10 ms later", 100'000'000, 100'000'010, 10'799'990},
    {"9 ms left", 100'000'000, 110'799'991, 9},
    {"over", 100'000'000, 110'800'000, 0},
    {"long over", 100'000'000, 2'000'000'000, 0},
    {"across 2^31", kMax - 5, kMin + 4, 10'800'000 - 10},
    {"across the wrap to 0", -3, 7, 10'800'000 - 10},
    {"over across 2^31", kMax - 5, kMin + 10'800'000, 0},
};

TEST(Countdown, RemainingTimeRunsThreeHoursAndStopsAtZero)
{
    for (const RemainingCase& c : kRemainingCases)
        EXPECT_EQ(RemainingLifeTime(c.start, c.now), c.remaining) << c.name;
}

struct FaceCase {
    int32_t remaining;
    CountdownFace face;
};

// Parts are cut off, not rounded, and the hours are not padded: 61'010 ms is one minute, one
// second and one hundredth, while 9 ms shows as all zeros.
const FaceCase kFaceCases[] = {
    {10'800'000, {"3", "00", "00", "00"}},
    {10'799'990, {"2", "59", "59", "99"}},
    {3'600'000, {"1", "00", "00", "00"}},
    {3'599'999, {"0", "59", "59", "99"}},
    {61'010, {"0", "01", "01", "01"}},
    {9, {"0", "00", "00", "00"}},
    {0, {"0", "00", "00", "00"}},
};

TEST(Countdown, FaceShowsHoursMinutesSecondsAndHundredths)
{
    for (const FaceCase& c : kFaceCases)
        EXPECT_EQ(CountdownFaceOf(c.remaining), c.face) << c.remaining;
}

} // namespace
