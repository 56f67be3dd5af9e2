#include "CommandPromptHandOff.h"

#include "paths/PathFunctions.h"
#include "platform/CommandPrompt.h"
#include "platform/FileIo.h"

namespace {

const QString kInformationSource = QStringLiteral("Inst_Kox.Da7");
const QString kTemporaryBase = QStringLiteral("Temp$$$$");

} // namespace

QString DirectoryToEnter(const QString& programDirectory)
{
    if (programDirectory.size() > 1 && programDirectory.endsWith(QLatin1Char('/')))
        return programDirectory.chopped(1);
    return programDirectory;
}

CommandPromptHandOff::CommandPromptHandOff(QString programDirectory)
    : m_programDirectory(std::move(programDirectory))
{
}

const QByteArray& CommandPromptHandOff::PromptBatchText()
{
    static const QByteArray text("@Echo Type EXIT to exit, COPY to copy, RENAME to rename...\r\n@Command");
    return text;
}

QString CommandPromptHandOff::InformationFile() const
{
    return m_programDirectory + kTemporaryBase + QStringLiteral(".PIF");
}

QString CommandPromptHandOff::BatchFile() const { return m_programDirectory + kTemporaryBase + QStringLiteral(".BAT"); }

void CommandPromptHandOff::StartCommandPrompt()
{
    try {
        Platform::CopyFileBytes(m_programDirectory + kInformationSource, InformationFile());
        Platform::WriteNewFile(BatchFile(), PromptBatchText());
        try {
            m_savedDirectory = Platform::CurrentDirectory();
        } catch (const Platform::IoError&) {
            // Not knowing where we were only means not going back there.
        }
        Platform::ChangeDirectory(DirectoryToEnter(m_programDirectory));
        if (!Platform::StartProgramInformationFile(InformationFile()))
            throw Platform::IoError(QStringLiteral("Internal run error"));
    } catch (const Platform::IoError&) {
        // Whatever went wrong, the user still gets a command interpreter;
        // whether that starts is not looked at.
        Platform::StartCommandInterpreter(EnvVarValue(QStringLiteral("COMSPEC")));
    }
}

void CommandPromptHandOff::EndCommandPrompt()
{
    Platform::DeleteFileQuietly(InformationFile());
    Platform::DeleteFileQuietly(BatchFile());
    try {
        Platform::ChangeDirectory(m_savedDirectory);
    } catch (const Platform::IoError&) {
        // Nothing saved, or the directory has gone: stay where we are.
    }
}
