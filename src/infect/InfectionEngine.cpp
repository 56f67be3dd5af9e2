#include "InfectionEngine.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr int kInfectedThreshold = 73;
constexpr int kCuredThreshold = 47;
constexpr int kEndThreshold = 98;
constexpr int kSkippedOdds = 15;    // one file in 15 was "already infected"
constexpr int kSectorJumpOdds = 20; // the sector jumps once in 20 steps
constexpr int64_t kLowestSector = 123;
constexpr int32_t kShowBudgetMs = 60000;

} // namespace

int RoundedShare(int64_t part, int64_t whole, int scale, int emptyWhole)
{
    if (whole == 0)
        return emptyWhole;
    return static_cast<int>(std::nearbyint(static_cast<double>(part) / static_cast<double>(whole) * scale));
}

int NextSpinnerProgress(int progress, int maximum, bool forward)
{
    if (forward)
        return progress >= maximum ? 0 : progress + 1;
    return progress <= 0 ? maximum : progress - 1;
}

InfectionEngine::InfectionEngine(
    InfectionView& view, Platform::FileReader& reader, const Platform::TickClock& clock, RandomSource random)
    : m_view(view)
    , m_reader(reader)
    , m_clock(clock)
    , m_random(std::move(random))
{
}

int32_t InfectionEngine::ReadStepLimitMs(int count) { return std::min(kShowBudgetMs / (count + 1), kFrameBudgetMs); }

void InfectionEngine::Start(TargetFiles files, int64_t sectorCount)
{
    m_files = std::move(files);
    m_bytesDone = 0;
    m_currentIndex = 0;
    m_openPosition = -1;
    m_forward = true;
    m_phase = 0;
    m_paused = false;
    m_sectorCount = sectorCount;
}

void InfectionEngine::Stop()
{
    if (m_openPosition != -1)
        m_reader.Close();
    m_openPosition = -1;
    m_currentIndex = -1;
}

bool InfectionEngine::FileInWork() const { return m_currentIndex >= 0 && m_currentIndex < m_files.Count(); }

bool InfectionEngine::SpinnersTurn() const { return m_view.IsShown() && !m_paused && FileInWork(); }

void InfectionEngine::InfectionStep(bool& done)
{
    if (m_paused)
        return;
    const bool shown = m_view.IsShown();
    if (shown)
        done = false;
    if (shown && m_openPosition == -1 && CheckPhase())
        return;
    if (shown && FileInWork()) {
        if (m_openPosition == -1)
            OpenStep();
        else
            ReadStep();
        m_view.ShowBytesDone(m_bytesDone);
    }
    UpdateSectorDisplay();
}

bool InfectionEngine::CheckPhase()
{
    if (m_phase == 0 && m_bytesDone > Threshold(kInfectedThreshold))
        TurnToCuring();
    if (m_phase == 1 && m_bytesDone < Threshold(kCuredThreshold))
        TurnToInfecting();
    if (m_phase == 2 && m_bytesDone > Threshold(kEndThreshold)) {
        EndShow();
        return true;
    }
    return false;
}

// The crash boxes hold the idle passes still, but the ticks must not move on
// even if something else turns the event loop meanwhile.
void InfectionEngine::TurnToCuring()
{
    m_paused = true;
    m_view.ShowHangError();
    m_paused = false;
    m_view.ShowMode(false);
    --m_currentIndex;
    m_forward = false;
    m_phase = 1;
}

void InfectionEngine::TurnToInfecting()
{
    m_paused = true;
    m_view.ShowDoubleHangError();
    m_paused = false;
    m_view.ShowMode(true);
    ++m_currentIndex;
    m_forward = true;
    m_phase = 2;
}

// Paused for good: the disk-3 prompt's loop turns the idle passes, and none
// of them may move the show on.
void InfectionEngine::EndShow()
{
    m_paused = true;
    m_view.FillSpinners();
    m_view.AskForDisk3();
    m_currentIndex = -1;
    m_view.EndWithOk();
}

void InfectionEngine::OpenStep()
{
    const int i = m_currentIndex;
    m_view.ShowFileName(m_files.names[i]);
    m_view.ShowFilePlace(static_cast<int>((static_cast<int64_t>(i) + 1) * 100 / m_files.Count()));
    if (m_forward)
        m_view.AppendLine(m_files.names[i]);
    else
        m_view.RemoveLastLine();
    UpdateFileGauge();
    if (m_reader.Open(m_files.nativePaths[static_cast<size_t>(i)])) {
        m_openPosition = 0;
        return;
    }
    if (m_forward) {
        m_bytesDone += Size();
        m_view.AppendToLastLine(QCoreApplication::translate("CopyForm", kEndingReadError));
        m_currentIndex = i + 1;
    } else {
        m_currentIndex = i - 1;
    }
}

void InfectionEngine::ReadStep()
{
    const int64_t size = Size();
    const int64_t old = m_openPosition;
    const int32_t start = m_clock.Now();
    const int32_t limit = ReadStepLimitMs(m_files.Count());
    bool failed = false;
    for (int block = 0; block < m_blocksPerTick && m_openPosition < size; ++block) {
        const int64_t count = std::min<int64_t>(kBlockSize, size - m_openPosition);
        if (!m_reader.Read(m_readBuffer.data(), count)) {
            failed = true;
            break;
        }
        m_openPosition += count;
        // A count grown on cached files would take far longer on the next
        // file that must come from the disk: the step ends when its time is
        // spent, whatever the count allows.
        if (m_clock.Now() - start >= limit)
            break;
    }
    if (failed) {
        // A file that shrank or cannot be read counts as read to its end.
        m_openPosition = size;
    } else if (m_clock.Now() - start < limit) {
        ++m_blocksPerTick;
    } else if (m_blocksPerTick > 1) {
        --m_blocksPerTick;
    }
    m_bytesDone += m_forward ? m_openPosition - old : old - m_openPosition;
    UpdateFileGauge();
    if (m_openPosition >= size)
        FinishFile();
}

void InfectionEngine::FinishFile()
{
    m_reader.Close();
    if (m_forward) {
        m_view.AppendToLastLine(
            QCoreApplication::translate("CopyForm", m_random(kSkippedOdds) == 0 ? kEndingSkipped : kEndingInfected));
        ++m_currentIndex;
    } else {
        --m_currentIndex;
    }
    m_openPosition = -1;
}

// A file of size 0 is read through at once: it shows as done.
void InfectionEngine::UpdateFileGauge()
{
    const int maximum = m_view.FileProgressMaximum();
    const int done = m_openPosition == -1 ? 0 : RoundedShare(m_openPosition, Size(), maximum, maximum);
    m_view.ShowFileProgress(m_forward ? done : maximum - done);
}

void InfectionEngine::UpdateSectorDisplay()
{
    if (!m_view.IsShown() || !FileInWork())
        return;
    const bool sameFile = m_currentIndex == m_sectorFileIndex;
    if (sameFile && m_random(kSectorJumpOdds) != 0) {
        ++m_sectorNumber;
    } else {
        m_sectorNumber = kLowestSector + m_random(m_sectorCount - kLowestSector);
        m_sectorFileIndex = m_currentIndex;
    }
    m_view.ShowSector(m_sectorNumber, RoundedShare(m_bytesDone, m_files.totalBytes, 100, 0));
}
