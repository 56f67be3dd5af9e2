/*
 * Drives the infection engine step by step without a window: a recording view takes the place of
 * the screen, a fake clock that of time and a given function that of chance. An engine gets its
 * files through Start and then moves by repeated calls of InfectionStep, which open a file or read
 * some blocks of it. The show runs forward to a hang, backward while curing, then forward to the
 * end. The fixture's tests use real files, some changed after the survey; the block and sector
 * tests use invented files and a reader that just advances the clock. The last two tests check the
 * gauge arithmetic.
 */
#include "infect/InfectionEngine.h"
#include "DosTree.h"
#include "FakeTickClock.h"
#include "RecordingView.h"
#include "platform/system/RegularFileReader.h"

#include <QFile>
#include <gtest/gtest.h>
#include <random>
#include <set>

namespace {

// What happens to a surveyed file before the engine gets to it.
struct Change {
    // None is the default, so empty braces in a list of changes leave that file alone and the next
    // entry still lands on its index.
    enum Kind { None, Removed, ReplacedByFifo, Resized } kind = None;
    // Read for Resized alone.
    int64_t newSize = 0;
};

enum class Draws { Last, Zero }; // every random draw n-1, or every draw 0

// Draws lie between 0 and n-1. For n = 15, Last gives 14 and Zero gives 0, and 0 is the one in
// fifteen that makes the engine skip a file.
InfectionEngine::RandomSource Scripted(Draws draws)
{
    if (draws == Draws::Zero)
        return [](int64_t) { return int64_t {0}; };
    // The floor of 0 keeps n = 0 from yielding -1.
    return [](int64_t n) { return std::max<int64_t>(n - 1, 0); };
}

// Upper bound for the runs that stand still, which would otherwise loop for ever; a show that
// finishes must reach its ok within it.
constexpr int kEnoughCalls = 5000;

// Makes real files to survey and holds the view, clock and reader that a test hands to its engine.
// As members of the fixture they outlive the engine, which is local to the test.
class InfectionEngineTest : public DosTree {
protected:
    // Files F0.EXE, F1.EXE, ... each surveyed by a mask of its own, so that
    // the list keeps the order of the sizes.
    TargetFiles SurveyFiles(const std::vector<int64_t>& sizes)
    {
        // A new directory per survey, so that files left from an earlier case, perhaps resized or
        // replaced, are not met again.
        ++m_tree;
        QStringList masks;
        for (size_t i = 0; i < sizes.size(); ++i) {
            MakeFile(Name(i), sizes[i]);
            // DOS masks need backslashes: T1/F0.EXE becomes C:\T1\F0.EXE. Without a wildcard, each
            // mask finds its one file.
            masks.append(QStringLiteral("C:\\") + QString(Name(i)).replace(QLatin1Char('/'), QLatin1Char('\\')));
        }
        return SurveyTargetFiles(masks);
    }

    // Belongs between the survey and the first step, so that the engine works with a surveyed size
    // that the disk no longer bears out.
    void Apply(size_t i, const Change& change) const
    {
        const QString path = Native(Name(i));
        switch (change.kind) {
        case Change::None:
            break;
        case Change::Removed:
            ASSERT_TRUE(QFile::remove(path));
            break;
        case Change::ReplacedByFifo:
            // The name has to be free before a FIFO can be made under it.
            ASSERT_TRUE(QFile::remove(path));
            ASSERT_TRUE(MakeFifo(Name(i)));
            break;
        case Change::Resized:
            ASSERT_TRUE(QFile::resize(path, change.newSize));
            break;
        }
    }

    // Runs the main tick as the idle passes would, until the show ends or
    // enough calls have passed for it to stand still.
    void Run(InfectionEngine& engine)
    {
        for (int call = 0; call < kEnoughCalls && !view.events.contains(QStringLiteral("ok")); ++call) {
            // Preset to the opposite of what a shown screen must give, so the check below proves
            // that the step itself cleared it to ask for another pass.
            bool done = true;
            engine.InfectionStep(done);
            EXPECT_EQ(done, !view.shown);
        }
    }

    // A tree of its own for every survey of a test.
    QString Name(size_t i) const { return QStringLiteral("T%1/F%2.EXE").arg(m_tree).arg(i); }

    // Raised before its first use, so the first survey works in T1.
    int m_tree = 0;

