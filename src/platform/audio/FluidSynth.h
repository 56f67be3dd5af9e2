#pragma once

#include <QString>
#include <fluidsynth.h>

namespace Platform {

// The FluidSynth functions the music calls. The program drives the
// synthesizer itself, not through SDL_mixer: SDL_mixer makes a synthesizer
// with the whole soundfont in memory for every piece (148 MB for the usual
// General MIDI set), while FluidSynth can load the samples of only the
// instruments a piece plays. Like SDL_mixer, the library is loaded with the
// first piece and reached through this table; the header only lends the
// types.
#define KOX_FLUIDSYNTH_FUNCTIONS(X)                                                                                    \
    X(new_fluid_settings)                                                                                              \
    X(delete_fluid_settings)                                                                                           \
    X(fluid_settings_setint)                                                                                           \
    X(fluid_settings_setnum)                                                                                           \
    X(fluid_settings_setstr)                                                                                           \
    X(new_fluid_synth)                                                                                                 \
    X(delete_fluid_synth)                                                                                              \
    X(new_fluid_defsfloader)                                                                                           \
    X(fluid_sfloader_set_callbacks)                                                                                    \
    X(fluid_synth_add_sfloader)                                                                                        \
    X(fluid_synth_sfload)                                                                                              \
    X(fluid_synth_program_select)                                                                                      \
    X(fluid_synth_cc)                                                                                                  \
    X(fluid_synth_get_active_voice_count)                                                                              \
    X(fluid_synth_write_s16)                                                                                           \
    X(new_fluid_player)                                                                                                \
    X(delete_fluid_player)                                                                                             \
    X(fluid_player_add_mem)                                                                                            \
    X(fluid_player_set_loop)                                                                                           \
    X(fluid_player_seek)                                                                                               \
    X(fluid_player_play)                                                                                               \
    X(fluid_player_stop)                                                                                               \
    X(fluid_player_get_status)

struct FluidSynth {
#define KOX_FLUIDSYNTH_MEMBER(name) decltype(&::name) name = nullptr;
    KOX_FLUIDSYNTH_FUNCTIONS(KOX_FLUIDSYNTH_MEMBER)
#undef KOX_FLUIDSYNTH_MEMBER
};

// Loads the library at the first call and gives its functions, or null when
// it cannot be loaded (with the reason in `problem`); every later call gives
// the same answer. It stays loaded: SDL_mixer, which the audio output needs,
// links it anyway.
const FluidSynth* LoadFluidSynth(QString& problem);

} // namespace Platform
