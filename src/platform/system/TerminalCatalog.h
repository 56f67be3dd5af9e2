#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace Platform {

// The terminal emulators the command prompt can open in, and how each one
// takes the command it runs and the title of its window.
enum class CommandConvention {
    DashE,        // -e program arguments...
    DoubleDash,   // -- program arguments...
    DashX,        // -x program arguments...
    Bare,         // program arguments... after the options
    SingleString, // -e "one command line", which the terminal splits itself
};

struct TerminalEmulator {
    const char* program;
    CommandConvention convention;
    const char* titleOption; // nullptr: it takes no title
    const char* titlePrefix; // written before the title in the option's value ("tabtitle=")
    // An option that keeps its process out of a shared server, or alive as
    // long as its window; nullptr for none.
    const char* ownProcess;
    bool foreground;     // its process lives exactly as long as its window
    const char* desktop; // the desktop whose own terminal it is (XDG_CURRENT_DESKTOP), or nullptr
};

// Every terminal looked for, the system's x-terminal-emulator first.
const std::vector<TerminalEmulator>& KnownTerminals();

// A terminal found on the PATH, ready to start.
struct TerminalCommand {
    QStringList command; // program first
    bool foreground = false;
    QString name; // the terminal it really is (x-terminal-emulator names the one it links to)
};

// The commands that open a terminal with `command` running in it, titled
// `title` where the terminal takes a title: x-terminal-emulator when the
// system has one, then the terminal of the running desktop, then the others
// in the order of KnownTerminals(). Each real terminal comes once: the one
// that x-terminal-emulator links to is not offered again under its own name.
std::vector<TerminalCommand> FindTerminals(const QStringList& command, const QString& title);

// `argument` quoted for a POSIX shell's word splitting: '...' with every '
// written as '\''.
QString ShellQuoted(const QString& argument);

} // namespace Platform
