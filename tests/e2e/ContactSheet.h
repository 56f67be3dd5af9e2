#pragma once

#include <QImage>
#include <QStringList>

// One picture of many screenshots: each scaled down into a grid cell, in its
// own proportions, with its file name below it, so the whole show can be seen at a glance.
QImage ContactSheet(const QStringList& files, int columns = 4, int cellWidth = 320);
