/*
 * Drives a FluidSynth player offline, block by block, keeping the samples and measuring level,
 * silence and the channels in use. Render builds settings, synth and player in that order, since
 * each is created from the one before. In the loop, writing a block of samples is what moves the
 * player on; right after it the block's level and the sounding voices are read. Running totals
 * become decibels and seconds once the player has stopped.
 */
#include "MidiRender.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <stdexcept>

namespace MidiRender {

namespace {

constexpr int kBlockFrames = 1024;
constexpr double kLongestPiece = 300; // seconds; a player that never stops is a fault
constexpr double kSilentBlockDb = -60;

// The unique_ptrs in Render are destroyed in reverse order of declaration, so the player goes
// before the synth it drives and the synth before its settings, also when an exception leaves the
// function.
struct FluidDeleter {
    void operator()(fluid_settings_t* settings) const { delete_fluid_settings(settings); }
    void operator()(fluid_synth_t* synth) const { delete_fluid_synth(synth); }
    void operator()(fluid_player_t* player) const { delete_fluid_player(player); }
};

double Decibels(double level) { return 20 * std::log10(std::max(level, 1e-6)); }

std::string PresetName(fluid_synth_t* synth, int channel)
{
    int fontId = 0, bank = 0, program = 0;
    if (fluid_synth_get_program(synth, channel, &fontId, &bank, &program) != FLUID_OK)
        return "?";
    fluid_sfont_t* font = fluid_synth_get_sfont_by_id(synth, fontId);
    fluid_preset_t* preset = font ? fluid_sfont_get_preset(font, bank, program) : nullptr;
    return preset ? fluid_preset_get_name(preset) : "?";
}

// The channels with a voice that sounds right now.
std::set<int> SoundingChannels(fluid_synth_t* synth)
{
    fluid_voice_t* voices[256] = {};
    fluid_synth_get_voicelist(synth, voices, 256, -1);
    std::set<int> channels;
    for (fluid_voice_t* voice : voices) {
        if (voice && fluid_voice_is_playing(voice))
            channels.insert(fluid_voice_get_channel(voice));
    }
    return channels;
}

} // namespace

Rendering Render(const std::string& midiPath, const std::string& soundFontPath)
{
    fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    std::unique_ptr<fluid_settings_t, FluidDeleter> settings(new_fluid_settings());
    Rendering result;
    // Must be set before the synth is created from these settings; the same rate turns frames into
    // seconds below.
    fluid_settings_setnum(settings.get(), "synth.sample-rate", result.sampleRate);
    // Offline: the player follows the samples written, not the wall clock.
    fluid_settings_setstr(settings.get(), "player.timing-source", "sample");
    fluid_settings_setint(settings.get(), "synth.lock-memory", 0);
    std::unique_ptr<fluid_synth_t, FluidDeleter> synth(new_fluid_synth(settings.get()));
    if (fluid_synth_sfload(synth.get(), soundFontPath.c_str(), 1) == FLUID_FAILED)
        throw std::runtime_error("cannot load the sound font " + soundFontPath);
    std::unique_ptr<fluid_player_t, FluidDeleter> player(new_fluid_player(synth.get()));
    if (fluid_player_add(player.get(), midiPath.c_str()) != FLUID_OK || fluid_player_play(player.get()) != FLUID_OK)
        throw std::runtime_error("cannot play " + midiPath);

    std::vector<std::int16_t> block(2 * kBlockFrames);
    double energy = 0;
    double peak = 0;
    long firstSound = -1, lastSound = -1, silentRun = 0, longestSilentRun = 0;
    long blocks = 0;
    while (fluid_player_get_status(player.get()) == FLUID_PLAYER_PLAYING) {
        if (blocks * kBlockFrames > kLongestPiece * result.sampleRate)
            throw std::runtime_error(midiPath + " plays on for more than five minutes");
        // Left starts at offset 0 and right at offset 1, both stepping by 2, which interleaves
        // them in one buffer.
        fluid_synth_write_s16(synth.get(), kBlockFrames, block.data(), 0, 2, block.data(), 1, 2);
        double blockEnergy = 0;
        for (std::int16_t sample : block) {
            double value = sample / 32768.0;
            blockEnergy += value * value;
            peak = std::max(peak, std::abs(value));
        }
        energy += blockEnergy;
        bool silent = Decibels(std::sqrt(blockEnergy / block.size())) < kSilentBlockDb;
        if (!silent) {
            // A silent run counts only when sound came before it and follows it, so lead-in and
            // tail are left out: sound, silent, silent, sound, silent gives 2.
            if (firstSound >= 0)
                longestSilentRun = std::max(longestSilentRun, silentRun);
            if (firstSound < 0)
                firstSound = blocks;
            lastSound = blocks;
            silentRun = 0;
        } else {
            ++silentRun;
        }
        std::set<int> sounding = SoundingChannels(synth.get());
        result.mostChannelsAtOnce = std::max(result.mostChannelsAtOnce, int(sounding.size()));
        // Named while they sound: the player resets the channels at the end.
        for (int channel : sounding) {
            // The first preset heard on a channel stays, even if a later program change picks
            // another.
            if (!result.instruments.count(channel + 1))
                result.instruments[channel + 1] = PresetName(synth.get(), channel);
        }
        result.samples.insert(result.samples.end(), block.begin(), block.end());
        ++blocks;
    }
    fluid_player_join(player.get());
    result.seconds = double(blocks * kBlockFrames) / result.sampleRate;
    result.peakDb = Decibels(peak);
    // The energy covers both channels, so it is divided by samples, not frames; the 1 avoids
    // dividing by zero when no block was written.
    result.rmsDb = Decibels(std::sqrt(energy / std::max<size_t>(result.samples.size(), 1)));
    result.longestSilence = double(longestSilentRun * kBlockFrames) / result.sampleRate;
    // The last audible block counts to its end, hence + 1; without any sound lastSound is -1 and
    // this gives 0.
    result.soundEnd = double((lastSound + 1) * kBlockFrames) / result.sampleRate;
    return result;
}

} // namespace MidiRender
