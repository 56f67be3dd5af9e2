/*
 * Compiles score text in a single pass over its lines. ReadLines decides by state where a line
 * goes: into an open phrase, to the current track or to the top level. Phrase bodies are stored as
 * words and interpreted only when a track calls them, so their notes depend on the cursor at the
 * call. Music hands the words on one by one; the cursor carries tick, duration, velocity and gate
 * across lines and calls, and events land in the last track at the cursor's tick. Mistakes in the
 * score are reported by throwing ScoreError.
 */
#include "ScoreParser.h"

#include <algorithm>
#include <regex>
#include <sstream>

namespace Midic {

ScoreError::ScoreError(int line, const std::string& message)
    : std::runtime_error("line " + std::to_string(line) + ": " + message)
{
}

namespace {

constexpr std::uint8_t kNoteOff = 0x80;
constexpr std::uint8_t kNoteOn = 0x90;
constexpr std::uint8_t kController = 0xB0;
constexpr std::uint8_t kProgram = 0xC0;

// The names yield key numbers and nothing else: a drum track must still set its channel, which in
// General MIDI is 10.
const std::map<std::string, int>& DrumKeys()
{
    static const std::map<std::string, int> keys
        = {{"kick", 36}, {"rim", 37}, {"snare", 38}, {"clap", 39}, {"floor", 41}, {"hat", 42}, {"tom3", 45},
            {"pedal", 44}, {"open", 46}, {"tom2", 47}, {"crash", 49}, {"tom1", 50}, {"ride", 51}, {"china", 52},
            {"tamb", 54}, {"splash", 55}, {"cowbell", 56}, {"crash2", 57}, {"timbale", 65}, {"triangle", 81}};
    return keys;
}

// MusicWord looks here before it tries a note. The marks cannot hide one, since a note needs an
// octave: f is a dynamic, f4 a note.
const std::map<std::string, int>& Dynamics()
{
    static const std::map<std::string, int> marks
        = {{"ppp", 16}, {"pp", 33}, {"p", 49}, {"mp", 64}, {"mf", 80}, {"f", 96}, {"ff", 112}, {"fff", 127}};
    return marks;
}

// ReadLines uses this table to recognise a setting line and TrackSetting to find the number, so a
// name added here works without further code.
const std::map<std::string, int>& TrackControllers()
{
    static const std::map<std::string, int> controllers
        = {{"volume", 7}, {"pan", 10}, {"expression", 11}, {"reverb", 91}, {"chorus", 93}};
    return controllers;
}

// Throws for a letter outside a to g; the pattern in Key lets no other through.
int SemitoneOf(char letter)
{
    static const std::map<char, int> semitones
        = {{'c', 0}, {'d', 2}, {'e', 4}, {'f', 5}, {'g', 7}, {'a', 9}, {'b', 11}};
    return semitones.at(letter);
}

// A '#' that begins a word starts a comment; inside a word it is a sharp.
std::vector<std::string> SplitLine(const std::string& line)
{
    std::istringstream stream(line);
    std::vector<std::string> words;
    for (std::string word; stream >> word;) {
        if (word[0] == '#')
            break;
        words.push_back(word);
    }
    return words;
}

// stoi stops at the first character it cannot use, so the whole text must be consumed: '12x' uses
// 2 of 3 characters and is refused. Overflow and text without digits throw inside stoi and end in
// the same error; empty text needs its own test because 0 of 0 characters would pass.
int Integer(int line, const std::string& text, int low, int high)
{
    size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != text.size() || text.empty())
        throw ScoreError(line, "'" + text + "' is not a whole number");
    if (value < low || value > high)
        throw ScoreError(line, "'" + text + "' lies outside " + std::to_string(low) + ".." + std::to_string(high));
    return value;
}

std::string RestOfLine(const std::vector<std::string>& words, size_t from)
{
    std::string text;
    for (size_t i = from; i < words.size(); ++i)
        text += (i > from ? " " : "") + words[i];
    return text;
}

} // namespace

