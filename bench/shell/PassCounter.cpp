// Preloaded into the program (LD_PRELOAD) to count its idle passes from the
// outside, so that any build, old or new, is measured the same way. The idle
// driver posts one low-priority event of a registered type for every pass;
// this counts those posts and writes the running count into the file named
// by KOX_PASS_COUNT_FILE ten times a second.
#include <QCoreApplication>
#include <QEvent>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <string>
#include <thread>

namespace {

std::atomic<long long> g_passes {0};

// Written aside and renamed over the file, so a reader never sees it half
// written.
void WriteCountsForever(std::string path)
{
    const std::string aside = path + ".new";
    for (;;) {
        if (FILE* file = std::fopen(aside.c_str(), "w")) {
            std::fprintf(file, "%lld\n", g_passes.load());
            std::fclose(file);
            std::rename(aside.c_str(), path.c_str());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

__attribute__((constructor)) void StartWriter()
{
    if (const char* path = std::getenv("KOX_PASS_COUNT_FILE"))
        std::thread(WriteCountsForever, std::string(path)).detach();
}

} // namespace

void QCoreApplication::postEvent(QObject* receiver, QEvent* event, int priority)
{
    using PostEvent = void (*)(QObject*, QEvent*, int);
    static const auto real
        = reinterpret_cast<PostEvent>(dlsym(RTLD_NEXT, "_ZN16QCoreApplication9postEventEP7QObjectP6QEventi"));
    if (priority == Qt::LowEventPriority && event->type() >= QEvent::User)
        ++g_passes;
    real(receiver, event, priority);
}
