/*
 * Keeps at most one QTranslator in use and looks texts up through it. UseLanguage loads a file and
 * installs it; the function-local static behind State() owns it from then on. Translated checks
 * that static first, so before any UseLanguage call it returns its text unchanged.
 * TranslatedBeforeStart leaves this state alone and uses a translator of its own.
 */
#include "Translation.h"

#include <QCoreApplication>
#include <QFile>
#include <QTranslator>
#include <memory>

namespace Platform {
namespace {

const QString kSourceLanguage = QStringLiteral("ru");

QString TranslationFile(const QString& code) { return QStringLiteral(":/translations/inst-kox_%1.qm").arg(code); }

struct LanguageState {
    std::unique_ptr<QTranslator> translator;
};

LanguageState& State()
{
    static LanguageState state;
    return state;
}

// Back to the show's own texts: no translation installed.
void UseSourceLanguage()
{
    LanguageState& state = State();
    if (state.translator != nullptr)
        QCoreApplication::removeTranslator(state.translator.get());
    state.translator.reset();
}

} // namespace

QStringList Languages() { return {kSourceLanguage, QStringLiteral("en")}; }

bool IsKnownLanguage(const QString& code) { return Languages().contains(code); }

bool UseLanguage(const QString& code)
{
    LanguageState& state = State();
    if (code.isEmpty() || code == kSourceLanguage) {
        UseSourceLanguage();
        return true;
    }
    auto translator = std::make_unique<QTranslator>();
    // An unknown code is turned down before any file is looked for.
    if (!IsKnownLanguage(code) || !QFile::exists(TranslationFile(code)) || !translator->load(TranslationFile(code)))
        return false;
    if (state.translator != nullptr)
        QCoreApplication::removeTranslator(state.translator.get());
    if (!QCoreApplication::installTranslator(translator.get()))
        return false;
    // The application holds only a bare pointer, so the translator must live here while installed.
    state.translator = std::move(translator);
    return true;
}

QString Translated(const char* context, const QString& text)
{
    // Without a translation the text is not even converted back and forth:
    // the Russian show stays exactly as written.
    if (State().translator == nullptr || text.isEmpty())
        return text;
    // The UTF-8 source text is itself the lookup key.
    return QCoreApplication::translate(context, text.toUtf8().constData());
}

QString TranslatedBeforeStart(const QString& code, const char* context, const char* source)
{
    // Never installed, so it needs no application object.
    QTranslator translator;
    if (code != kSourceLanguage && IsKnownLanguage(code) && translator.load(TranslationFile(code))) {
        const QString text = translator.translate(context, source);
        // An empty result means no entry was found: the source text is used.
        if (!text.isEmpty())
            return text;
    }
    return QString::fromUtf8(source);
}

} // namespace Platform
