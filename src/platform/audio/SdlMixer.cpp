/*
 * Fills a table of SDL and SDL_mixer function pointers at run time, through one library handle.
 * The first load's outcome stays in a single shared record, which later calls answer from. The
 * record has no lock of its own.
 */
#include "SdlMixer.h"

#include <dlfcn.h>

namespace Platform {
namespace {

// SDL_mixer's soname brings SDL's in as its dependency, so one handle
// reaches the functions of both.
constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";

struct Library {
    void* handle = nullptr;
    SdlMixer functions;
    // Empty after a load that succeeded, so it decides whether callers get the table.
    QString problem;
    bool tried = false;
};

Library& TheLibrary()
{
    static Library& library = *new Library; // never destroyed (AudioDevice.h)
    return library;
}

template <typename Function> bool Resolve(void* handle, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(::dlsym(handle, name));
    return function != nullptr;
}

QString Load(Library& library)
{
    // RTLD_NOW makes unresolved symbols fail here instead of at some later call.
    library.handle = ::dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (library.handle == nullptr)
        return QStringLiteral("the audio library cannot be loaded: %1").arg(QString::fromLocal8Bit(::dlerror()));
// Returns from Load at the first missing function; the handle stays open until UnloadSdlMixer.
#define KOX_SDL_MIXER_RESOLVE(name)                                                                                    \
    if (!Resolve(library.handle, #name, library.functions.name))                                                       \
        return QStringLiteral("the audio library %1 lacks %2").arg(QLatin1String(kLibrary), QLatin1String(#name));
    KOX_SDL_MIXER_FUNCTIONS(KOX_SDL_MIXER_RESOLVE)
#undef KOX_SDL_MIXER_RESOLVE
    return {};
}

} // namespace

const SdlMixer* LoadSdlMixer(QString& problem)
{
    Library& library = TheLibrary();
    if (!library.tried) {
        library.tried = true;
        library.problem = Load(library);
    }
    problem = library.problem;
    return library.problem.isEmpty() ? &library.functions : nullptr;
}

void UnloadSdlMixer()
{
    Library& library = TheLibrary();
    if (library.handle != nullptr)
        ::dlclose(library.handle);
    library.handle = nullptr;
    // Table pointers given out earlier stay valid, but their entries are now null.
    library.functions = {};
    // Otherwise LoadSdlMixer would hand out the emptied table; a failed load keeps its own reason.
    if (library.problem.isEmpty())
        library.problem = QStringLiteral("the audio library was unloaded");
}

} // namespace Platform