Song ScoreParser::Parse(std::istream& text)
{
    m_song = Song {};
    // Keeps the tempo map from being empty. A top-level tempo line overwrites this front entry
    // instead of adding one, so it has to stay first while lines are read.
    m_song.tempos.push_back({0, 120});
    ReadLines(text);
    // Each track starts again at tick 0 and may add tempo changes, so they arrive out of order.
    // The sort must be stable, because the loop below relies on the written order within a tick.
    std::stable_sort(m_song.tempos.begin(), m_song.tempos.end(),
        [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });
    // Of several changes at one tick the last one written counts.
    std::vector<TempoChange> tempos;
    for (const TempoChange& change : m_song.tempos) {
        if (!tempos.empty() && tempos.back().tick == change.tick)
            tempos.back() = change;
        else
            tempos.push_back(change);
    }
    m_song.tempos = tempos;
    if (m_song.tracks.empty())
        throw ScoreError(0, "the score has no track");
    return m_song;
}

void ScoreParser::ReadLines(std::istream& text)
{
    int number = 0;
    for (std::string raw; std::getline(text, raw);) {
        ++number;
        // Each word keeps its own line number, so a mistake inside a phrase is reported where the
        // phrase is written, not where it is called.
        std::vector<Word> words;
        for (const std::string& word : SplitLine(raw))
            words.push_back({word, number});
        if (words.empty())
            continue;
        // Tested before anything else, so 'end' closes whatever is open. A phrase and a track
        // cannot be open together: both are opened in TopLevel, which is not reached while either
        // is.
        if (words[0].text == "end") {
            if (m_openPhrase.empty() && !m_inTrack)
                throw ScoreError(number, "'end' without a phrase or track");
            if (m_inTrack)
                EndTrack(number);
            m_openPhrase.clear();
            m_inTrack = false;
        } else if (!m_openPhrase.empty()) {
            auto& body = m_phrases[m_openPhrase];
            body.insert(body.end(), words.begin(), words.end());
        } else if (m_inTrack) {
            // The first word alone decides. 'program 5' is a setting line, while 'program=5' goes
            // on as music and may stand among notes.
            if (TrackControllers().count(words[0].text) || words[0].text == "channel" || words[0].text == "program")
                TrackSetting(words);
            else
                Music(words, 0, 0);
        } else {
            TopLevel(words);
        }
    }
    if (!m_openPhrase.empty() || m_inTrack)
        throw ScoreError(number, "the last phrase or track has no 'end'");
}

void ScoreParser::TopLevel(const std::vector<Word>& words)
{
    const int line = words[0].line;
    std::vector<std::string> texts;
    for (const Word& word : words)
        texts.push_back(word.text);
    const std::string& key = texts[0];
    if (texts.size() < 2)
        throw ScoreError(line, "'" + key + "' needs a value");
    if (key == "title") {
        m_song.title = RestOfLine(texts, 1);
    } else if (key == "tempo") {
        m_song.tempos.front().quartersPerMinute = Integer(line, texts[1], 20, 400);
    } else if (key == "time") {
        std::smatch match;
        // Only powers of two are accepted as the beat unit, because the MIDI file stores its
        // exponent.
        static const std::regex signature(R"((\d+)/(1|2|4|8|16))");
        if (!std::regex_match(texts[1], match, signature))
            throw ScoreError(line, "a time signature looks like 3/4");
        m_song.beatsPerBar = Integer(line, match[1], 1, 32);
        m_song.beatUnit = Integer(line, match[2], 1, 16);
    } else if (key == "phrase") {
        static const std::regex name(R"(\w+)");
        if (!std::regex_match(texts[1], name))
            throw ScoreError(line, "a phrase name has letters, digits and '_' only");
        if (m_phrases.count(texts[1]))
            throw ScoreError(line, "phrase '" + texts[1] + "' is defined twice");
        m_openPhrase = texts[1];
        // Creates the entry at once, so a phrase without any words can still be called and a
        // second definition is noticed.
        m_phrases[m_openPhrase];
    } else if (key == "track") {
        Track track;
        track.name = RestOfLine(texts, 1);
        m_song.tracks.push_back(track);
        m_inTrack = true;
        m_trackHasMusic = false;
        // A new track starts at tick 0 with the default duration, velocity and gate; nothing
        // carries over from the track before.
        m_cursor = Cursor {};
    } else {
        throw ScoreError(line, "unknown word '" + key + "'");
    }
}

