/*
 * Feeds argument lists to the command line reader and compares the request it returns: what to do,
 * the operands, the language and the message for a refusal. Arguments are read from the left, and
 * the first help, version or faulty option settles the action. The language is the exception,
 * since it can still be picked up after help or version has been chosen. The second test also sets
 * the KOX_LANG variable around each call, as the reader takes its fallback from there.
 */
#include "platform/app/CommandLine.h"

#include <gtest/gtest.h>

namespace {

using Action = Platform::CommandLineRequest::Action;

// One command line and the request it must give. The problem text is empty except for Refuse.
struct LineCase {
    QStringList arguments;
    QString operand; // the one operand the program needs, or none
    Action action;
    QStringList operands;
    QString problem;
};

TEST(CommandLine, IsReadAsLinuxProgramsReadTheirs)
{
    const QString directory = QStringLiteral("DIRECTORY");
    // With one operand wanted, "a b" is refused at 'b', because 'a' has already filled the place;
    // with none wanted, 'show' is already too much. A missing operand is refused too, but not when
    // help is asked for.
    const LineCase cases[] = {
        {{}, {}, Action::Run, {}, {}},
        {{QStringLiteral("--help")}, {}, Action::Help, {}, {}},
        {{QStringLiteral("-h")}, {}, Action::Help, {}, {}},
        {{QStringLiteral("--version")}, {}, Action::Version, {}, {}},
        {{QStringLiteral("--bogus")}, {}, Action::Refuse, {}, QStringLiteral("unrecognized option '--bogus'")},
        {{QStringLiteral("-x")}, {}, Action::Refuse, {}, QStringLiteral("unrecognized option '-x'")},
        {{QStringLiteral("show")}, {}, Action::Refuse, {}, QStringLiteral("extra operand 'show'")},
        // The first of them, from the left, decides.
        {{QStringLiteral("--help"), QStringLiteral("--bogus")}, {}, Action::Help, {}, {}},
        {{QStringLiteral("--bogus"), QStringLiteral("--help")}, {}, Action::Refuse, {},
            QStringLiteral("unrecognized option '--bogus'")},
        {{QStringLiteral("--version"), QStringLiteral("--help")}, {}, Action::Version, {}, {}},
        {{QStringLiteral("--")}, {}, Action::Run, {}, {}},
        {{QStringLiteral("shots")}, directory, Action::Run, {QStringLiteral("shots")}, {}},
        {{}, directory, Action::Refuse, {}, QStringLiteral("missing DIRECTORY")},
        {{QStringLiteral("a"), QStringLiteral("b")}, directory, Action::Refuse, {},
            QStringLiteral("extra operand 'b'")},
        {{QStringLiteral("--help")}, directory, Action::Help, {}, {}},
        // An operand that looks like an option follows "--"; "-" alone is one.
        {{QStringLiteral("--"), QStringLiteral("--help")}, directory, Action::Run, {QStringLiteral("--help")}, {}},
        {{QStringLiteral("-")}, directory, Action::Run, {QStringLiteral("-")}, {}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString() + " / " + c.operand.toStdString());
        const Platform::CommandLineRequest request = Platform::ReadCommandLine(c.arguments, c.operand);
        EXPECT_EQ(request.action, c.action);
        // Operands are compared only where the program would go on to use them.
        if (c.action == Action::Run) {
            EXPECT_EQ(request.operands, c.operands);
        }
        EXPECT_EQ(request.problem, c.problem);
    }
}

// The same for the language. An empty language means that none was chosen, and the refused rows
// expect it empty as well.
struct LanguageCase {
    QStringList arguments;
    const char* environment; // KOX_LANG, or null for none
    Action action;
    QString language;
    QString problem;
};

TEST(CommandLine, ChoosesTheShowsLanguage)
{
    const QString en = QStringLiteral("en");
    const QString lang = QStringLiteral("--lang");
    // The order matters for a wrong language: "--lang xx --help" is refused, as the error comes
    // first, while "--help --lang xx" still gives help, in the language from the environment.
    // After "--" the words are operands, so "--help -- --lang en" leaves the language empty.
    const LanguageCase cases[] = {
        {{}, nullptr, Action::Run, {}, {}},
        {{lang, en}, nullptr, Action::Run, en, {}},
        {{QStringLiteral("--lang=en")}, nullptr, Action::Run, en, {}},
        {{lang, QStringLiteral("ru")}, nullptr, Action::Run, QStringLiteral("ru"), {}},
        {{}, "en", Action::Run, en, {}},
        {{lang, QStringLiteral("ru")}, "en", Action::Run, QStringLiteral("ru"), {}},
        {{lang, en, QStringLiteral("--help")}, nullptr, Action::Help, en, {}},
        {{QStringLiteral("--help")}, "en", Action::Help, en, {}},
        {{lang, QStringLiteral("xx")}, nullptr, Action::Refuse, {},
            QStringLiteral("unknown language 'xx' (known: ru, en)")},
        {{lang}, nullptr, Action::Refuse, {}, QStringLiteral("option '--lang' requires an argument")},
        {{}, "xx", Action::Refuse, {}, QStringLiteral("unknown language 'xx' (known: ru, en) in KOX_LANG")},
        // The option overrides the environment, even a wrong one; the usage
        // is still given beside it.
        {{lang, en}, "xx", Action::Run, en, {}},
        {{QStringLiteral("--help")}, "xx", Action::Help, {}, {}},
        // The usage speaks the language named after it too; a wrong or
        // missing one there leaves it in the language known so far.
        {{QStringLiteral("--help"), lang, en}, nullptr, Action::Help, en, {}},
        {{QStringLiteral("--help"), QStringLiteral("--lang=en")}, nullptr, Action::Help, en, {}},
        {{QStringLiteral("--version"), lang, en}, nullptr, Action::Version, en, {}},
        {{QStringLiteral("--help"), QStringLiteral("--bogus"), lang, en}, nullptr, Action::Help, en, {}},
        {{QStringLiteral("--help"), lang, QStringLiteral("xx")}, "en", Action::Help, en, {}},
        {{QStringLiteral("--help"), lang}, nullptr, Action::Help, {}, {}},
        {{QStringLiteral("--help"), QStringLiteral("--"), lang, en}, nullptr, Action::Help, {}, {}},
        {{lang, QStringLiteral("xx"), QStringLiteral("--help")}, nullptr, Action::Refuse, {},
            QStringLiteral("unknown language 'xx' (known: ru, en)")},
    };
    for (const LanguageCase& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString() + " / " + (c.environment ? c.environment : "-"));
        // The variable is removed for a null row, or a value from the tester's own shell would
        // decide the result.
        if (c.environment != nullptr)
            qputenv("KOX_LANG", c.environment);
        else
            qunsetenv("KOX_LANG");
        const Platform::CommandLineRequest request = Platform::ReadCommandLine(c.arguments);
        // Cleared before the checks, so that no later row or test inherits it.
        qunsetenv("KOX_LANG");
        EXPECT_EQ(request.action, c.action);
        EXPECT_EQ(request.language, c.language);
        EXPECT_EQ(request.problem, c.problem);
    }
}

} // namespace
