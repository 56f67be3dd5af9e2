/*
 * Loads the synthesizer library by name and fills a table with its functions. The outcome, good or
 * bad, is kept with its reason, so each call to LoadFluidSynth after the first only reads it.
 */
#include "FluidSynth.h"

#include <dlfcn.h>

namespace Platform {
namespace {

constexpr const char* kLibrary = "libfluidsynth.so.3";

struct Library {
    FluidSynth functions;
    QString problem;
    bool tried = false;
};

template <typename Function> bool Resolve(void* handle, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(::dlsym(handle, name));
    return function != nullptr;
}

QString Load(Library& library)
{
    void* handle = ::dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
        return QStringLiteral("the synthesizer library cannot be loaded: %1").arg(QString::fromLocal8Bit(::dlerror()));
// Returns from Load at the first missing function, so the rest of the table stays null.
#define KOX_FLUIDSYNTH_RESOLVE(name)                                                                                   \
    if (!Resolve(handle, #name, library.functions.name))                                                               \
        return QStringLiteral("the synthesizer library %1 lacks %2").arg(QLatin1String(kLibrary), QLatin1String(#name));
    KOX_FLUIDSYNTH_FUNCTIONS(KOX_FLUIDSYNTH_RESOLVE)
#undef KOX_FLUIDSYNTH_RESOLVE
    return {};
}

} // namespace

const FluidSynth* LoadFluidSynth(QString& problem)
{
    static Library& library = *new Library; // never destroyed (AudioDevice.h)
    if (!library.tried) {
        library.tried = true;
        library.problem = Load(library);
    }
    problem = library.problem;
    // A partly filled table is never given out: one missing function leaves a reason, and the
    // answer is null.
    return library.problem.isEmpty() ? &library.functions : nullptr;
}

} // namespace Platform
