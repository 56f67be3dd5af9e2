// kox-icon-export DIRECTORY SIZE...: writes the program's icon as
// DIRECTORY/SIZE.png for the desktop's icon theme, scaled by nearest pixels
// (no blur) so the pixel art stays sharp.
#include "assets/Pictures.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QList>

#include <cstdio>

// Returns 2 for bad arguments and 1 when the directory or a picture cannot be written. All sizes
// are checked before anything is written.
int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: kox-icon-export DIRECTORY SIZE...\n");
        return 2;
    }
    QList<int> sizes;
    for (int index = 2; index < argc; ++index) {
        bool number = false;
        // The whole argument must be a number: "48x" is refused, as are 0 and negative sizes.
        const int size = QByteArray(argv[index]).toInt(&number);
        if (!number || size <= 0) {
            std::fprintf(stderr, "kox-icon-export: not a size: %s\n", argv[index]);
            return 2;
        }
        sizes.append(size);
    }
    // Has to precede the application, which chooses its platform when constructed; offscreen needs
    // no display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QImage icon = Pictures::ProgramIcon().toImage();
    const QDir directory(QString::fromLocal8Bit(argv[1]));
    if (!directory.mkpath(QStringLiteral(".")))
        return 1;
    for (const int size : sizes) {
        // Each size is scaled from the original, so no losses add up.
        const QImage scaled = icon.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        // A failure stops here and leaves the sizes already written.
        if (!scaled.save(directory.filePath(QStringLiteral("%1.png").arg(size)))) {
            std::fprintf(stderr, "kox-icon-export: cannot write %s\n", qPrintable(directory.absolutePath()));
            return 1;
        }
    }
    return 0;
}
