#include "CommandPromptHandOff.h"

#include "paths/PathFunctions.h"
#include "platform/system/CommandPrompt.h"
#include "platform/system/CreatedFiles.h"
#include "platform/system/FileIo.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kInformationSource = QStringLiteral("Inst_Kox.Da7");
const QString kTemporaryBase = QStringLiteral("Temp$$$$");

// Makes one temporary file with `write`, and remembers it for deletion as
// soon as it exists, also when writing it then failed.
template <typename Write> void MakeTemporaryFile(const QString& path, Write write)
{
    Platform::FileIdentity made;
    try {
        write(made);
    } catch (const Platform::IoError&) {
        Platform::RememberCreatedFile(path, made);
        throw;
    }
    Platform::RememberCreatedFile(path, made);
}

QString WithSeparator(const QString& directory)
{
    return directory.endsWith(QLatin1Char('/')) ? directory : directory + QLatin1Char('/');
}

} // namespace

QString DirectoryToEnter(const QString& programDirectory)
{
    if (programDirectory.size() > 1 && programDirectory.endsWith(QLatin1Char('/')))
        return programDirectory.chopped(1);
    return programDirectory;
}

CommandPromptHandOff::CommandPromptHandOff(QString programDirectory)
    : m_programDirectory(std::move(programDirectory))
    , m_filesDirectory(m_programDirectory)
{
}

// Ended by Ctrl+Break or the exit question while the prompt is open: the
// files go with the program.
CommandPromptHandOff::~CommandPromptHandOff() { Platform::RemoveCreatedFiles(); }

const QByteArray& CommandPromptHandOff::PromptBatchText()
{
    static const QByteArray text("@Echo Type EXIT to exit, COPY to copy, RENAME to rename...\r\n@Command");
    return text;
}

QString CommandPromptHandOff::InformationFile() const
{
    return m_filesDirectory + kTemporaryBase + QStringLiteral(".PIF");
}

QString CommandPromptHandOff::BatchFile() const { return m_filesDirectory + kTemporaryBase + QStringLiteral(".BAT"); }

void CommandPromptHandOff::ChooseFilesDirectory()
{
    m_filesDirectory = m_programDirectory;
    if (Platform::DirectoryWritable(m_programDirectory))
        return;
    // Installed where a normal user cannot write: a directory of our own.
    const QString runtime = EnvVarValue(QStringLiteral("XDG_RUNTIME_DIR"));
    const QString parent = !runtime.isEmpty() && QFileInfo(runtime).isDir() ? runtime : QDir::tempPath();
    const QString own = Platform::MakePrivateDirectory(parent, QStringLiteral("inst-kox-"));
    if (own.isEmpty())
        throw Platform::IoError(QStringLiteral("cannot make a directory in %1").arg(parent));
    Platform::RememberCreatedDirectory(own);
    m_filesDirectory = WithSeparator(own);
}

void CommandPromptHandOff::WriteTemporaryFiles()
{
    const QString source = m_programDirectory + kInformationSource;
    MakeTemporaryFile(InformationFile(),
        [&](Platform::FileIdentity& made) { Platform::CopyFileBytes(source, InformationFile(), made); });
    MakeTemporaryFile(BatchFile(),
        [&](Platform::FileIdentity& made) { Platform::WriteNewFile(BatchFile(), PromptBatchText(), made); });
}

void CommandPromptHandOff::StartCommandPrompt()
{
    // The windows that exist before the start are not the prompt's.
    m_watch = std::make_unique<Platform::TerminalWatch>();
    try {
        ChooseFilesDirectory();
        WriteTemporaryFiles();
        try {
            m_savedDirectory = Platform::CurrentDirectory();
        } catch (const Platform::IoError&) {
            // Not knowing where we were only means not going back there.
        }
        const QString directory = DirectoryToEnter(m_programDirectory);
        Platform::ChangeDirectory(directory);
        // Started where we now are: the program's folder need never be
        // spelt, whatever bytes its name holds.
        const auto prompt = Platform::ReadProgramInformationFile(InformationFile(), QString());
        if (!prompt)
            throw Platform::IoError(QStringLiteral("Internal run error"));
        OfferTo(*prompt);
        if (!StartNextTerminal())
            throw Platform::IoError(QStringLiteral("Internal run error"));
    } catch (const Platform::IoError&) {
        // Whatever went wrong, the user still gets a command interpreter;
        // whether that starts is not looked at.
        // The terminals that already failed the prompt get no second try.
        const bool terminalsTried = !m_terminals.empty();
        m_terminals.clear();
        m_nextTerminal = 0;
        m_fellBack = true;
        StartInterpreter(!terminalsTried);
    }
}

void CommandPromptHandOff::OfferTo(const Platform::PromptCommand& prompt)
{
    m_prompt = prompt;
    m_terminals = Platform::FindTerminals(prompt.command, prompt.title);
    m_nextTerminal = 0;
}

bool CommandPromptHandOff::StartNextTerminal()
{
    while (m_nextTerminal < m_terminals.size()) {
        const Platform::StartedProgram started = Platform::StartInTerminal(m_terminals[m_nextTerminal++], m_prompt);
        if (started.started) {
            m_watch->Follow(started);
            return true;
        }
    }
    return false;
}

// COMSPEC's interpreter; without it, the user's shell in the terminals
// when they may still be tried.
void CommandPromptHandOff::StartInterpreter(bool orTheShell)
{
    m_interpreterStarted = true;
    const QString comspec = EnvVarValue(QStringLiteral("COMSPEC"));
    if (!comspec.isEmpty()) {
        m_watch->Follow(Platform::StartDetached({comspec}, QString()));
        return;
    }
    if (orTheShell)
        OfferTo(Platform::ShellPrompt(QString()));
    if (!orTheShell || !StartNextTerminal())
        m_watch->Follow({});
}

void CommandPromptHandOff::StartFallback()
{
    if (m_watch == nullptr)
        m_watch = std::make_unique<Platform::TerminalWatch>();
    if (StartNextTerminal())
        return;
    m_fellBack = true;
    // After every terminal failed the prompt, the user's shell would fail
    // in them too: only COMSPEC is left.
    if (!m_interpreterStarted && !EnvVarValue(QStringLiteral("COMSPEC")).isEmpty())
        StartInterpreter(false);
    else
        m_interpreterStarted = true;
}

bool CommandPromptHandOff::FellBack() const
{
    return m_fellBack && m_interpreterStarted && m_nextTerminal >= m_terminals.size();
}

Platform::PromptWindow CommandPromptHandOff::WatchPrompt()
{
    return m_watch != nullptr ? m_watch->Poll() : Platform::PromptWindow::Awaited;
}

void CommandPromptHandOff::EndCommandPrompt()
{
    Platform::RemoveCreatedFiles();
    try {
        Platform::ChangeDirectory(m_savedDirectory);
    } catch (const Platform::IoError&) {
        // Nothing saved, or the directory has gone: stay where we are.
    }
}
