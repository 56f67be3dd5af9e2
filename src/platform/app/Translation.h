#pragma once

#include <QString>
#include <QStringList>

namespace Platform {

// The show is Russian, its texts written in the source as they appear. Other
// languages are Qt translations of them (.qm files compiled into the program
// as the resources :/translations/inst-kox_<code>.qm); a text's context is the
// name of the form that shows it, or "CommandLine" for the usage.

// The language codes the show can be played in, its own "ru" first.
QStringList Languages();
bool IsKnownLanguage(const QString& code);

// Installs the translation of `code` for the rest of the run; needs the
// application object. "ru" (or an empty code) installs none, so that every
// text stays byte for byte the source. False, with nothing installed, when the
// program holds no translation for `code`.
bool UseLanguage(const QString& code);

// A text of a form in the language in use: `text` itself while no translation
// is installed or the translation has none for it.
QString Translated(const char* context, const QString& text);

// The same before the application object exists (the usage): the text in the
// language `code`, read from its translation file directly.
QString TranslatedBeforeStart(const QString& code, const char* context, const char* source);

} // namespace Platform
