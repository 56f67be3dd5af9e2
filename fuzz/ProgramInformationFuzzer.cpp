// Fuzz target of the program-information file: any bytes as its text.
// Besides crashes it stops where a value keeps a line break, which would
// split the command that starts the prompt.
#include "platform/system/CommandPrompt.h"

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
    const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const Platform::ProgramInformation information = Platform::ParseProgramInformation(text);
    for (const QString* value : {&information.name, &information.exec, &information.path})
        Require(!value->contains(QLatin1Char('\n')));
    // The batch file and the title reach the shell as arguments of their own,
    // never as part of its script.
    const QStringList command = Platform::PromptShellCommand(information.exec, information.name);
    Require(command.size() == 6 && command[4] == information.exec && command[5] == information.name);
    return 0;
}
