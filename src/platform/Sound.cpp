#include "Sound.h"

#include <QApplication>

// Placeholder until the audio back end lands: it keeps the state the screens
// and their tests look at and rings the desktop's bell for beeps.
namespace Platform {
namespace {
QString g_currentSound;
int g_lastBeep = -1;
} // namespace

void PlaySoundFile(const QString& path, SoundMode mode)
{
    g_currentSound = mode == SoundMode::Loop ? path : QString();
}

void StopSound()
{
    g_currentSound.clear();
}

QString CurrentSound()
{
    return g_currentSound;
}

void MessageBeep(unsigned kind)
{
    g_lastBeep = static_cast<int>(kind);
    QApplication::beep();
}

int LastBeepKind()
{
    return g_lastBeep;
}

} // namespace Platform
