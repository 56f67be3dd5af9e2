#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// The program files of the destination directories, as the infection screen
// lists them: FileNames, FileSizes and TotalBytes, together with what opens
// each file, so that the file read is the very one that was listed.
struct TargetFiles {
    QStringList names; // full DOS names, upper-cased, in the order of finding
    std::vector<int64_t> sizes;
    std::vector<QByteArray> nativePaths;
    int64_t totalBytes = 0;

    int Count() const { return static_cast<int>(names.size()); }
};

// ".COM", ".EXE", ".DLL" or ".DRV" after the last dot, case ignored.
bool HasProgramExtension(const QString& name);
// A shared library by its name: it ends in ".so" or holds ".so.".
bool IsSharedLibraryName(const QString& name);

// Lists every program file that the masks match, in mask order and in the
// file system's order within a mask, each once at its first finding. Linux
// programs mostly have no extension, so besides the four old extensions a
// file with an execute permission bit or a shared library counts too. Only
// regular files (links as their targets) are ever listed; nothing is opened.
TargetFiles SurveyTargetFiles(const QStringList& masks);

// The exclusive bound of the sector numbers shown: the drive's size in
// sectors of 512 bytes, but at least 100000, also when the size is unknown.
int64_t SectorCountOf(int64_t driveTotalBytes);
