/*
 * Fills a folder with files from a source folder. The constructor brings the Inst_Kox.* files and
 * Place adds others on demand, both through Bring, which records a failure in m_error. A later
 * success does not clear that error.
 */
#include "PrivateProgramFolder.h"

#include <QDir>
#include <QFile>
#include <filesystem>
#include <system_error>

PrivateProgramFolder::PrivateProgramFolder(const QString& path, const QString& source)
    : m_path(QDir(path).absolutePath())
    , m_source(QDir(source).absolutePath())
{
    if (!QDir().mkpath(m_path)) {
        m_error = QStringLiteral("cannot make the folder %1").arg(m_path);
        return;
    }
    for (const QString& name : QDir(m_source).entryList({QStringLiteral("Inst_Kox.*")}, QDir::Files)) {
        if (!Bring(name))
            return;
    }
}

QString PrivateProgramFolder::Place(const QString& name)
{
    const QString placed = m_path + QLatin1Char('/') + name;
    // A file already there is taken as it is, without comparing it to the source.
    return QFile::exists(placed) || Bring(name) ? placed : QString();
}

bool PrivateProgramFolder::Bring(const QString& name)
{
    const std::filesystem::path from(QFile::encodeName(m_source + QLatin1Char('/') + name).toStdString());
    const std::filesystem::path to(QFile::encodeName(m_path + QLatin1Char('/') + name).toStdString());
    std::error_code error;
    // Fails if the target exists, as does copy_file without options; Place checks for that first.
    std::filesystem::create_hard_link(from, to, error);
    // Another file system, or one without hard links: a copy, with the
    // file's permissions.
    if (error)
        std::filesystem::copy_file(from, to, error);
    // A successful copy_file clears the link's error, so this tests the last attempt.
    if (error)
        m_error
            = QStringLiteral("cannot place %1 in %2: %3").arg(name, m_path, QString::fromStdString(error.message()));
    return !error;
}
