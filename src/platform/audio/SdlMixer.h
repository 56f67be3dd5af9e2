#pragma once

#include <QString>
#include <SDL.h>
#include <SDL_mixer.h>

namespace Platform {

// The SDL and SDL_mixer functions the audio code calls. Linked, the libraries
// would bring the FluidSynth synthesizer and some sixty libraries more into
// the process before main, about 20 ms of a start that should show the
// backdrop at once; so they are loaded on the first sound instead and reached
// through this table. The headers only lend the types.
#define KOX_SDL_MIXER_FUNCTIONS(X)                                                                                     \
    X(SDL_SetHint)                                                                                                     \
    X(SDL_GetError)                                                                                                    \
    X(SDL_InitSubSystem)                                                                                               \
    X(SDL_QuitSubSystem)                                                                                               \
    X(SDL_Quit)                                                                                                        \
    X(SDL_RWFromConstMem)                                                                                              \
    X(Mix_Quit)                                                                                                        \
    X(Mix_OpenAudio)                                                                                                   \
    X(Mix_CloseAudio)                                                                                                  \
    X(Mix_AllocateChannels)                                                                                            \
    X(Mix_LoadWAV_RW)                                                                                                  \
    X(Mix_FreeChunk)                                                                                                   \
    X(Mix_PlayChannelTimed)                                                                                            \
    X(Mix_HaltChannel)                                                                                                 \
    X(Mix_Playing)                                                                                                     \
    X(Mix_ChannelFinished)                                                                                             \
    X(Mix_QuerySpec)                                                                                                   \
    X(Mix_HookMusic)

struct SdlMixer {
#define KOX_SDL_MIXER_MEMBER(name) decltype(&::name) name = nullptr;
    KOX_SDL_MIXER_FUNCTIONS(KOX_SDL_MIXER_MEMBER)
#undef KOX_SDL_MIXER_MEMBER

    // SDL_mixer's error text is SDL's.
    QString Error() const { return QString::fromUtf8(SDL_GetError()); }
};

// Loads the libraries at the first call and gives their functions, or null
// when they cannot be loaded (with the reason in `problem`); every later call
// gives the same answer.
const SdlMixer* LoadSdlMixer(QString& problem);
// Unloads the libraries again, with SDL shut down and nothing of theirs in
// use: a program without an audio output has no use for them. They are not
// loaded again.
void UnloadSdlMixer();

} // namespace Platform
