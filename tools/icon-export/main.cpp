// kox-icon-export DIRECTORY: writes the program's icon as DIRECTORY/SIZE.png
// for the desktop's icon theme, enlarged by whole pixels so the pixel art
// stays sharp.
#include "assets/Pictures.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: kox-icon-export DIRECTORY\n");
        return 2;
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QImage icon = Pictures::ProgramIcon().toImage();
    const QDir directory(QString::fromLocal8Bit(argv[1]));
    if (!directory.mkpath(QStringLiteral(".")))
        return 1;
    for (const int size : {16, 32, 48, 64}) {
        const QImage scaled = icon.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        if (!scaled.save(directory.filePath(QStringLiteral("%1.png").arg(size)))) {
            std::fprintf(stderr, "kox-icon-export: cannot write %s\n", qPrintable(directory.absolutePath()));
            return 1;
        }
    }
    return 0;
}
