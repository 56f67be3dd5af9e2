// Byte counts of drives: the real root against df, and the figures derived
// from the free space, all of them 64-bit.
#include "PrintQString.h"
#include "paths/FakeDosEnvironment.h"
#include "paths/InstallState.h"
#include "paths/PathFunctions.h"
#include "paths/dos/DosView.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <gtest/gtest.h>

#include <limits>

using Dos::DosDiskSpace;
using Dos::DosView;

namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

class DriveSpace : public ::testing::Test {
protected:
    FakeDosEnvironment dos;
};

// What df says of the root for one column, in bytes.
int64_t DfOfRoot(const QString& column)
{
    QProcess df;
    df.start("df", {"-B1", "--output=" + column, "/"});
    if (!df.waitForFinished(10000) || df.exitCode() != 0)
        return -2;
    const QStringList lines = QString::fromLocal8Bit(df.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    return lines.size() == 2 ? lines[1].trimmed().toLongLong() : -2;
}

// Free space may change while another figure of it is read, and not only one
// way: a build beside the test writes a file and deletes it again. So the
// other figure must lie between two reads of ours at least once, within a
// generous time.
struct Bracket {
    int64_t before = 0;
    int64_t other = 0;
    int64_t after = 0;
    bool Holds() const { return other >= std::min(before, after) && other <= std::max(before, after); }
};

template <typename Read> Bracket BetweenTwoReadsOfTheRoot(Read read)
{
    Bracket bracket;
    QDeadlineTimer deadline(30000);
    do {
        bracket.before = DriveFreeBytes(3);
        bracket.other = read();
        bracket.after = DriveFreeBytes(3);
    } while (!bracket.Holds() && bracket.other > 0 && !deadline.hasExpired());
    return bracket;
}

TEST_F(DriveSpace, FreeSpaceOfTheRootIsWhatDfCallsAvailable)
{
    const Bracket df = BetweenTwoReadsOfTheRoot([] { return DfOfRoot("avail"); });
    RecordProperty("ours_before", std::to_string(df.before));
    RecordProperty("df_avail", std::to_string(df.other));
    RecordProperty("ours_after", std::to_string(df.after));
    ASSERT_GT(df.other, 0);
    EXPECT_TRUE(df.Holds());
    EXPECT_GE(FreeSpaceOnDrive("C:"), 0);
}

TEST_F(DriveSpace, DriveZeroReadsTheRootAsDriveThreeDoes)
{
    const Bracket zero = BetweenTwoReadsOfTheRoot([] { return DriveFreeBytes(0); });
    EXPECT_TRUE(zero.Holds()) << zero.before << " " << zero.other << " " << zero.after;
}

TEST_F(DriveSpace, TotalSpaceOfTheRootIsWhatDfCallsSize) { EXPECT_EQ(DriveTotalBytes(3), DfOfRoot("size")); }

struct ClaimCase {
    const char* name;
    DosDiskSpace space;
    int64_t free;
    int64_t claimed;
};

TEST_F(DriveSpace, FreeSpaceAndClaimedRequirement)
{
    const ClaimCase cases[] = {
        {"empty drive", {4096, 0, 100}, 0, 3141592},
        {"just below the least claim", {1, 3141590, 1}, 3141590, 3141592},
        {"least claim minus one", {1, 3141591, 1}, 3141591, 3141592},
        {"least claim", {1, 3141592, 1}, 3141592, 3141593},
        {"largest 32-bit value", {1, 2147483647, 1}, 2147483647, 2147483648},
        {"80 GB", {4096, 20'000'000, 1}, 81'920'000'000, 81'920'000'001},
        {"one below the 64-bit limit", {1, uint64_t(kMax) - 1, 1}, kMax - 1, kMax},
        {"the 64-bit limit", {1, uint64_t(kMax), 1}, kMax, 3141592},
        {"product wraps negative", {3, uint64_t(1) << 62, 1}, 0, 3141592},
    };
    for (const ClaimCase& c : cases) {
        dos.diskSpace = c.space;
        EXPECT_EQ(FreeSpaceOnDrive("C:"), c.free) << c.name;
        EXPECT_EQ(ClaimedRequiredSpace(FreeSpaceOnDrive("C:")), c.claimed) << c.name;
    }
}

TEST_F(DriveSpace, TargetOnAMissingDriveHasNoFreeSpace)
{
    EXPECT_EQ(DriveFreeBytes(DriveNumber("D:")), -1);
    EXPECT_EQ(FreeSpaceOnDrive("D:"), 0);
    EXPECT_EQ(ClaimedRequiredSpace(FreeSpaceOnDrive("D:")), 3141592);
}

TEST_F(DriveSpace, BytesAreUnitsTimesUnitSize)
{
    dos.diskSpace = DosDiskSpace {512, 1000, 5000};
    EXPECT_EQ(DriveFreeBytes(3), 512000);
    EXPECT_EQ(DriveTotalBytes(3), 2560000);
    EXPECT_TRUE(DriveExists(3));
}

} // namespace
