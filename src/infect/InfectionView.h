#pragma once

#include <QString>
#include <cstdint>

// What the infection engine shows and asks of its screen. InfectionScreen is the
// real one; the engine's tests record the calls instead.
class InfectionView {
public:
    virtual ~InfectionView() = default;

    virtual bool IsShown() const = 0;

    // LabelSectStr and LabelFileStr: infecting (phases 0 and 2) or curing.
    virtual void ShowMode(bool infecting) = 0;
    virtual void ShowFileName(const QString& name) = 0;       // LabelFile
    virtual void ShowFilePlace(int percent) = 0;              // GaugeFile
    virtual void ShowFileProgress(int progress) = 0;          // GaugeN1
    virtual int FileProgressMaximum() const = 0;              // its maximum
    virtual void ShowBytesDone(int64_t bytes) = 0;            // LabelSize
    virtual void ShowSector(int64_t sector, int percent) = 0; // LabelSect, GaugeSect

    // The file list of RichEditFile: only its last line ever changes.
    virtual void AppendLine(const QString& line) = 0;
    virtual void RemoveLastLine() = 0;
    virtual void AppendToLastLine(const QString& ending) = 0;

    // The modal acts: they open windows of their own and return when closed.
    virtual void ShowHangError() = 0;
    virtual void ShowDoubleHangError() = 0;
    virtual void FillSpinners() = 0; // GaugeN2 and GaugeN3 to their maximum
    virtual void AskForDisk3() = 0;
    virtual void EndWithOk() = 0;
};
