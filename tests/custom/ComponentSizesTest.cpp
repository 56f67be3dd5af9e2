/*
 * Checks how free disk space is divided among nine component sizes and when a selection of them
 * fits. The expected figures are built from kFixed, the three sizes that stay the same, so the
 * cases sit just above, at and below that limit. Sizes for a given free space go through
 * SizeOfChecked with a set of check marks, and its sum goes on to InstallationFits.
 */
#include "custom/ComponentSizes.h"

#include <gtest/gtest.h>
#include <numeric>

namespace {

constexpr int64_t kFixed = kArchiveSize + kStealthModuleSize + kDocumentationSize; // 314170

constexpr ComponentChoice kAllChecked = {true, true, true, true, true, true, true, true, true};
// The ninth flag stands for the documentation, matching the 314159 in ninth place in the size
// tables.
constexpr ComponentChoice kWithoutDocumentation = {true, true, true, true, true, true, true, true, false};

struct SizesCase {
    const char* name;
    int64_t freeSpace;
    ComponentSizes sizes;
};

// The figures follow from free - kFixed + 1, cut to hundredths towards zero. An empty drive gives
// -314169 and a unit of -3141: the first size is 19 units, -59679, and the seventh takes ten units
// and the remainder, -31410 - 69 = -31479.
const SizesCase kSizesCases[] = {
    {"99 above the fixed parts", kFixed + 99, {19, 23, 27, 10, 14, 7, 10, 1, 314159}},
    {"empty drive", 0, {-59679, -72243, -84807, 10, -43974, -21987, -31479, 1, 314159}},
    {"70 below the fixed parts", kFixed - 70, {0, 0, 0, 10, 0, 0, -69, 1, 314159}},
    {"exactly the fixed parts", kFixed, {0, 0, 0, 10, 0, 0, 1, 1, 314159}},
    {"500 GB", 500'000'000'000,
        {94'999'940'302, 114'999'927'734, 134'999'915'166, 10, 69'999'956'012, 34'999'978'006, 49'999'968'611, 1,
            314159}},
};

TEST(ComponentSizes, FollowTheFreeSpace)
{
    for (const SizesCase& c : kSizesCases)
        EXPECT_EQ(ComponentSizesFor(c.freeSpace), c.sizes) << c.name;
}

// Whatever the free space, the nine come to one byte more than is free, and
// leaving out the documentation makes room.
TEST(ComponentSizes, AddUpToOneByteMoreThanIsFree)
{
    // The values step across the points where the unit changes and across the limits of 32-bit
    // numbers.
    const int64_t freeSpaces[] = {0, 1, 99, kFixed - 70, kFixed - 1, kFixed, kFixed + 99, kFixed + 100, 2'147'483'647,
        2'147'483'648, 4'294'967'296, 812'345'678'901, 5'000'000'000'000};
    for (const int64_t free : freeSpaces) {
        const ComponentSizes sizes = ComponentSizesFor(free);
        EXPECT_EQ(std::accumulate(sizes.begin(), sizes.end(), int64_t {0}), free + 1) << free;
        EXPECT_EQ(SizeOfChecked(sizes, kAllChecked), free + 1) << free;
        EXPECT_FALSE(InstallationFits(SizeOfChecked(sizes, kAllChecked), free)) << free;
        EXPECT_EQ(SizeOfChecked(sizes, kWithoutDocumentation), free + 1 - kDocumentationSize) << free;
        EXPECT_TRUE(InstallationFits(SizeOfChecked(sizes, kWithoutDocumentation), free)) << free;
    }
}

struct FitCase {
    const char* name;
    int64_t freeSpace;
    ComponentChoice checked;
    int64_t required;
    bool fits;
};

// A negative sum is a legal result: on an empty drive 1 - 314159 is below zero and so fits into
// nothing.
const FitCase kFitCases[] = {
    {"99 above, all checked", kFixed + 99, kAllChecked, kFixed + 100, false},
    {"99 above, documentation left out", kFixed + 99, kWithoutDocumentation, 100 + 10 + 1, true},
    {"empty drive, all checked", 0, kAllChecked, 1, false},
    {"empty drive, documentation left out", 0, kWithoutDocumentation, 1 - 314159, true},
    {"nothing checked", kFixed + 99, {}, 0, true},
};

TEST(ComponentSizes, OnlyLeavingOutTheDocumentationMakesThemFit)
{
    for (const FitCase& c : kFitCases) {
        const int64_t required = SizeOfChecked(ComponentSizesFor(c.freeSpace), c.checked);
        EXPECT_EQ(required, c.required) << c.name;
        EXPECT_EQ(InstallationFits(required, c.freeSpace), c.fits) << c.name;
    }
}

} // namespace
