/*
 * Lays the pictures out row by row in a grid of equal cells on one grey sheet, whose size follows
 * from the number of files, the columns and the cell width.
 */
#include "ContactSheet.h"

#include <QFileInfo>
#include <QPainter>

QImage ContactSheet(const QStringList& files, int columns, int cellWidth)
{
    constexpr int kMargin = 8;
    constexpr int kCaption = 18;
    const int cellHeight = cellWidth * 3 / 4;
    const int count = static_cast<int>(files.size());
    // Rounded up: 9 files in 4 columns give (9 + 3) / 4 = 3 rows. No files still give one row, so
    // that the sheet keeps a size.
    const int rows = count == 0 ? 1 : (count + columns - 1) / columns;
    QImage sheet(columns * (cellWidth + kMargin) + kMargin, rows * (cellHeight + kCaption + kMargin) + kMargin,
        QImage::Format_RGB32);
    sheet.fill(QColor(64, 64, 64));
    QPainter painter(&sheet);
    painter.setPen(Qt::white);
    for (int i = 0; i < count; ++i) {
        const QImage shot(files[i]);
        const int left = kMargin + (i % columns) * (cellWidth + kMargin);
        const int top = kMargin + (i / columns) * (cellHeight + kCaption + kMargin);
        // Each picture keeps its proportions, centred in its cell: a
        // display of two screens side by side is wide and low.
        if (!shot.isNull()) {
            const QImage scaled = shot.scaled(cellWidth, cellHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            painter.drawImage(
                left + (cellWidth - scaled.width()) / 2, top + (cellHeight - scaled.height()) / 2, scaled);
        }
        // Drawn for an unreadable picture too, so that an empty cell still names its file.
        painter.drawText(QRect(left, top + cellHeight, cellWidth, kCaption), Qt::AlignCenter,
            QFileInfo(files[i]).completeBaseName());
    }
    return sheet;
}
