#include "StartEnvironment.h"

#include <optional>

namespace Platform {
namespace {

std::optional<QProcessEnvironment>& Remembered()
{
    static std::optional<QProcessEnvironment> environment;
    return environment;
}

} // namespace

void RememberStartEnvironment()
{
    if (!Remembered())
        Remembered() = QProcessEnvironment::systemEnvironment();
}

QProcessEnvironment StartEnvironment()
{
    // Programs that never prepared a display (the tests) changed nothing.
    return Remembered() ? *Remembered() : QProcessEnvironment::systemEnvironment();
}

} // namespace Platform
