#include "CommandLine.h"

#include "Translation.h"

#include <cstdio>
#include <optional>

namespace Platform {
namespace {

// The exit code of a command line that cannot be followed, as Linux's own
// tools give it.
constexpr int kUsageError = 2;

CommandLineRequest Refused(const QString& problem)
{
    CommandLineRequest request;
    request.action = CommandLineRequest::Action::Refuse;
    request.problem = problem;
    return request;
}

void Print(std::FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

QString UnknownLanguage(const QString& code)
{
    return QStringLiteral("unknown language '%1' (known: %2)").arg(code, Languages().join(QStringLiteral(", ")));
}

} // namespace

CommandLineRequest ReadCommandLine(const QStringList& arguments, const QString& operand)
{
    CommandLineRequest request;
    // The environment's choice counts only when no option overrides it; the
    // usage asked for beside an unknown one is still given, in Russian.
    const QString environmentLanguage = qEnvironmentVariable("KOX_LANG");
    bool languageOption = false;
    if (IsKnownLanguage(environmentLanguage))
        request.language = environmentLanguage;
    // Once the usage or the version is asked for, the rest of the line is
    // read only for the language they are to speak: "--help --lang en" is
    // answered in English, and nothing after "--help" can turn it into a
    // refusal.
    std::optional<CommandLineRequest::Action> answer;
    bool options = true;
    for (qsizetype index = 0; index < arguments.size(); ++index) {
        const QString& argument = arguments.at(index);
        if (options && (argument == QLatin1String("--lang") || argument.startsWith(QLatin1String("--lang=")))) {
            QString code = argument.section(QLatin1Char('='), 1);
            if (argument == QLatin1String("--lang")) {
                if (index + 1 == arguments.size()) {
                    if (answer)
                        break;
                    return Refused(QStringLiteral("option '--lang' requires an argument"));
                }
                code = arguments.at(++index);
            }
            if (!IsKnownLanguage(code)) {
                if (answer)
                    continue;
                return Refused(UnknownLanguage(code));
            }
            request.language = code;
            languageOption = true;
        } else if (options && argument == QLatin1String("--")) {
            options = false;
        } else if (answer) {
            continue;
        } else if (options && (argument == QLatin1String("-h") || argument == QLatin1String("--help"))) {
            answer = CommandLineRequest::Action::Help;
        } else if (options && argument == QLatin1String("--version")) {
            answer = CommandLineRequest::Action::Version;
        } else if (options && argument.size() > 1 && argument.startsWith(QLatin1Char('-'))) {
            return Refused(QStringLiteral("unrecognized option '%1'").arg(argument));
        } else {
            request.operands.append(argument);
        }
    }
    if (answer) {
        request.action = *answer;
        request.operands.clear();
        return request;
    }
    if (!languageOption && !environmentLanguage.isEmpty() && !IsKnownLanguage(environmentLanguage))
        return Refused(UnknownLanguage(environmentLanguage) + QStringLiteral(" in KOX_LANG"));
    const qsizetype wanted = operand.isEmpty() ? 0 : 1;
    if (request.operands.size() < wanted)
        return Refused(QStringLiteral("missing %1").arg(operand));
    if (request.operands.size() > wanted)
        return Refused(QStringLiteral("extra operand '%1'").arg(request.operands.at(wanted)));
    return request;
}

QStringList ArgumentsOf(int argc, char** argv)
{
    QStringList arguments;
    for (int index = 1; index < argc; ++index)
        arguments.append(QString::fromLocal8Bit(argv[index]));
    return arguments;
}

int AnswerCommandLine(
    const CommandLineRequest& request, const QString& program, const QString& usage, const QString& version)
{
    switch (request.action) {
    case CommandLineRequest::Action::Help:
        Print(stdout, usage);
        return 0;
    case CommandLineRequest::Action::Version:
        Print(stdout, QStringLiteral("%1 %2\n").arg(program, version));
        return 0;
    case CommandLineRequest::Action::Refuse:
        Print(stderr, QStringLiteral("%1: %2\nTry '%1 --help' for more information.\n").arg(program, request.problem));
        return kUsageError;
    case CommandLineRequest::Action::Run:
        break;
    }
    return 0;
}

} // namespace Platform
