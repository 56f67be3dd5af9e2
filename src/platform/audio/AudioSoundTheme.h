#pragma once

#include <QString>
#include <QStringList>

namespace Platform {

// The desktop's alert sounds, found by the freedesktop sound naming:
// <data dir>/sounds/<theme>/stereo/<name>.oga (or .ogg, .wav). The desktop's
// own theme is tried first, then the "freedesktop" theme that the others
// fall back on.
class AudioSoundTheme {
public:
    AudioSoundTheme(QStringList dataDirectories, QStringList themes);
    static AudioSoundTheme FromEnvironment();

    // The file of the first name the themes have, in the order given, or
    // empty when they have none of them.
    QString Find(const QStringList& names) const;

    // The sound names for a beep kind, the preferred first.
    static QStringList NamesForBeep(unsigned kind);

private:
    QStringList m_dataDirectories;
    QStringList m_themes;
};

} // namespace Platform
