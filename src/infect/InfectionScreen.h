#pragma once

#include "InfectionEngine.h"
#include "InfectionView.h"
#include "ReadingPace.h"
#include "platform/app/Screen.h"
#include "platform/system/RegularFileReader.h"
#include "shell/ShowScreen.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

class ExitQuestion;
struct InfectStage;
struct Installation;
class QLabel;

namespace Platform {
class FrameAlarm;
class Gauge;
class MediaPlayer;
class PendingLines;
class RichEditView;
} // namespace Platform

// What the infection screen's gauges and labels show, as the engine and the
// spinners last set it: the reading sets it far more often than a display
// can show, so it reaches the controls once per frame.
struct InfectionPicture {
    bool infecting = true;
    std::optional<QString> fileName;
    std::optional<int> filePlace;
    std::optional<int> fileProgress;
    std::optional<int64_t> bytesDone;
    std::optional<int64_t> sector;
    std::optional<int> sectorPercent;
    std::optional<int> spinnerN2;
    std::optional<int> spinnerN3;
};

// The infection screen: it lists the program files of the destination
// directories and reads them through with moving gauges and music, crashes,
// cures, crashes again, infects on, asks for disk 3 and ends with OK. It
// opens every file for reading only and never writes one.
class InfectionScreen : public ShowScreen, private InfectionView {
    Q_OBJECT
public:
    // The screen opens the disk-3 prompt of its stage and infects the
    // installation's destinations.
    explicit InfectionScreen(
        const InfectStage& stage, const Installation& plan, ExitQuestion& exitQuestion, QWidget* parent = nullptr);
    ~InfectionScreen() override;

    // The ticks of the idle table.
    void KeepMusicPlaying(bool& done);
    void SpinGaugeN2(bool& done);
    void SpinGaugeN3(bool& done);
    void InfectionStep(bool& done);

    // The last act of the show: the disk-3 prompt, then "Computer Destroyed".
    void AskForDisk3() override;

    const InfectionEngine& Engine() const { return m_engine; }
    InfectionEngine& Engine() { return m_engine; }
    bool MusicOn() const { return m_musicOn; }
    Platform::MediaPlayer& MediaPlayerCopy() { return *m_mediaPlayerCopy; }

protected:
    void FormShow() override;
    void FormHide() override;

private:
    void SpinGauge(Platform::Gauge* gauge, std::optional<int>& shown);
    // The picture to the controls, at the next frame or now.
    void ShowAtNextFrame();
    void ShowPicture();

    bool IsShown() const override;
    void ShowMode(bool infecting) override;
    void ShowFileName(const QString& name) override;
    void ShowFilePlace(int percent) override;
    void ShowFileProgress(int progress) override;
    int FileProgressMaximum() const override;
    void ShowBytesDone(int64_t bytes) override;
    void ShowSector(int64_t sector, int percent) override;
    void AppendLine(const QString& line) override;
    void RemoveLastLine() override;
    void AppendToLastLine(const QString& ending) override;
    void ShowHangError() override;
    void ShowDoubleHangError() override;
    void FillSpinners() override;
    void EndWithOk() override;

    Platform::RegularFileReader m_reader;
    InfectionEngine m_engine;
    bool m_musicOn = false;
    Platform::MediaPlayer* m_mediaPlayerCopy = nullptr;
    Platform::RichEditView* m_richEditFile = nullptr;
    Platform::Gauge* m_gaugeN1 = nullptr;
    Platform::Gauge* m_gaugeN2 = nullptr;
    Platform::Gauge* m_gaugeN3 = nullptr;
    Platform::Gauge* m_gaugeSect = nullptr;
    Platform::Gauge* m_gaugeFile = nullptr;
    QLabel* m_labelSize = nullptr;
    QLabel* m_labelSectStr = nullptr;
    QLabel* m_labelSect = nullptr;
    QLabel* m_labelFileStr = nullptr;
    QLabel* m_labelFile = nullptr;
    ReadingPace m_readingPace;
    InfectionPicture m_picture;
    std::unique_ptr<Platform::PendingLines> m_pendingLines;
    std::unique_ptr<Platform::FrameAlarm> m_nextFrame;
    const InfectStage& m_stage;
    const Installation& m_plan;
};
