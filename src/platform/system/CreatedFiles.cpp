/*
 * Keeps a fixed table of paths to delete on request, at program end or from a signal handler.
 * Remember fills the next free record and then raises g_count, and RemoveAll handles only records
 * below that count. The first record that fits also installs the signal handlers.
 */
#include "CreatedFiles.h"

#include "NativeName.h"

#include <array>
#include <csignal>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {
namespace {

// Plain fixed records, so that the signal handler reads them without taking
// a lock or touching the heap.
struct Created {
    // Holds the encoded name with its terminator, so the handler can pass it straight to the
    // system calls.
    char path[4096];
    dev_t device;
    ino_t inode;
    int holder;
    bool directory;
};

std::array<Created, 8> g_created {};
volatile sig_atomic_t g_count = 0;

constexpr std::array<int, 3> kSignals {SIGTERM, SIGINT, SIGHUP};

// Async-signal-safe: lstat, unlink and rmdir only.
void RemoveAll()
{
    // Zeroing the count first makes a second run, such as the one at exit, find nothing and close
    // no holder twice.
    const int count = g_count;
    g_count = 0;
    for (int i = 0; i < count; ++i) {
        const Created& entry = g_created[size_t(i)];
        struct stat status { };
        if (!entry.directory && ::lstat(entry.path, &status) == 0 && S_ISREG(status.st_mode)
            && status.st_dev == entry.device && status.st_ino == entry.inode)
            ::unlink(entry.path);
        // Closed only after the comparison above, since the open holder keeps the inode number
        // from being reused.
        if (entry.holder >= 0)
            ::close(entry.holder);
    }
    // Backwards, so a directory remembered after its parent goes before it: with "a" then "a/b",
    // "a/b" is removed first and "a" is empty by then.
    for (int i = count - 1; i >= 0; --i) {
        if (g_created[size_t(i)].directory)
            ::rmdir(g_created[size_t(i)].path);
    }
}

void EndBySignal(int signal)
{
    RemoveAll();
    // The signal stays blocked while its handler runs, so the raised one takes effect on return,
    // with the default action restored.
    std::signal(signal, SIG_DFL);
    ::raise(signal);
}

void InstallHandlersOnce()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    for (const int signal : kSignals) {
        struct sigaction previous { };
        ::sigaction(signal, nullptr, &previous);
        if (previous.sa_handler == SIG_IGN)
            continue;
        struct sigaction action { };
        action.sa_handler = EndBySignal;
        sigemptyset(&action.sa_mask);
        // Blocks the other signals during the handler, so that they cannot interrupt RemoveAll
        // halfway.
        for (const int other : kSignals)
            sigaddset(&action.sa_mask, other);
        ::sigaction(signal, &action, nullptr);
    }
}

void Remember(const QString& path, dev_t device, ino_t inode, int holder, bool directory)
{
    const QByteArray name = EncodeNativeName(path);
    // The terminator must fit too, so 4095 bytes is the longest name. Ownership of the holder has
    // already passed here, so it is closed even when nothing is recorded.
    if (g_count >= int(g_created.size()) || size_t(name.size()) >= sizeof(Created::path)) {
        if (holder >= 0)
            ::close(holder);
        return;
    }
    InstallHandlersOnce();
    Created& entry = g_created[size_t(g_count)];
    std::memcpy(entry.path, name.constData(), size_t(name.size()) + 1);
    entry.device = device;
    entry.inode = inode;
    entry.holder = holder;
    entry.directory = directory;
    // Counted only once the record is whole: a signal in between skips it.
    g_count = g_count + 1;
}

// Whatever ends the program normally ends it without our leftovers.
struct RemoveAtExit {
    ~RemoveAtExit() { RemoveAll(); }
} g_removeAtExit;

} // namespace

void RememberCreatedFile(const QString& path, const FileIdentity& identity)
{
    if (identity.valid)
        Remember(path, dev_t(identity.device), ino_t(identity.inode), identity.holder, false);
}

void RememberCreatedDirectory(const QString& path) { Remember(path, 0, 0, -1, true); }

void RemoveCreatedFiles() { RemoveAll(); }

} // namespace Platform