// Players wait for the last echoes to die away before they report the end,
// which would leave a long silent gap before a loop starts again; so every
// track silences its channel where it ends (controller 120, all sound off).
void ScoreParser::EndTrack(int line)
{
    Track& track = Current(line);
    // Rests move the cursor too, so a rest at the end counts towards the length.
    track.length = m_cursor.tick;
    track.events.push_back({m_cursor.tick, 1, {kController, 120, 0}});
}

Track& ScoreParser::Current(int line)
{
    if (m_song.tracks.empty())
        throw ScoreError(line, "music outside a track");
    return m_song.tracks.back();
}

void ScoreParser::TrackSetting(const std::vector<Word>& words)
{
    const int line = words[0].line;
    if (words.size() != 2)
        throw ScoreError(line, "'" + words[0].text + "' needs one value");
    const std::string& key = words[0].text;
    if (key == "channel") {
        // The writer puts one channel on all events of a track, so a later change would also move
        // the notes already compiled.
        if (m_trackHasMusic)
            throw ScoreError(line, "the channel must be set before the music");
        Current(line).channel = Integer(line, words[1].text, 1, 16) - 1;
    } else if (key == "program") {
        // Scores count programs from 1 to 128, MIDI from 0 to 127.
        Setting({kProgram, std::uint8_t(Integer(line, words[1].text, 1, 128) - 1)});
    } else {
        Setting({kController, std::uint8_t(TrackControllers().at(key)),
            std::uint8_t(Integer(line, words[1].text, 0, 127))});
    }
}

// MusicWord gets the index by reference, because a chord spans several words and moves it to its
// last one.
void ScoreParser::Music(const std::vector<Word>& words, int transpose, int depth)
{
    m_trackHasMusic = true;
    for (size_t index = 0; index < words.size(); ++index)
        MusicWord(words[index], words, index, transpose, depth);
}

// The order of the tests matters: a note is what remains when nothing else fits. A rest must be
// 'r' alone or begin with 'r:', so that the drums 'rim' and 'ride' get through to Key.
void ScoreParser::MusicWord(const Word& word, const std::vector<Word>& words, size_t& index, int transpose, int depth)
{
    const std::string& text = word.text;
    if (text == "|") {
        BarCheck(word);
    } else if (text[0] == '[') {
        Chord(words, index, transpose);
    } else if (text[0] == '@') {
        CallPhrase(word, transpose, depth);
    } else if (text.find('=') != std::string::npos) {
        InlineSetting(word);
    } else if (auto mark = Dynamics().find(text); mark != Dynamics().end()) {
        m_cursor.velocity = mark->second;
    } else if (text == "r" || text.rfind("r:", 0) == 0) {
        m_cursor.tick += TakeDuration(word, text.size() > 2 ? text.substr(2) : "");
    } else {
        // The accent is taken off first and so belongs at the very end: c4:8! is key 60 for 240
        // ticks, accented.
        const bool accent = text.back() == '!';
        std::string body = accent ? text.substr(0, text.size() - 1) : text;
        size_t colon = body.find(':');
        int key = Key(word, body.substr(0, colon), transpose);
        long duration = TakeDuration(word, colon == std::string::npos ? "" : body.substr(colon + 1));
        Note(key, duration, accent);
        m_cursor.tick += duration;
    }
}

