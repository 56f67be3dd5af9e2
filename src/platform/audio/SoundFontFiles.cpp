/*
 * Gives FluidSynth file callbacks that read either a registered excerpt or an ordinary file.
 * Register enters an excerpt in a process-wide table under a new name, and the Registration it
 * returns takes the entry out again when it ends. Open looks a name up once and keeps the result
 * in a Handle, which Read, Seek and Tell work on until Close deletes it. A mutex guards the table;
 * a Handle has no lock of its own.
 */
#include "SoundFontFiles.h"

#include "AudioDevice.h"

#include <QFile>
#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>

namespace Platform {
namespace {

struct Excerpt {
    QString fontPath;
    SoundFontExcerpt excerpt;
};

struct Registry {
    std::mutex lock;
    std::map<QByteArray, std::shared_ptr<const Excerpt>> excerpts;
};

Registry& Excerpts()
{
    // Never destroyed: a synthesizer freed at exit, or still loading then,
    // reads and unregisters its excerpts (AudioDevice.h).
    static Registry& registry = *new Registry;
    return registry;
}

// The caller shares ownership, so an excerpt unregistered once the lock is released lives on while
// it is held. Null means the name is to be opened as a file.
std::shared_ptr<const Excerpt> Find(const QByteArray& name)
{
    Registry& registry = Excerpts();
    const std::lock_guard<std::mutex> hold(registry.lock);
    const auto found = registry.excerpts.find(name);
    return found == registry.excerpts.end() ? nullptr : found->second;
}

// One open file of the loader's: an excerpt, read from its font, or a plain
// file.
struct Handle {
    std::shared_ptr<const Excerpt> excerpt;
    QFile file;
    qint64 position = 0;

    qint64 Size() const { return excerpt ? excerpt->excerpt.Size() : file.size(); }
};

void* Open(const char* name)
{
    auto handle = std::make_unique<Handle>();
    handle->excerpt = Find(QByteArray(name));
    // An excerpt needs its font open as well, since its sample points are read from there.
    handle->file.setFileName(handle->excerpt ? handle->excerpt->fontPath : QFile::decodeName(name));
    if (!handle->file.open(QIODevice::ReadOnly))
        return nullptr;
    return handle.release();
}

// All or nothing: at position 90 of 100 bytes, a count of 10 succeeds and moves to 100, while 11
// fails and leaves the position at 90.
int Read(void* buffer, fluid_long_long_t count, void* opened)
{
    Handle& handle = *static_cast<Handle*>(opened);
    // At the program's end a font still loading gives up at its next read.
    if (count < 0 || handle.position + count > handle.Size() || AudioDevice::Instance().IsEnding())
        return FLUID_FAILED;
    char* out = static_cast<char*>(buffer);
    const bool read = handle.excerpt ? handle.excerpt->excerpt.Read(handle.file, handle.position, out, count)
                                     : handle.file.seek(handle.position) && handle.file.read(out, count) == count;
    if (!read)
        return FLUID_FAILED;
    handle.position += count;
    return FLUID_OK;
}

int Seek(void* opened, fluid_long_long_t offset, int origin)
{
    Handle& handle = *static_cast<Handle*>(opened);
    qint64 base = 0;
    if (origin == SEEK_CUR)
        base = handle.position;
    else if (origin == SEEK_END)
        base = handle.Size();
    else if (origin != SEEK_SET)
        return FLUID_FAILED;
    // A position past the end is accepted here, and Read then fails there. With 100 bytes,
    // SEEK_END and -20 give 80; -101 is refused.
    if (base + offset < 0)
        return FLUID_FAILED;
    handle.position = base + offset;
    return FLUID_OK;
}

fluid_long_long_t Tell(void* opened) { return static_cast<Handle*>(opened)->position; }

int Close(void* opened)
{
    delete static_cast<Handle*>(opened);
    return FLUID_OK;
}

} // namespace

fluid_sfloader_t* SoundFontFiles::NewLoader(const FluidSynth& fluid, fluid_settings_t* settings)
{
    fluid_sfloader_t* loader = fluid.new_fluid_defsfloader(settings);
    if (loader != nullptr)
        fluid.fluid_sfloader_set_callbacks(loader, Open, Read, Seek, Tell, Close);
    return loader;
}

SoundFontFiles::Registration::Registration(QByteArray name)
    : m_name(std::move(name))
{
}

SoundFontFiles::Registration::~Registration()
{
    Registry& registry = Excerpts();
    const std::lock_guard<std::mutex> hold(registry.lock);
    // Drops only the table's reference; a Handle already open keeps its own.
    registry.excerpts.erase(m_name);
}

std::unique_ptr<SoundFontFiles::Registration> SoundFontFiles::Register(
    const QString& fontPath, SoundFontExcerpt excerpt)
{
    // FluidSynth keeps loaded samples by the file's name: a name used once
    // never hands one piece's samples to another.
    static std::atomic<quint64> registered {0};
    // The counter keeps names apart even for one font: "excerpt 1 of a.sf2", then "excerpt 2 of
    // a.sf2".
    QByteArray name = "excerpt " + QByteArray::number(++registered) + " of " + QFile::encodeName(fontPath);
    Registry& registry = Excerpts();
    const std::lock_guard<std::mutex> hold(registry.lock);
    // The table copies the name, so this must come before the name is moved into the Registration.
    registry.excerpts[name] = std::make_shared<const Excerpt>(Excerpt {fontPath, std::move(excerpt)});
    return std::make_unique<Registration>(std::move(name));
}

} // namespace Platform
