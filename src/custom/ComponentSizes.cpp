#include "ComponentSizes.h"

ComponentSizes ComponentSizesFor(int64_t freeSpace)
{
    // The fixed components take their share first; the rest, one byte too
    // many, is spread over the other six in hundredths, and component 7 takes
    // whatever the truncating division left over, so the sum is exact.
    const int64_t rest = freeSpace - (kArchiveSize + kStealthModuleSize + kDocumentationSize) + 1;
    const int64_t hundredth = rest / 100;
    ComponentSizes sizes {};
    sizes[0] = 19 * hundredth;
    sizes[1] = 23 * hundredth;
    sizes[2] = 27 * hundredth;
    sizes[3] = kArchiveSize;
    sizes[4] = 14 * hundredth;
    sizes[5] = 7 * hundredth;
    sizes[6] = rest - (19 + 23 + 27 + 14 + 7) * hundredth;
    sizes[7] = kStealthModuleSize;
    sizes[8] = kDocumentationSize;
    return sizes;
}

int64_t SizeOfChecked(const ComponentSizes& sizes, const ComponentChoice& checked)
{
    int64_t sum = 0;
    for (int index = 0; index < kComponentCount; ++index) {
        if (checked[index])
            sum += sizes[index];
    }
    return sum;
}
