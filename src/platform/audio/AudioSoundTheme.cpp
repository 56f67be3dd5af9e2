/*
 * Finds a sound file for a beep by trying paths built from themes, names, data directories and
 * extensions until one exists. FromEnvironment reads the themes and directories once, so a later
 * change of the desktop's settings needs a new object. NamesForBeep turns a beep kind into names
 * for Find, whose empty result means that no candidate is a file.
 */
#include "AudioSoundTheme.h"

#include "Sound.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace Platform {
namespace {

const QString kFallbackTheme = QStringLiteral("freedesktop");

// GTK desktops keep the chosen sound theme in their settings file.
QString DesktopSoundTheme()
{
    QStringList files;
    for (const QString& dir : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        files << dir + QStringLiteral("/gtk-3.0/settings.ini");
    files << QStringLiteral("/etc/gtk-3.0/settings.ini");
    // The first file that names a theme wins, so a user's settings come before those in /etc; a
    // file without the key is passed over.
    for (const QString& file : files) {
        if (!QFileInfo::exists(file))
            continue;
        const QSettings settings(file, QSettings::IniFormat);
        const QString theme = settings.value(QStringLiteral("Settings/gtk-sound-theme-name")).toString();
        if (!theme.isEmpty())
            return theme;
    }
    return {};
}

} // namespace

AudioSoundTheme::AudioSoundTheme(QStringList dataDirectories, QStringList themes)
    : m_dataDirectories(std::move(dataDirectories))
    , m_themes(std::move(themes))
{
}

AudioSoundTheme AudioSoundTheme::FromEnvironment()
{
    QStringList themes;
    const QString desktopTheme = DesktopSoundTheme();
    // Without this check a desktop set to the fallback theme would have the same paths tried
    // twice.
    if (!desktopTheme.isEmpty() && desktopTheme != kFallbackTheme)
        themes << desktopTheme;
    themes << kFallbackTheme;
    return AudioSoundTheme(QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation), themes);
}

QString AudioSoundTheme::Find(const QStringList& names) const
{
    static const QStringList kExtensions {QStringLiteral("oga"), QStringLiteral("ogg"), QStringLiteral("wav")};
    // The theme is the outermost loop, so it outweighs the name: for a question, the desktop
    // theme's dialog-warning is taken before the fallback theme's dialog-question.
    for (const QString& theme : m_themes)
        for (const QString& name : names)
            for (const QString& dir : m_dataDirectories)
                for (const QString& extension : kExtensions) {
                    const QString path
                        = QDir(dir).filePath(QStringLiteral("sounds/%1/stereo/%2.%3").arg(theme, name, extension));
                    if (QFileInfo(path).isFile())
                        return path;
                }
    return {};
}

QStringList AudioSoundTheme::NamesForBeep(unsigned kind)
{
    switch (kind) {
    case kBeepError:
        return {QStringLiteral("dialog-error")};
    case kBeepQuestion:
        return {QStringLiteral("dialog-question"), QStringLiteral("dialog-warning")};
    case kBeepExclamation:
        return {QStringLiteral("dialog-warning")};
    case kBeepAsterisk:
        return {QStringLiteral("dialog-information")};
    default:
        return {QStringLiteral("bell")};
    }
}

} // namespace Platform
