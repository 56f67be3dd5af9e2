// Fuzz target of the command line and KOX_LANG: the bytes up to the first
// NUL as the variable (none when the input begins with 0xFF), the rest, split
// at NULs, as the arguments. Besides crashes it stops at a refusal without a
// reason, or a language the show does not know.
#include "platform/app/CommandLine.h"
#include "platform/app/Translation.h"

#include <cstdint>
#include <cstdlib>

namespace {

void Require(bool rule)
{
    if (!rule)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QList<QByteArray> pieces
        = QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)).split('\0');
    const QByteArray variable = pieces.takeFirst();
    if (variable.startsWith('\xFF'))
        qunsetenv("KOX_LANG");
    else
        qputenv("KOX_LANG", variable);
    QStringList arguments;
    for (const QByteArray& piece : pieces)
        arguments << QString::fromLocal8Bit(piece);
    for (const QString& operand : {QString(), QStringLiteral("DIRECTORY")}) {
        const Platform::CommandLineRequest request = Platform::ReadCommandLine(arguments, operand);
        using Action = Platform::CommandLineRequest::Action;
        if (request.action == Action::Refuse)
            Require(!request.problem.isEmpty());
        if (request.action == Action::Run) {
            Require(request.language.isEmpty() || Platform::IsKnownLanguage(request.language));
            Require(request.operands.size() <= (operand.isEmpty() ? 0 : 1));
        }
    }
    return 0;
}
