#pragma once

#include "PromptHandOff.h"
#include "platform/app/Application.h"
#include "platform/system/CommandPrompt.h"
#include "platform/system/TerminalWatch.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

// The real hand-off: two temporary files, the program's directory made
// current, and a command prompt started from the copy of the program-
// information file "Inst_Kox.Da7". Any input/output error on the way starts
// the interpreter that COMSPEC names instead (or, without it, a terminal with
// the user's shell).
//
// The prompt goes to the first terminal found; one that fails to show its
// window makes way for the next terminal of the list, each terminal tried
// once, and after the last one the COMSPEC interpreter where it is set.
//
// The temporary files lie beside the program when its directory is writable
// and otherwise, with the same names, in a private directory of the user's
// own (under XDG_RUNTIME_DIR, else the temporary directory), so that an
// installed program run by a normal user still shows its banner. They are
// created exclusively, never through a link and never over anything but an
// own leftover of an earlier run; whatever else stands at their names is
// left alone and leads to the fallback. Only the files this run made are
// deleted: on the way back, at the program's end, and on SIGTERM, SIGINT
// and SIGHUP.
class CommandPromptHandOff final : public PromptHandOff {
public:
    // `programDirectory` with its trailing separator.
    explicit CommandPromptHandOff(QString programDirectory = Platform::ProgramDirectory());
    ~CommandPromptHandOff() override;

    void StartCommandPrompt() override;
    void EndCommandPrompt() override;
    Platform::PromptWindow WatchPrompt() override;
    bool FellBack() const override;
    void StartFallback() override;

    const QString& SavedDirectory() const { return m_savedDirectory; }
    // Where the temporary files go, with its trailing separator: the program's
    // directory until a start found it unwritable.
    const QString& FilesDirectory() const { return m_filesDirectory; }
    QString InformationFile() const;
    QString BatchFile() const;

    // The batch the prompt runs: its banner line, CR LF, and the nested
    // interpreter, with no line end after it (68 bytes).
    static const QByteArray& PromptBatchText();

private:
    void ChooseFilesDirectory();
    void WriteTemporaryFiles();
    // Starts `prompt` in the terminals one after another until one starts.
    void OfferTo(const Platform::PromptCommand& prompt);
    bool StartNextTerminal();
    void StartInterpreter(bool orTheShell);

    QString m_programDirectory;
    QString m_filesDirectory;
    QString m_savedDirectory;
    bool m_fellBack = false;
    bool m_interpreterStarted = false;
    Platform::PromptCommand m_prompt;
    std::vector<Platform::TerminalCommand> m_terminals;
    size_t m_nextTerminal = 0;
    std::unique_ptr<Platform::TerminalWatch> m_watch;
};

// The directory to change to: without its trailing separator unless it is
// the root.
QString DirectoryToEnter(const QString& programDirectory);
