/*
 * Stores what a caller asks the screen to show in public fields that a test reads afterwards. The
 * plain setters keep just the latest value, while sectors, lines and events keep a history in call
 * order. The dialog calls return at once, so a test never waits for a user.
 */
#pragma once

#include "infect/InfectionView.h"

#include <QStringList>
#include <vector>

// The infection screen as the engine's tests see it: every effect recorded,
// the modal acts as events with the infected-bytes figure of their moment.
class RecordingView final : public InfectionView {
public:
    bool shown = true;
    bool infectingMode = true;
    QString fileName;
    int filePlace = 0;
    int fileProgress = 0;
    int64_t bytesShown = 0;
    std::vector<int64_t> sectors;
    // -1 is no percentage, so it stays as the sign that ShowSector has not run yet.
    int sectorPercent = -1;
    QStringList lines;
    QStringList events;
    bool spinnersFull = false;

    bool IsShown() const override { return shown; }
    void ShowMode(bool infecting) override { infectingMode = infecting; }
    void ShowFileName(const QString& name) override { fileName = name; }
    void ShowFilePlace(int percent) override { filePlace = percent; }
    void ShowFileProgress(int progress) override { fileProgress = progress; }
    int FileProgressMaximum() const override { return 100; }
    void ShowBytesDone(int64_t bytes) override { bytesShown = bytes; }
    void ShowSector(int64_t sector, int percent) override
    {
        sectors.push_back(sector);
        sectorPercent = percent;
    }
    void AppendLine(const QString& line) override { lines.append(line); }
    // Needs a line to be there, as does AppendToLastLine: neither removeLast() nor last() may be
    // called on an empty list.
    void RemoveLastLine() override { lines.removeLast(); }
    void AppendToLastLine(const QString& ending) override { lines.last() += ending; }
    // The figure is the one ShowBytesDone set last: after ShowBytesDone(4096) this records
    // hang@4096, before any such call hang@0.
    void ShowHangError() override { events.append(QStringLiteral("hang@%1").arg(bytesShown)); }
    void ShowDoubleHangError() override { events.append(QStringLiteral("double@%1").arg(bytesShown)); }
    void FillSpinners() override { spinnersFull = true; }
    void AskForDisk3() override { events.append(QStringLiteral("disk3@%1").arg(bytesShown)); }
    void EndWithOk() override { events.append(QStringLiteral("ok")); }
};
