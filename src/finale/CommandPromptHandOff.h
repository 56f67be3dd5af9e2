#pragma once

#include "PromptHandOff.h"
#include "platform/Application.h"

#include <QByteArray>
#include <QString>

// The real hand-off: two temporary files beside the program, the program's
// directory made current, and a command prompt started from the copy of the
// program-information file "Inst_Kox.Da7". Any input/output error on the way
// starts the interpreter that COMSPEC names instead (or, without it, a
// terminal with the user's shell).
//
// The temporary files are never written through a symbolic link: a link in
// the place of either of them is an input/output error, which leads to the
// fallback, so no file elsewhere can be truncated.
class CommandPromptHandOff final : public PromptHandOff {
public:
    // `programDirectory` with its trailing separator.
    explicit CommandPromptHandOff(QString programDirectory = Platform::ProgramDirectory());

    void StartCommandPrompt() override;
    void EndCommandPrompt() override;

    const QString& SavedDirectory() const { return m_savedDirectory; }
    QString InformationFile() const;
    QString BatchFile() const;

    // The batch the prompt runs: its banner line, CR LF, and the nested
    // interpreter, with no line end after it (68 bytes).
    static const QByteArray& PromptBatchText();

private:
    QString m_programDirectory;
    QString m_savedDirectory;
};

// The directory to change to: without its trailing separator unless it is
// the root.
QString DirectoryToEnter(const QString& programDirectory);
