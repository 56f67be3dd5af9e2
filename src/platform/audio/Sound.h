#pragma once

#include <QString>

namespace Platform {

// Waveform sounds by file name. Play returns at once and the sound plays in
// the background. One sound plays at a time: a new one replaces the old, and
// a looping one goes on until stopped or replaced. A missing or unplayable
// file gives silence, never a default sound and never an error: the log
// category "kox.audio" (info level) says why, naming the file and the cause.
// At debug level it says when each sound and beep starts, ends or is cut off.
enum class SoundMode { Once, Loop };
// Opens the audio output now rather than at the first sound, for a moment
// when the wait goes unnoticed. Where no output opens, the audio libraries
// leave memory again before the rest of the program is made.
void OpenAudioOutput();
void PlaySoundFile(const QString& path, SoundMode mode);
void StopSound();

// The system alert sounds, by the old kinds: 0x10 error, 0x20 question,
// 0x30 exclamation, 0x40 asterisk, anything else the default beep. A beep
// plays on a channel of its own, so it never stops a looping sound.
inline constexpr unsigned kBeepError = 0x10;
inline constexpr unsigned kBeepQuestion = 0x20;
inline constexpr unsigned kBeepExclamation = 0x30;
inline constexpr unsigned kBeepAsterisk = 0x40;
inline constexpr unsigned kBeepDefault = 0;
void MessageBeep(unsigned kind);

} // namespace Platform