// [d3 f#3 a3]:2 sounds the notes together for one duration.
void ScoreParser::Chord(const std::vector<Word>& words, size_t& index, int transpose)
{
    const Word& first = words[index];
    std::vector<int> keys;
    std::string durationText;
    // For [d3 f#3 a3]:2 the first word loses its bracket, the third closes the chord and leaves
    // '2' as the duration: keys 50, 54 and 57 for 960 ticks. A bracket standing alone leaves empty
    // text, which adds no key.
    for (bool closed = false; !closed; ++index) {
        if (index >= words.size())
            throw ScoreError(first.line, "a chord must close on its own line");
        std::string text = words[index].text;
        if (!text.empty() && text[0] == '[')
            text.erase(0, 1);
        size_t close = text.find(']');
        if (close != std::string::npos) {
            closed = true;
            std::string after = text.substr(close + 1);
            if (!after.empty() && after[0] != ':')
                throw ScoreError(first.line, "a chord's duration follows ']:'");
            durationText = after.empty() ? "" : after.substr(1);
            text.erase(close);
        }
        if (!text.empty())
            keys.push_back(Key(words[index], text, transpose));
    }
    // The loop has already stepped past the closing word and Music will step again; without this
    // the word after the chord would be skipped.
    --index;
    long duration = TakeDuration(first, durationText);
    for (int key : keys)
        Note(key, duration, false);
    // Moved once, after all the notes, so that they share a starting tick.
    m_cursor.tick += duration;
}

// @name, @name+12 (an octave up), @name-5*2 (a fourth down, twice).
void ScoreParser::CallPhrase(const Word& word, int transpose, int depth)
{
    static const std::regex call(R"(@(\w+?)([+-]\d+)?(?:\*(\d+))?)");
    std::smatch match;
    if (!std::regex_match(word.text, match, call))
        throw ScoreError(word.line, "'" + word.text + "' is not a phrase call");
    auto phrase = m_phrases.find(match[1]);
    if (phrase == m_phrases.end())
        throw ScoreError(word.line, "no phrase '" + std::string(match[1]) + "' above this line");
    // A phrase may call others, even itself; this limit ends such a recursion. Words written
    // directly in a track run at depth 0.
    if (depth > 16)
        throw ScoreError(word.line, "phrases call each other too deeply");
    int shift = match[2].matched ? std::stoi(match[2]) : 0;
    int times = match[3].matched ? Integer(word.line, match[3], 1, 999) : 1;
    // Shifts add up: @a+12 inside a phrase called with -5 plays 7 semitones higher. The cursor is
    // not restored, so velocity, gate and duration set in the phrase stay in force after it, and
    // each repeat starts where the last one ended.
    for (int i = 0; i < times; ++i)
        Music(phrase->second, transpose + shift, depth + 1);
}

// v and gate change the cursor and affect the notes that follow. A tempo goes into the map shared
// by all tracks, at this track's tick. program and cc become events of the current track.
void ScoreParser::InlineSetting(const Word& word)
{
    static const std::regex setting(R"((v|gate|tempo|program|cc(\d+))=(\d+))");
    std::smatch match;
    if (!std::regex_match(word.text, match, setting))
        throw ScoreError(word.line, "'" + word.text + "' is not a setting");
    const std::string key = match[1];
    const std::string value = match[3];
    if (key == "v")
        m_cursor.velocity = Integer(word.line, value, 1, 127);
    else if (key == "gate")
        m_cursor.gate = Integer(word.line, value, 1, 100);
    else if (key == "tempo")
        m_song.tempos.push_back({m_cursor.tick, double(Integer(word.line, value, 20, 400))});
    else if (key == "program")
        Setting({kProgram, std::uint8_t(Integer(word.line, value, 1, 128) - 1)});
    else
        Setting({kController, std::uint8_t(Integer(word.line, match[2], 0, 127)),
            std::uint8_t(Integer(word.line, value, 0, 127))});
}

