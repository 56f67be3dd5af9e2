#pragma once

#include "Song.h"

#include <istream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

// Reads the score notation described at the top of assets/music/*.score and
// compiles it into timed MIDI events.
namespace Midic {

class ScoreError : public std::runtime_error {
public:
    ScoreError(int line, const std::string& message);
};

class ScoreParser {
public:
    Song Parse(std::istream& text);

private:
    struct Word {
        std::string text;
        int line = 0;
    };
    // What a track carries from note to note; phrases continue it.
    struct Cursor {
        long tick = 0;
        long duration = kTicksPerQuarter;
        int velocity = 80;
        int gate = 90;
    };

    void ReadLines(std::istream& text);
    void TopLevel(const std::vector<Word>& words);
    void TrackSetting(const std::vector<Word>& words);
    void Music(const std::vector<Word>& words, int transpose, int depth);
    void MusicWord(const Word& word, const std::vector<Word>& words, size_t& index, int transpose, int depth);
    void Chord(const std::vector<Word>& words, size_t& index, int transpose);
    void CallPhrase(const Word& word, int transpose, int depth);
    void InlineSetting(const Word& word);
    void Note(int key, long duration, bool accent);
    void Setting(std::vector<std::uint8_t> bytes);
    void BarCheck(const Word& word) const;
    long Duration(const Word& word, const std::string& text) const;
    long TakeDuration(const Word& word, const std::string& durationText);
    int Key(const Word& word, const std::string& text, int transpose) const;
    void EndTrack(int line);
    Track& Current(int line);

    Song m_song;
    std::map<std::string, std::vector<Word>> m_phrases;
    std::string m_openPhrase; // name of the phrase being defined, if any
    bool m_inTrack = false;
    bool m_trackHasMusic = false;
    Cursor m_cursor;
};

} // namespace Midic
