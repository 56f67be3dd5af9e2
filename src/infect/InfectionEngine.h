#pragma once

#include "InfectionView.h"
#include "TargetSurvey.h"
#include "platform/app/TickCount.h"
#include "platform/system/FileReader.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>

// Endings of a file's line once it is done with, going forward.
inline const char* const kEndingInfected = QT_TRANSLATE_NOOP("CopyForm", " - заражен успешно");
inline const char* const kEndingSkipped
    = QT_TRANSLATE_NOOP("CopyForm", "  - пропущен (уже был заражен другим вирусом)");
inline const char* const kEndingReadError = QT_TRANSLATE_NOOP("CopyForm", " - ошибка чтения/записи");

// The infection show's progress: it walks the listed files forward reading
// each through (infecting), crashes past 73 % of the bytes and walks back
// (curing) taking each file's bytes off again, crashes again below 47 % and
// goes forward once more; past 98 % it asks for disk 3 and ends the screen
// with OK. Every threshold is tested only between files. Nothing is written.
//
// The reading is sliced over the idle passes: a read step reads at most
// BlocksPerTick blocks of 1024 bytes, stops early once the time a step may
// take is spent, and the count adapts by one per step to that time. It never
// falls below 1, so that even with 60000 files or more (where no step is ever
// fast enough) the reading goes on.
class InfectionEngine {
public:
    // Uniform integer 0 .. n-1.
    using RandomSource = std::function<int64_t(int64_t n)>;

    InfectionEngine(
        InfectionView& view, Platform::FileReader& reader, const Platform::TickClock& clock, RandomSource random);

    // The start state after the survey: the first file, forward, phase 0.
    void Start(TargetFiles files, int64_t sectorCount);
    // The screen was hidden: the open file is closed and every tick stops.
    void Stop();

    // The main tick (interval 0); clears `done` while the screen is shown.
    void InfectionStep(bool& done);
    // Whether the spinner gauges turn now, and which way.
    bool SpinnersTurn() const;
    bool Forward() const { return m_forward; }

    // The engine's state, for the screen and for tests.
    int Phase() const { return m_phase; }
    bool Paused() const { return m_paused; }
    int CurrentIndex() const { return m_currentIndex; }
    int64_t OpenPosition() const { return m_openPosition; }
    int64_t BytesDone() const { return m_bytesDone; }
    int64_t TotalBytes() const { return m_files.totalBytes; }
    int64_t SectorCount() const { return m_sectorCount; }
    int64_t SectorNumber() const { return m_sectorNumber; }
    int BlocksPerTick() const { return m_blocksPerTick; }
    const TargetFiles& Files() const { return m_files; }
    void SetBlocksPerTick(int blocks) { m_blocksPerTick = blocks; }

    static constexpr int kBlockSize = 1024;
    // The longest a read step may take whatever the file count: one frame at
    // 60 Hz minus room for painting, so the screen never stutters.
    static constexpr int32_t kFrameBudgetMs = 8;
    // The time a read step may take with this many files: the old rule of
    // 60000 ms over the count plus one, within the frame budget.
    static int32_t ReadStepLimitMs(int count);

private:
    bool FileInWork() const;
    // True when the show ended in this call.
    bool CheckPhase();
    void TurnToCuring();
    void TurnToInfecting();
    void EndShow();
    void OpenStep();
    void ReadStep();
    void FinishFile();
    void UpdateFileGauge();
    void UpdateSectorDisplay();
    int64_t Size() const { return m_files.sizes[static_cast<size_t>(m_currentIndex)]; }
    int64_t Threshold(int percent) const { return m_files.totalBytes / 100 * percent; }

    InfectionView& m_view;
    Platform::FileReader& m_reader;
    const Platform::TickClock& m_clock;
    RandomSource m_random;

    TargetFiles m_files;
    bool m_paused = false;
    bool m_forward = true;
    int m_phase = 0;
    int64_t m_bytesDone = 0;
    int m_currentIndex = -1;
    int64_t m_openPosition = -1;
    int64_t m_sectorCount = 0;
    std::array<char, kBlockSize> m_readBuffer {};

    // These carry over for the whole run, like the program-wide values of the
    // old unit: the screen is shown once.
    int m_blocksPerTick = 7;
    int m_sectorFileIndex = -1;
    int64_t m_sectorNumber = 0;
};

// The nearest integer to part / whole * scale, a half going to the even
// neighbour; `emptyWhole` when the whole is 0.
int RoundedShare(int64_t part, int64_t whole, int scale, int emptyWhole);

// One turn of a spinner gauge: up with a wrap to 0, or down with a wrap to
// the maximum.
int NextSpinnerProgress(int progress, int maximum, bool forward);
