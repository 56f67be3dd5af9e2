#pragma once

#include <QString>
#include <QStringList>

namespace Platform {

// A command line read as command-line programs on Linux read theirs: "-h"
// or "--help" asks for the usage, "--version" for the version, "--" ends the
// options (so that an operand may begin with "-"), and an option the program
// does not know is refused. The first of these, from the left, decides.
// "--lang CODE" (or "--lang=CODE") chooses the show's language, and without
// it the environment variable KOX_LANG does; a language the show does not
// know is refused too (Translation.h). The language counts wherever it
// stands, also after "--help" or "--version", whose answers speak it.
struct CommandLineRequest {
    enum class Action { Run, Help, Version, Refuse };
    Action action = Action::Run;
    QStringList operands;
    QString problem;  // why the command line is refused, for the user
    QString language; // empty: the show's own Russian
};

// `arguments` without the program's name. `operand` names the one operand
// the program needs ("DIRECTORY"); empty, it takes none.
CommandLineRequest ReadCommandLine(const QStringList& arguments, const QString& operand = {});

// The arguments of main, without the program's name, as text.
QStringList ArgumentsOf(int argc, char** argv);

// Answers a command line that asks for something other than a run: the
// usage or the version on standard output, exit code 0; a refusal on
// standard error with a hint at --help, exit code 2.
int AnswerCommandLine(
    const CommandLineRequest& request, const QString& program, const QString& usage, const QString& version);

} // namespace Platform
