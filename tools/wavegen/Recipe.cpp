/*
 * Turns the text of a sound recipe, read line by line, into a checked Recipe or throws a
 * RecipeError. Position decides meaning: settings before the first voice line apply to the whole
 * recipe, later ones to the latest voice, and filter movements to the latest filter of that voice.
 * Malformed numbers and unknown words are reported at once, while limits and rules that span
 * several lines are tested after the last line has been read.
 */
#include "Recipe.h"

#include <functional>
#include <map>
#include <sstream>

namespace WaveGen {

RecipeError::RecipeError(int line, const std::string& message)
    : std::runtime_error("line " + std::to_string(line) + ": " + message)
{
}

namespace {

// Blank lines are dropped before any helper sees them, so words[0] exists wherever a Line is
// passed on.
struct Line {
    int number = 0;
    std::vector<std::string> words;
};

std::vector<std::string> SplitWords(const std::string& text)
{
    // Without a '#', find gives npos and substr keeps the whole text.
    std::string code = text.substr(0, text.find('#'));
    std::istringstream stream(code);
    std::vector<std::string> words;
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}

// Requires the whole word to be a number: for "12x" std::stod stops after 2 of 3 characters, and
// the length test rejects it.
double Number(const Line& line, size_t index)
{
    if (index >= line.words.size())
        throw RecipeError(line.number, "'" + line.words[0] + "' needs more numbers");
    const std::string& word = line.words[index];
    size_t used = 0;
    double value = 0;
    try {
        value = std::stod(word, &used);
    } catch (const std::exception&) {
        // Words are never empty here, so a count of 0 makes a failed conversion end in the same
        // error as a partial one.
        used = 0;
    }
    if (used != word.size())
        throw RecipeError(line.number, "'" + word + "' is not a number");
    return value;
}

// The fallback covers only a missing word; one that is present but malformed still throws.
double OptionalNumber(const Line& line, size_t index, double fallback)
{
    return index < line.words.size() ? Number(line, index) : fallback;
}

Wave WaveNamed(const Line& line, const std::string& name)
{
    static const std::map<std::string, Wave> waves = {{"sine", Wave::Sine}, {"triangle", Wave::Triangle},
        {"saw", Wave::Saw}, {"square", Wave::Square}, {"noise", Wave::Noise}, {"crackle", Wave::Crackle}};
    auto found = waves.find(name);
    if (found == waves.end())
        throw RecipeError(line.number, "unknown wave '" + name + "'");
    return found->second;
}

// The reference points into the voice's filter vector, so it holds only until another filter is
// added.
Filter& LastFilter(const Line& line, Voice& voice)
{
    if (voice.filters.empty())
        throw RecipeError(line.number, "'" + line.words[0] + "' needs a filter before it");
    return voice.filters.back();
}

void ApplyGlobal(const Line& line, Recipe& recipe)
{
    const std::string& key = line.words[0];
    if (key == "rate")
        recipe.sampleRate = static_cast<int>(Number(line, 1));
    else if (key == "seconds")
        recipe.seconds = Number(line, 1);
    else if (key == "loop") {
        recipe.loop = true;
        // Stays within Check's limit of half the length as long as the sound lasts at least 0.2 s.
        recipe.crossfade = OptionalNumber(line, 1, 0.1);
    } else if (key == "once")
        recipe.loop = false;
    else if (key == "peak")
        recipe.peakDb = Number(line, 1);
    else
        throw RecipeError(line.number, "unknown setting '" + key + "'");
}

void AddFilter(const Line& line, Voice& voice, FilterKind kind)
{
    Filter filter;
    filter.kind = kind;
    filter.cutoff = Number(line, 1);
    // So "lowpass 800" gets a q of 0.707 and "bandpass 800" one of 2.
    filter.q = OptionalNumber(line, 2, kind == FilterKind::BandPass ? 2.0 : 0.707);
    voice.filters.push_back(filter);
}

void ApplyVoice(const Line& line, Voice& voice)
{
    using Setter = std::function<void()>;
    // Built anew on each call because the lambdas refer to this call's line and voice; a static
    // map would keep dangling references. Only the setter that is picked runs, so only its numbers
    // are read.
    const std::map<std::string, Setter> setters = {
        {"level", [&] { voice.level = Number(line, 1); }},
        {"glide", [&] { voice.glideTo = Number(line, 1); }},
        {"vibrato",
            [&] {
                voice.vibratoRate = Number(line, 1);
                voice.vibratoSemitones = Number(line, 2);
            }},
        {"tremolo",
            [&] {
                voice.tremoloRate = Number(line, 1);
                voice.tremoloDepth = Number(line, 2);
            }},
        {"flutter",
            [&] {
                voice.flutterRate = Number(line, 1);
                voice.flutterDepth = Number(line, 2);
            }},
        {"attack", [&] { voice.attack = Number(line, 1); }},
        {"release", [&] { voice.release = Number(line, 1); }},
        {"seed", [&] { voice.seed = static_cast<unsigned>(Number(line, 1)); }},
        {"lowpass", [&] { AddFilter(line, voice, FilterKind::LowPass); }},
        {"highpass", [&] { AddFilter(line, voice, FilterKind::HighPass); }},
        {"bandpass", [&] { AddFilter(line, voice, FilterKind::BandPass); }},
        {"sweep", [&] { LastFilter(line, voice).sweepTo = Number(line, 1); }},
        {"wah",
            [&] {
                Filter& filter = LastFilter(line, voice);
                filter.wahRate = Number(line, 1);
                filter.wahOctaves = Number(line, 2);
            }},
    };
    auto found = setters.find(line.words[0]);
    if (found == setters.end())
        throw RecipeError(line.number, "unknown voice setting '" + line.words[0] + "'");
    found->second();
}

Voice StartVoice(const Line& line)
{
    Voice voice;
    if (line.words.size() < 3)
        throw RecipeError(line.number, "a voice needs a wave and a frequency");
    voice.wave = WaveNamed(line, line.words[1]);
    voice.frequency = Number(line, 2);
    voice.level = OptionalNumber(line, 3, 1.0);
    // Check reports errors after parsing, when the Line is gone.
    voice.line = line.number;
    return voice;
}

// Movements that run from start to end have no place in a loop, whose end
// must sound like its start.
void CheckLoopVoice(const Voice& voice)
{
    // Each of these is off at 0, so only a positive value counts as movement.
    bool moves = voice.glideTo > 0 || voice.attack > 0 || voice.release > 0;
    for (const Filter& filter : voice.filters)
        moves = moves || filter.sweepTo > 0;
    if (moves)
        throw RecipeError(voice.line, "a voice of a loop cannot glide, sweep, fade in or fade out");
}

void Check(const Recipe& recipe)
{
    if (recipe.sampleRate != 22050 && recipe.sampleRate != 44100)
        throw RecipeError(0, "the rate must be 22050 or 44100");
    if (recipe.seconds <= 0)
        throw RecipeError(0, "the length must be positive");
    if (recipe.voices.empty())
        throw RecipeError(0, "the recipe has no voice");
    if (recipe.peakDb > -0.1)
        throw RecipeError(0, "the peak must stay below 0 dBFS");
    if (recipe.loop && (recipe.crossfade <= 0 || recipe.crossfade > recipe.seconds / 2))
        throw RecipeError(0, "the crossfade of a loop must be positive and at most half its length");
    for (const Voice& voice : recipe.voices) {
        if (voice.frequency <= 0)
            throw RecipeError(voice.line, "the frequency must be positive");
        if (recipe.loop)
            CheckLoopVoice(voice);
    }
}

} // namespace

Recipe ParseRecipe(std::istream& text)
{
    Recipe recipe;
    int number = 0;
    for (std::string raw; std::getline(text, raw);) {
        // Counted before blank lines are skipped, so messages match the line numbers of the text.
        Line line {++number, SplitWords(raw)};
        if (line.words.empty())
            continue;
        // After the first voice, a line such as "rate 44100" goes to ApplyVoice and is rejected as
        // an unknown voice setting.
        if (line.words[0] == "voice")
            recipe.voices.push_back(StartVoice(line));
        else if (recipe.voices.empty())
            ApplyGlobal(line, recipe);
        else
            ApplyVoice(line, recipe.voices.back());
    }
    Check(recipe);
    return recipe;
}

} // namespace WaveGen