    RecordingView view;
    FakeTickClock clock;
    Platform::RegularFileReader reader;
};

TEST_F(InfectionEngineTest, PhasesOnSmallTrees)
{
    struct Case {
        const char* title;
        std::vector<int64_t> sizes = {};
        std::vector<Change> changes = {}; // by index, after the survey
        Draws draws = Draws::Last;
        // The number after @ is the count of bytes done at that moment; ok marks the end of the
        // show.
        QStringList events = {};
        int64_t bytesDone = 0;
        // 0 until the hang, 1 while curing, 2 after the double hang.
        int phase = 0;
        // -1 once curing has run past the first file, and also after the show has ended. Going
        // forward past the last file leaves the number of files, as with the two empty ones.
        int currentIndex = 0;
        // Left empty in the cases that end in phase 1, since curing takes the lines out of the
        // list again.
        QStringList endings = {}; // of the lines left in the list, in order
    };
    const QString infected = kEndingInfected, skipped = kEndingSkipped, failed = kEndingReadError;
    // Curing ends below 47 % of the total. In the FIFO case that is 470 of 1000: curing takes off
    // 400 and leaves 600, the FIFO takes off nothing, and 500 more leave 100, where the double
    // hang comes. The second run adds 500, 100 and 400 and ends at 1100, above the total, because
    // the FIFO counts in full forward and not at all backward.
    const Case cases[] = {
        {.title = "300 and 700 bytes: hang after both, cure the second, double hang, infect it again",
            .sizes = {300, 700},
            .draws = Draws::Last,
            .events = {"hang@1000", "double@300", "disk3@1000", "ok"},
            .bytesDone = 1000,
            .phase = 2,
            .currentIndex = -1,
            .endings = {infected, infected}},
        {.title = "curing stops below 47 %: 550 bytes are still above it, 450 below",
            .sizes = {450, 100, 450},
            .draws = Draws::Last,
            .events = {"hang@1000", "double@450", "disk3@1000", "ok"},
            .bytesDone = 1000,
            .phase = 2,
            .currentIndex = -1,
            .endings = {infected, infected, infected}},
        {.title = "the one in fifteen is skipped as already infected",
            .sizes = {300, 700},
            .draws = Draws::Zero,
            .events = {"hang@1000", "double@300", "disk3@1000", "ok"},
            .bytesDone = 1000,
            .phase = 2,
            .currentIndex = -1,
            .endings = {skipped, skipped}},
        {.title = "below 100 bytes every threshold is 0: curing runs to the start and stands still",
            .sizes = {10, 20, 30},
            .draws = Draws::Last,
            .events = {"hang@10"},
            .bytesDone = 0,
            .phase = 1,
            .currentIndex = -1},
        {.title = "a file that vanished counts in full forward and nothing backward: curing stands still",
            .sizes = {1000, 100},
            .changes = {{Change::Removed}},
            .draws = Draws::Last,
            .events = {"hang@1000"},
            .bytesDone = 1000,
            .phase = 1,
            .currentIndex = -1},
        {.title = "a file replaced by a FIFO cannot be opened, forward nor backward",
            .sizes = {500, 100, 400},
            .changes = {{}, {Change::ReplacedByFifo}},
            .draws = Draws::Last,
            .events = {"hang@1000", "double@100", "disk3@1100", "ok"},
            .bytesDone = 1100,
            .phase = 2,
            .currentIndex = -1,
            .endings = {infected, failed, infected}},
        {.title = "a file that shrank counts as read to its surveyed size",
            .sizes = {2000},
            .changes = {{Change::Resized, 500}},
            .draws = Draws::Last,
            .events = {"hang@2000", "double@0", "disk3@2000", "ok"},
            .bytesDone = 2000,
            .phase = 2,
            .currentIndex = -1,
            .endings = {infected}},
        {.title = "a file that grew is read only to its surveyed size",
            .sizes = {500},
            .changes = {{Change::Resized, 5000}},
            .draws = Draws::Last,
            .events = {"hang@500", "double@0", "disk3@500", "ok"},
            .bytesDone = 500,
            .phase = 2,
            .currentIndex = -1,
            .endings = {infected}},
        {.title = "an empty list moves nothing", .draws = Draws::Last, .bytesDone = 0, .phase = 0, .currentIndex = 0},
        {.title = "files of size 0 only: nothing to infect, nothing to hang",
            .sizes = {0, 0},
            .draws = Draws::Last,
            .bytesDone = 0,
            .phase = 0,
            .currentIndex = 2,
            .endings = {infected, infected}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // The cases share the view, so the events and lines of one must be gone before the next
        // engine starts.
        view = RecordingView();
        TargetFiles files = SurveyFiles(c.sizes);
        for (size_t i = 0; i < c.changes.size(); ++i)
            Apply(i, c.changes[i]);
        InfectionEngine engine(view, reader, clock, Scripted(c.draws));
        // Copied before the move below hands the list to the engine.
        const QStringList names = files.names;
        engine.Start(std::move(files), 100000);
        Run(engine);

        EXPECT_EQ(view.events, c.events);
        EXPECT_EQ(engine.BytesDone(), c.bytesDone);
        EXPECT_EQ(engine.Phase(), c.phase);
        EXPECT_EQ(engine.CurrentIndex(), c.currentIndex);
        // No file may be left open, whether the show ended or stands still.
        EXPECT_EQ(engine.OpenPosition(), -1);
        QStringList expectedLines;
        for (qsizetype i = 0; i < c.endings.size(); ++i)
            expectedLines.append(names[i] + c.endings[i]);
        EXPECT_EQ(view.lines, expectedLines);
        // Full spinners and the pause belong to the finished show; a run that stands still in
        // phase 0 or 1 has neither.
        EXPECT_EQ(view.spinnersFull, c.events.contains(QStringLiteral("ok")));
        EXPECT_EQ(engine.Paused(), c.events.contains(QStringLiteral("ok")));
    }
}

TEST_F(InfectionEngineTest, ModeLabelsFollowThePhase)
{
    InfectionEngine engine(view, reader, clock, Scripted(Draws::Last));
    engine.Start(SurveyFiles({300, 700}), 100000);
    bool done = true;
    while (view.events.isEmpty())
        engine.InfectionStep(done);
    // One step after the hang the mode must have turned to curing. After the double hang no extra
    // step is made, so there the mode must turn within the very step that reports it.
    engine.InfectionStep(done);
    EXPECT_FALSE(view.infectingMode);
    EXPECT_FALSE(engine.Forward());
    while (view.events.size() < 2)
        engine.InfectionStep(done);
    EXPECT_TRUE(view.infectingMode);
    EXPECT_TRUE(engine.Forward());
}

TEST_F(InfectionEngineTest, AHiddenScreenMovesNothing)
{
    InfectionEngine engine(view, reader, clock, Scripted(Draws::Last));
    engine.Start(SurveyFiles({300, 700}), 100000);
    // Hidden after Start, so there is work waiting which the step has to leave untouched.
    view.shown = false;
    bool done = true;
    engine.InfectionStep(done);
    EXPECT_TRUE(done);
    EXPECT_TRUE(view.lines.isEmpty());
    EXPECT_TRUE(view.sectors.empty());
    EXPECT_FALSE(engine.SpinnersTurn());
}

// A whole of 0 is shown in two ways: the file's own progress goes to 100, as nothing is left to
// read, while the share of an empty total stays at 0.
TEST_F(InfectionEngineTest, ASizeZeroFileShowsFullAndNoTotalShowsZero)
{
    InfectionEngine engine(view, reader, clock, Scripted(Draws::Last));
    engine.Start(SurveyFiles({0}), 100000);
    bool done = true;
    engine.InfectionStep(done); // open step
    EXPECT_EQ(view.fileProgress, 0);
    engine.InfectionStep(done); // read step: at its end at once
    EXPECT_EQ(view.fileProgress, 100);
    EXPECT_EQ(view.sectorPercent, 0);
    EXPECT_EQ(engine.CurrentIndex(), 1);
}

TEST_F(InfectionEngineTest, StopClosesAndStandsStill)
{
    InfectionEngine engine(view, reader, clock, Scripted(Draws::Last));
    engine.Start(SurveyFiles({300000}), 100000);
    bool done = true;
    engine.InfectionStep(done);
    engine.InfectionStep(done);
    // Makes sure that Stop has something to close. The file is large so that it is still open,
    // with its position inside, after one read step.
    ASSERT_GT(engine.OpenPosition(), 0);
    engine.Stop();
    EXPECT_EQ(engine.OpenPosition(), -1);
    EXPECT_EQ(engine.CurrentIndex(), -1);
    // Taken after Stop, so that the comparison shows the effect of the following step alone.
    const int64_t bytes = engine.BytesDone();
    engine.InfectionStep(done);
    EXPECT_EQ(engine.BytesDone(), bytes);
    EXPECT_FALSE(engine.SpinnersTurn());
}

// A reader that never fails and whose every read takes the given time.
class TimedReader final : public Platform::FileReader {
public:
    TimedReader(FakeTickClock& clock, int32_t msPerRead)
        : m_clock(clock)
        , m_msPerRead(msPerRead)
    {
    }
    // Accepts paths that do not exist, which lets ManyFiles name 60000 files without making them.
    bool Open(const QByteArray&) override { return true; }
    // The buffer stays untouched; the one effect is that time passes. Engine and reader must share
    // the clock, or the reads would seem to cost nothing.
    bool Read(char*, int64_t) override
    {
        m_clock.Advance(m_msPerRead);
        return true;
    }
    void Close() override { }

private:
    FakeTickClock& m_clock;
    int32_t m_msPerRead;
};

// Builds by hand what a survey would return. Names, sizes and native paths run in step, one entry
// per file, and totalBytes is the sum: 2 files of 3072 bytes give 6144.
TargetFiles ManyFiles(int count, int64_t size)
{
    TargetFiles files;
    for (int i = 0; i < count; ++i) {
        files.names.append(QStringLiteral("C:\\F%1.EXE").arg(i));
        files.sizes.push_back(size);
        files.nativePaths.push_back(QByteArray("/nowhere"));
        files.totalBytes += size;
    }
    return files;
}

// A step reads blocks of 1024 bytes until it has done its count or its time is up. The count then
// grows by one if the time sufficed and drops by one if not, but not below 1.
TEST(InfectionEngineBlocks, OneReadStepAdaptsTheBlockCountByOne)
{
    struct Case {
        int fileCount;
        int32_t msPerRead;
        int blocksBefore;
        int blocksAfter;
        int64_t bytesRead;
    };
    // The time for a step is 60000 / (files + 1) ms, cut down to a frame. In the third case the
    // reads end at 2, 4, 6 and 8 ms, which uses up the time after 4 of 7 blocks: 4096 bytes are
    // read and 7 falls to 6.
    const Case cases[] = {
        {1, 0, 7, 8, 7 * 1024}, {1, 1, 7, 8, 7 * 1024}, // 7 ms is within the step's time
        {1, 2, 7, 6, 4 * 1024},                         // 14 ms would not be: the step ends at 8 ms
        {1000, 0, 7, 8, 7 * 1024},                      // 60000 / 1001 = 59 ms, but no step may pass a frame
        {60000, 0, 7, 6, 1024},                         // no step is fast enough for 0 ms: one block each
        {60000, 0, 1, 1, 1024},                         // but the reading goes on
        {10, 0, 0, 1, 0},                               // 0 blocks read nothing, in no time
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fileCount << " files, " << c.msPerRead << " ms, " << c.blocksBefore);
        RecordingView view;
        FakeTickClock clock;
        TimedReader reader(clock, c.msPerRead);
        InfectionEngine engine(view, reader, clock, Scripted(Draws::Last));
        // 1 MB per file is far more than the 7 blocks read, so the file does not end within the
        // step and its position equals the bytes done.
        engine.Start(ManyFiles(c.fileCount, 1 << 20), 100000);
        engine.SetBlocksPerTick(c.blocksBefore);
        bool done = true;
        engine.InfectionStep(done); // open step
        engine.InfectionStep(done); // read step
        EXPECT_EQ(engine.BlocksPerTick(), c.blocksAfter);
        EXPECT_EQ(engine.OpenPosition(), c.bytesRead);
        EXPECT_EQ(engine.BytesDone(), c.bytesRead);
    }
}

TEST(InfectionEngineBlocks, SixtyThousandFilesKeepReading)
{
    RecordingView view;
    FakeTickClock clock;
    TimedReader reader(clock, 0);
    InfectionEngine engine(view, reader, clock, Scripted(Draws::Last));
    // 60000 / 60001 leaves 0 ms for a step, which still reads one block. A file of 4096 bytes thus
    // takes an open step and four reads, and 100 calls get to about file 20. A count that fell to
    // 0 would keep the index from moving.
    engine.Start(ManyFiles(60000, 4096), 100000);
    bool done = true;
    for (int call = 0; call < 100; ++call)
        engine.InfectionStep(done);
    EXPECT_EQ(engine.BlocksPerTick(), 1);
    EXPECT_GT(engine.CurrentIndex(), 10);
}

TEST(InfectionEngineSectors, CountUpWithinAFileAndJumpAtTheNext)
{
    RecordingView view;
    FakeTickClock clock;
    TimedReader reader(clock, 100); // every step too slow: one block each
    // Every draw n-1: no jump within a file, a new file at the top sector.
    InfectionEngine engine(view, reader, clock, Scripted(Draws::Last));
    // The lowest sector is 123, so with 1000 sectors a jump has 877 to choose from, and the top
    // draw gives 123 + 876 = 999. Counting on may pass the bound: 1000 and 1001 follow.
    engine.Start(ManyFiles(2, 3 * 1024), 1000);
    engine.SetBlocksPerTick(1);
    bool done = true;
    for (int call = 0; call < 6; ++call)
        engine.InfectionStep(done);
    // File 0: open and three reads, the last of which moves on to file 1,
    // which starts anew.
    EXPECT_EQ(view.sectors, (std::vector<int64_t> {999, 1000, 1001, 999, 1000, 1001}));
}

// With a draw of 0 the sector jumps each time instead of counting on, and each jump lands on 123 +
// 0.
TEST(InfectionEngineSectors, EveryDrawZeroJumpsToTheLowestSector)
{
    RecordingView view;
    FakeTickClock clock;
    TimedReader reader(clock, 100);
    InfectionEngine engine(view, reader, clock, Scripted(Draws::Zero));
    engine.Start(ManyFiles(1, 3 * 1024), 1000);
    engine.SetBlocksPerTick(1);
    bool done = true;
    for (int call = 0; call < 4; ++call)
        engine.InfectionStep(done);
    EXPECT_EQ(view.sectors, (std::vector<int64_t> {123, 123, 123}));
}

TEST(InfectionEngineSectors, SeededDrawsStayInRangeAndCountOnWithoutWrap)
{
    // A fixed seed, so that a failure comes up again in the next run.
    std::mt19937_64 generator(20261215);
    RecordingView view;
    FakeTickClock clock;
    TimedReader reader(clock, 100);
    // Leaves just 123 to 129 for a jump, few enough for 800 steps to hit all seven.
    const int64_t sectorCount = 130;
    InfectionEngine engine(view, reader, clock,
        [&generator](int64_t n) { return std::uniform_int_distribution<int64_t>(0, n - 1)(generator); });
    engine.Start(ManyFiles(20, 40 * 1024), sectorCount);
    engine.SetBlocksPerTick(1);
    bool done = true;
    for (int call = 0; call < 800; ++call)
        engine.InfectionStep(done);
    std::set<int64_t> drawn;
    bool passedTheBound = false;
    for (size_t i = 0; i < view.sectors.size(); ++i) {
        const int64_t sector = view.sectors[i];
        EXPECT_GE(sector, 123);
        // A jump may by chance land on the previous sector plus one; it then passes for counting
        // and is not entered in drawn.
        const bool countedOn = i > 0 && sector == view.sectors[i - 1] + 1;
        if (!countedOn) {
            // The upper bound holds for jumps alone. A sector reached by counting may lie at 130
            // or above, and the last check wants that to happen.
            EXPECT_LT(sector, sectorCount);
            drawn.insert(sector);
        }
        passedTheBound = passedTheBound || sector >= sectorCount;
    }
    EXPECT_EQ(drawn.size(), 7u); // every one of 123..129 comes up
    EXPECT_TRUE(passedTheBound);
}

// Both 0 and the maximum are positions, so a maximum of 17 makes a round of 18: forward goes 16,
// 17, 0, and backward goes from 0 to the maximum.
TEST(Spinner, TurnsAndWraps)
{
    struct Case {
        int progress, maximum;
        bool forward;
        int next;
    };
    const Case cases[] = {
        {0, 17, true, 1},
        {16, 17, true, 17},
        {17, 17, true, 0},
        {5, 100, false, 4},
        {0, 100, false, 100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NextSpinnerProgress(c.progress, c.maximum, c.forward), c.next);
}

// The share is part * scale / whole: 3 * 100 / 200 = 1.5 goes to 2, and 2.5 goes to 2 as well,
// where rounding halves up would give 3. A whole of 0 returns emptyWhole in place of a division.
// In the last case 3000000000 * 100 is far beyond 32 bits.
TEST(RoundedShare, HalvesGoToTheEvenNeighbour)
{
    struct Case {
        int64_t part, whole;
        int scale, emptyWhole, share;
    };
    const Case cases[] = {
        {1, 200, 100, 0, 0}, // 0.5 -> 0
        {3, 200, 100, 0, 2}, // 1.5 -> 2
        {5, 200, 100, 0, 2}, // 2.5 -> 2
        {0, 0, 100, 100, 100},
        {0, 0, 100, 0, 0},
        {3000000000LL, 6000000000LL, 100, 0, 50},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoundedShare(c.part, c.whole, c.scale, c.emptyWhole), c.share) << c.part << "/" << c.whole;
}

} // namespace
