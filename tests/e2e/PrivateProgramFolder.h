#pragma once

#include <QString>

// A folder that one test (or one show) alone runs the program from. The
// program reads its Inst_Kox.* files beside itself and writes its command
// prompt's temporary files there: runs side by side from one folder would
// overwrite each other's. It holds the program's files and the programs
// placed in it, as hard links where the file system allows and as copies
// otherwise; a link by name would lead the program back to the shared folder.
class PrivateProgramFolder {
public:
    // At `path`, made when missing, with the Inst_Kox.* files of the folder
    // `source`.
    PrivateProgramFolder(const QString& path, const QString& source);

    QString Path() const { return m_path; }
    // What went wrong in making it; empty when nothing did.
    QString Error() const { return m_error; }
    // The path of the program `name` of the source folder in this folder,
    // placed there on the first call; empty when it could not be.
    QString Place(const QString& name);

private:
    bool Bring(const QString& name);

    QString m_path;
    QString m_source;
    QString m_error;
};
