#include "TerminalCatalog.h"

#include <QFileInfo>
#include <QStandardPaths>

#include "StartEnvironment.h"

namespace Platform {
namespace {

QStringList WithConvention(
    const TerminalEmulator& terminal, const QString& program, const QStringList& command, const QString& title)
{
    QStringList full {program};
    if (terminal.ownProcess != nullptr)
        full << QString::fromLatin1(terminal.ownProcess);
    if (terminal.titleOption != nullptr && !title.isEmpty())
        full << QString::fromLatin1(terminal.titleOption) << QString::fromLatin1(terminal.titlePrefix) + title;
    switch (terminal.convention) {
    case CommandConvention::DashE:
        return full << QStringLiteral("-e") << command;
    case CommandConvention::DoubleDash:
        return full << QStringLiteral("--") << command;
    case CommandConvention::DashX:
        return full << QStringLiteral("-x") << command;
    case CommandConvention::Bare:
        return full << command;
    case CommandConvention::SingleString: {
        QStringList quoted;
        for (const QString& word : command)
            quoted << ShellQuoted(word);
        return full << QStringLiteral("-e") << quoted.join(QLatin1Char(' '));
    }
    }
    return full;
}

const TerminalEmulator* ByProgram(const QString& name)
{
    for (const TerminalEmulator& terminal : KnownTerminals()) {
        if (name == QLatin1String(terminal.program))
            return &terminal;
    }
    return nullptr;
}

// x-terminal-emulator is a link to the real one, whose traits are the ones
// that count. Debian's wrappers are named after what they wrap, and xterm
// comes with three scripts that start it.
QString RealTerminalName(const QString& path)
{
    QString real = QFileInfo(QFileInfo(path).canonicalFilePath()).fileName();
    real.remove(QLatin1String(".wrapper"));
    for (const char* xtermScript : {"lxterm", "uxterm", "koi8rxterm"}) {
        if (real == QLatin1String(xtermScript))
            real = QStringLiteral("xterm");
    }
    return real.isEmpty() ? QFileInfo(path).fileName() : real;
}

// Whether `path` leads to the very program of a terminal we know, not to a
// wrapper or script named after it.
bool IsLinkToTheTerminal(const QString& path, const QString& name)
{
    const TerminalEmulator* terminal = ByProgram(name);
    return terminal != nullptr && terminal != &KnownTerminals().front()
        && QFileInfo(QFileInfo(path).canonicalFilePath()).fileName() == name;
}

// Whether the system's terminal stays in the foreground: the real one's
// trait. Debian's gnome-terminal wrapper passes --wait itself.
bool SystemTerminalInForeground(const QString& real)
{
    const TerminalEmulator* terminal = ByProgram(real);
    return terminal != nullptr && terminal != &KnownTerminals().front() && terminal->foreground;
}

bool OfRunningDesktop(const TerminalEmulator& terminal)
{
    if (terminal.desktop == nullptr)
        return false;
    const QStringList desktops
        = StartEnvironment().value(QStringLiteral("XDG_CURRENT_DESKTOP")).split(QLatin1Char(':'));
    return desktops.contains(QLatin1String(terminal.desktop), Qt::CaseInsensitive);
}

std::vector<const TerminalEmulator*> InOrderOfPreference()
{
    const std::vector<TerminalEmulator>& known = KnownTerminals();
    std::vector<const TerminalEmulator*> order {&known.front()};
    for (const TerminalEmulator& terminal : known) {
        if (OfRunningDesktop(terminal))
            order.push_back(&terminal);
    }
    for (size_t i = 1; i < known.size(); ++i) {
        if (!OfRunningDesktop(known[i]))
            order.push_back(&known[i]);
    }
    return order;
}

} // namespace

const std::vector<TerminalEmulator>& KnownTerminals()
{
    using C = CommandConvention;
    // gnome-terminal hands its window to a server and ends at once, unless
    // told to wait for its command: with --wait a terminal that cannot show
    // its window (no session bus) is seen to end at once. konsole ignores -T
    // and takes its title as a profile setting.
    static const std::vector<TerminalEmulator> terminals {
        // Debian's policy: every x-terminal-emulator takes -T and -e.
        {"x-terminal-emulator", C::DashE, "-T", "", nullptr, false, nullptr},
        {"gnome-terminal", C::DoubleDash, "--title", "", "--wait", true, "GNOME"},
        {"kgx", C::DoubleDash, "--title", "", nullptr, false, "GNOME"},
        {"konsole", C::DashE, "-p", "tabtitle=", "--separate", true, "KDE"},
        {"xfce4-terminal", C::DashX, "-T", "", "--disable-server", true, "XFCE"},
        {"mate-terminal", C::DashX, "-t", "", nullptr, false, "MATE"},
        {"lxterminal", C::SingleString, "-t", "", nullptr, false, "LXDE"},
        {"qterminal", C::SingleString, nullptr, nullptr, nullptr, false, "LXQt"},
        {"terminator", C::DashX, "-T", "", "-u", true, nullptr},
        {"tilix", C::SingleString, "-t", "", nullptr, false, nullptr},
        {"kitty", C::Bare, "-T", "", nullptr, true, nullptr},
        {"alacritty", C::DashE, "-t", "", nullptr, true, nullptr},
        {"foot", C::Bare, "-T", "", nullptr, true, nullptr},
        {"urxvt", C::DashE, "-title", "", nullptr, true, nullptr},
        {"xterm", C::DashE, "-T", "", nullptr, true, nullptr},
    };
    return terminals;
}

std::vector<TerminalCommand> FindTerminals(const QStringList& command, const QString& title)
{
    const QStringList path
        = StartEnvironment().value(QStringLiteral("PATH")).split(QLatin1Char(':'), Qt::SkipEmptyParts);
    std::vector<TerminalCommand> found;
    QStringList seen;
    for (const TerminalEmulator* terminal : InOrderOfPreference()) {
        const QString program = QStandardPaths::findExecutable(QString::fromLatin1(terminal->program), path);
        if (program.isEmpty())
            continue;
        const bool system = terminal == &KnownTerminals().front();
        const QString name = system ? RealTerminalName(program) : QString::fromLatin1(terminal->program);
        if (seen.contains(name))
            continue;
        seen << name;
        const bool foreground = system ? SystemTerminalInForeground(name) : terminal->foreground;
        // A link straight to a terminal we know is that terminal, with its
        // own ways (konsole ignores -T); a wrapper script takes the system's.
        const TerminalEmulator* conventions = terminal;
        if (system && IsLinkToTheTerminal(program, name))
            conventions = ByProgram(name);
        found.push_back({WithConvention(*conventions, program, command, title),
            conventions == terminal ? foreground : conventions->foreground, name});
    }
    return found;
}

QString ShellQuoted(const QString& argument)
{
    QString quoted = argument;
    quoted.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

} // namespace Platform