void ScoreParser::Note(int key, long duration, bool accent)
{
    Track& track = Current(0);
    // An accent adds 20, capped at 127, the highest value a MIDI data byte can hold.
    const int velocity = std::min(127, m_cursor.velocity + (accent ? 20 : 0));
    // The gate is the percentage of the duration the key stays down: 480 ticks at gate 90 sound
    // for 432. At least one tick is needed: 30 ticks at gate 1 would round to 0, and the note-off
    // would then sort before its own note-on.
    const long sounding = std::max(1L, duration * m_cursor.gate / 100);
    track.events.push_back({m_cursor.tick, 2, {kNoteOn, std::uint8_t(key), std::uint8_t(velocity)}});
    track.events.push_back({m_cursor.tick + sounding, 0, {kNoteOff, std::uint8_t(key), 0}});
    ++track.notes;
}

// Order 1 lets a setting take effect before the notes that start at its tick.
void ScoreParser::Setting(std::vector<std::uint8_t> bytes)
{
    Current(0).events.push_back({m_cursor.tick, 1, std::move(bytes)});
}

void ScoreParser::BarCheck(const Word& word) const
{
    const long bar = m_song.BarTicks();
    if (m_cursor.tick % bar != 0)
        throw ScoreError(word.line,
            "bar line " + std::to_string(m_cursor.tick / bar + 1) + " comes " + std::to_string(m_cursor.tick % bar)
                + " ticks after the bar's start");
}

// 4 quarter, 8 eighth, 4. dotted quarter, 8t triplet eighth, 2+8 tied.
long ScoreParser::Duration(const Word& word, const std::string& text) const
{
    static const std::regex term(R"((1|2|4|8|16|32|64)(t?)(\.*))");
    long total = 0;
    std::istringstream parts(text);
    for (std::string part; std::getline(parts, part, '+');) {
        std::smatch match;
        if (!std::regex_match(part, match, term))
            throw ScoreError(word.line, "'" + text + "' is not a duration");
        // A whole note has 1920 ticks. The triplet is applied before the dots, and each dot adds
        // half of the previous addition: 8t is 240 * 2 / 3 = 160, 4.. is 480 + 240 + 120 = 840,
        // and 2+8 is 960 + 240 = 1200.
        long ticks = 4L * kTicksPerQuarter / std::stol(match[1]);
        if (match[2].length() > 0)
            ticks = ticks * 2 / 3;
        long extra = ticks;
        for (long dot = 0; dot < match[3].length(); ++dot) {
            extra /= 2;
            ticks += extra;
        }
        total += ticks;
    }
    if (total <= 0)
        throw ScoreError(word.line, "'" + text + "' is not a duration");
    return total;
}

// A note without a duration lasts as long as the one before it.
long ScoreParser::TakeDuration(const Word& word, const std::string& durationText)
{
    // Rests and chords set the remembered duration too: in 'c4:8 r d4' all three last an eighth.
    if (!durationText.empty())
        m_cursor.duration = Duration(word, durationText);
    return m_cursor.duration;
}

// c4 is middle C (key 60); c#4 and db4 are key 61; drum names and n36 give
// the key itself and are never transposed.
int ScoreParser::Key(const Word& word, const std::string& text, int transpose) const
{
    if (auto drum = DrumKeys().find(text); drum != DrumKeys().end())
        return drum->second;
    static const std::regex raw(R"(n(\d+))");
    // In bb3 the first b is the letter and the second the flat, giving key 58.
    static const std::regex note(R"(([a-g])(##|#|bb|b)?(-1|\d))");
    std::smatch match;
    if (std::regex_match(text, match, raw))
        return Integer(word.line, match[1], 0, 127);
    if (!std::regex_match(text, match, note))
        throw ScoreError(word.line, "'" + text + "' is not a note");
    const std::string accidental = match[2];
    int shift = 0;
    for (char sign : accidental)
        shift += sign == '#' ? 1 : -1;
    // Octave -1 begins at key 0, hence the + 1: f#3 is 4 * 12 + 5 + 1 = 54. The range is checked
    // after transposing, so g9 (127) passes as written but fails in a phrase shifted up.
    int key = (std::stoi(match[3]) + 1) * 12 + SemitoneOf(match[1].str()[0]) + shift + transpose;
    if (key < 0 || key > 127)
        throw ScoreError(word.line, "'" + text + "' lies outside the MIDI keys");
    return key;
}

} // namespace Midic
