/*
 * Both draw functions advance one shared Mersenne Twister, which starts from a fixed seed, so that
 * without Randomize each run begins the same sequence.
 */
#include "Random.h"

#include <chrono>
#include <random>

namespace Platform {
namespace {

std::mt19937& Generator()
{
    static std::mt19937 generator(5489u);
    return generator;
}

} // namespace

void Randomize()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count()
        ^ std::chrono::system_clock::now().time_since_epoch().count();
    // The seed takes 32 bits, so the upper half is folded into the lower.
    Generator().seed(static_cast<uint32_t>(now ^ (now >> 32)));
}

int Random(int n)
{
    if (n <= 0)
        return 0;
    std::uniform_int_distribution<int> range(0, n - 1);
    return range(Generator());
}

int64_t Random64(int64_t n)
{
    if (n <= 0)
        return 0;
    std::uniform_int_distribution<int64_t> range(0, n - 1);
    return range(Generator());
}

} // namespace Platform
