#pragma once

#include "FluidSynth.h"
#include "SoundFontExcerpt.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace Platform {

// The files that FluidSynth's soundfont loader reads through this program:
// soundfont excerpts under names of their own, and any other name as the
// file it names. The loader reads a font again whenever it loads an
// instrument's samples, on whatever thread asks for the instrument.
class SoundFontFiles {
public:
    // A loader to add to a synthesizer made with `settings`, before the
    // synthesizer loads its first soundfont; the synthesizer owns it.
    static fluid_sfloader_t* NewLoader(const FluidSynth& fluid, fluid_settings_t* settings);

    // An excerpt readable by its name until this ends, and after that by
    // the loaders that still have it open.
    class Registration {
    public:
        explicit Registration(QByteArray name);
        ~Registration();
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;
        const QByteArray& Name() const { return m_name; }

    private:
        QByteArray m_name;
    };

    // The excerpt of the soundfont at `fontPath`, under a name no other
    // excerpt ever had.
    static std::unique_ptr<Registration> Register(const QString& fontPath, SoundFontExcerpt excerpt);
};

} // namespace Platform
