#include "MidiSynthesizer.h"

#include "SoundFontFiles.h"

#include <QFile>
#include <algorithm>
#include <malloc.h>

namespace Platform {
namespace {

constexpr int kChannels = 16;
constexpr int kDrumChannel = 9;
constexpr int kDrumBank = 128;
// SDL_mixer 2.6 played its pieces at this gain (its full music volume), six
// times FluidSynth's own default: the music stays as loud as it was.
constexpr double kGain = 1.2;
constexpr int kResetAllControllers = 121;

// Each channel's instruments, as the synthesizer selects them, with the
// notes of the channel: one part a channel, whatever the number of either.
SoundFontRequest RequestOf(const MidiFile& file)
{
    SoundFontRequest request;
    request.parts.resize(kChannels);
    for (const MidiInstrument& instrument : file.Instruments()) {
        const int bank = instrument.channel == kDrumChannel ? kDrumBank : instrument.bank;
        request.parts[static_cast<size_t>(instrument.channel)].instruments.emplace_back(bank, instrument.program);
    }
    for (const MidiNote& note : file.Notes())
        request.parts[static_cast<size_t>(note.channel)].notes.set(SoundFontRequest::Bit(note.key, note.velocity));
    return request;
}

} // namespace

MidiSynthesizer::MidiSynthesizer(const FluidSynth& fluid)
    : m_fluid(fluid)
{
}

MidiSynthesizer::~MidiSynthesizer()
{
    if (m_player != nullptr) {
        m_fluid.fluid_player_stop(m_player);
        m_fluid.delete_fluid_player(m_player);
    }
    if (m_synth != nullptr)
        m_fluid.delete_fluid_synth(m_synth);
    if (m_settings != nullptr)
        m_fluid.delete_fluid_settings(m_settings);
    // The soundfont's instruments and samples are thousands of small blocks,
    // which the C library keeps for the process once they are freed: the
    // show would carry a piece's ten-odd megabytes on to the next piece.
    ::malloc_trim(0);
}

std::unique_ptr<MidiSynthesizer> MidiSynthesizer::Load(const FluidSynth& fluid, const QStringList& soundFonts,
    int sampleRate, const QByteArray& midi, QString& problem, const std::stop_token& stop)
{
    std::unique_ptr<MidiSynthesizer> synthesizer(new MidiSynthesizer(fluid));
    MidiSynthesizer& self = *synthesizer;
    self.m_settings = fluid.new_fluid_settings();
    if (self.m_settings == nullptr) {
        problem = QStringLiteral("the synthesizer's settings cannot be made");
        return nullptr;
    }
    fluid.fluid_settings_setnum(self.m_settings, "synth.sample-rate", sampleRate);
    fluid.fluid_settings_setnum(self.m_settings, "synth.gain", kGain);
    fluid.fluid_settings_setint(self.m_settings, "synth.dynamic-sample-loading", 1);
    // The player follows the samples rendered, and leaves the instruments
    // selected at the piece's end, so that playing it again loads nothing:
    // a program change to the instrument a channel already has is none.
    fluid.fluid_settings_setstr(self.m_settings, "player.timing-source", "sample");
    fluid.fluid_settings_setint(self.m_settings, "player.reset-synth", 0);
    self.m_synth = fluid.new_fluid_synth(self.m_settings);
    if (self.m_synth == nullptr) {
        problem = QStringLiteral("the synthesizer cannot be made");
        return nullptr;
    }
    // Added before any font is loaded, so that it reads them all.
    if (fluid_sfloader_t* loader = SoundFontFiles::NewLoader(fluid, self.m_settings))
        fluid.fluid_synth_add_sfloader(self.m_synth, loader);
    const MidiFile file = MidiFile::Read(midi);
    if (!self.LoadSoundFonts(soundFonts, RequestOf(file), problem, stop))
        return nullptr;
    if (stop.stop_requested()) {
        problem = QStringLiteral("the program is ending");
        return nullptr;
    }
    self.LoadInstruments(file.Instruments());
    self.m_player = fluid.new_fluid_player(self.m_synth);
    if (self.m_player == nullptr
        || fluid.fluid_player_add_mem(self.m_player, midi.constData(), static_cast<size_t>(midi.size())) != FLUID_OK) {
        problem = QStringLiteral("the synthesizer does not take the piece");
        return nullptr;
    }
    return synthesizer;
}

bool MidiSynthesizer::LoadSoundFonts(
    const QStringList& soundFonts, const SoundFontRequest& request, QString& problem, const std::stop_token& stop)
{
    // Without resetting the channels: that would select the piano on all of
    // them and load it, whether the piece plays it or not.
    for (const QString& path : soundFonts) {
        const QByteArray name = FontName(path, request, stop);
        if (stop.stop_requested())
            break;
        const int id = m_fluid.fluid_synth_sfload(m_synth, name.constData(), 0);
        if (id != FLUID_FAILED)
            m_fontIds.insert(m_fontIds.begin(), id); // the last loaded is searched first
    }
    if (m_fontIds.empty()) {
        problem = QStringLiteral("the soundfont %1 cannot be loaded").arg(soundFonts.join(QStringLiteral(", ")));
        return false;
    }
    return true;
}

QByteArray MidiSynthesizer::FontName(const QString& path, const SoundFontRequest& request, const std::stop_token& stop)
{
    // A font that cannot be cut (a compressed one) is loaded whole, its
    // instruments' samples as they are selected.
    QFile font(path);
    QString problem;
    if (!font.open(QIODevice::ReadOnly))
        return QFile::encodeName(path);
    std::optional<SoundFontExcerpt> excerpt = SoundFontExcerpt::Make(font, request, problem, stop);
    if (!excerpt || excerpt->PresetCount() == 0)
        return QFile::encodeName(path);
    m_excerpts.push_back(SoundFontFiles::Register(path, std::move(*excerpt)));
    return m_excerpts.back()->Name();
}

bool MidiSynthesizer::Select(int channel, int bank, int program)
{
    // From the font that a program change would take it from.
    return std::any_of(m_fontIds.begin(), m_fontIds.end(),
        [&](int id) { return m_fluid.fluid_synth_program_select(m_synth, channel, id, bank, program) == FLUID_OK; });
}

void MidiSynthesizer::LoadInstruments(const std::vector<MidiInstrument>& instruments)
{
    bool prepared[kChannels] = {};
    for (const MidiInstrument& instrument : instruments) {
        if (instrument.channel < 0 || instrument.channel >= kChannels || prepared[instrument.channel])
            continue;
        // The drum channel plays the drum kits whatever bank it asks for,
        // as FluidSynth's program change has it.
        const int bank = instrument.channel == kDrumChannel ? kDrumBank : instrument.bank;
        prepared[instrument.channel] = Select(instrument.channel, bank, instrument.program);
        if (prepared[instrument.channel])
            ++m_preparedChannels;
    }
}

bool MidiSynthesizer::Start()
{
    m_fluid.fluid_player_stop(m_player);
    // As a fresh synthesizer would have them; the piece sets its own again.
    for (int channel = 0; channel < kChannels; ++channel)
        m_fluid.fluid_synth_cc(m_synth, channel, kResetAllControllers, 0);
    m_fluid.fluid_player_set_loop(m_player, 1);
    m_fluid.fluid_player_seek(m_player, 0);
    return m_fluid.fluid_player_play(m_player) == FLUID_OK;
}

void MidiSynthesizer::Stop() { m_fluid.fluid_player_stop(m_player); }

bool MidiSynthesizer::IsPlaying() const { return m_fluid.fluid_player_get_status(m_player) == FLUID_PLAYER_PLAYING; }

void MidiSynthesizer::Render(qint16* samples, int frames, int channels)
{
    // Rendering stops with the last dying note: an idle synthesizer still
    // runs its reverb and chorus.
    if (!IsPlaying() && m_fluid.fluid_synth_get_active_voice_count(m_synth) == 0)
        return;
    if (channels == 2) {
        m_fluid.fluid_synth_write_s16(m_synth, frames, samples, 0, 2, samples, 1, 2);
        return;
    }
    m_stereo.resize(static_cast<size_t>(frames) * 2);
    m_fluid.fluid_synth_write_s16(m_synth, frames, m_stereo.data(), 0, 2, m_stereo.data(), 1, 2);
    for (int frame = 0; frame < frames; ++frame) {
        const int left = m_stereo[static_cast<size_t>(frame) * 2];
        const int right = m_stereo[static_cast<size_t>(frame) * 2 + 1];
        qint16* out = samples + static_cast<ptrdiff_t>(frame) * channels;
        if (channels == 1) {
            out[0] = static_cast<qint16>((left + right) / 2);
        } else { // front left and right; the other speakers stay silent
            out[0] = static_cast<qint16>(left);
            out[1] = static_cast<qint16>(right);
        }
    }
}

} // namespace Platform
