// The grave's stage machine and geometry, without a window.
#include "FakeGraveScene.h"
#include "GraveRun.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <vector>

// Runs the grave animation tick by tick on a fake clock and scene and checks stages, geometry,
// window, sounds and prompt against fixed numbers. GraveRun walks the animation forward to a
// wanted stage, then ticks at a chosen elapsed time; the test then reads the state and what the
// scene recorded. Table tests build a fresh clock, scene and animation for each row, since a run
// cannot go back to an earlier stage. Elapsed times count from stageStartTick, so a tick that
// changes the stage also moves the zero point of the next one. Printing points as coordinates
// keeps failed comparisons readable.
void PrintTo(const GravePoint& point, std::ostream* out) { *out << "(" << point.x << ", " << point.y << ")"; }

namespace {

class GraveAnimationTest : public ::testing::Test {
protected:
    void Tick()
    {
        // It starts as true for each tick, so a false in m_lastDone can only come from this one
        // step.
        bool done = true;
        m_animation.GraveStep(m_scene, done);
        m_lastDone = done;
    }

    GraveRun Run()
    {
        // The second lambda spells out its reference return type. Without it the lambda would
        // return a copy of the state, and the std::function in GraveRun would hand out a reference
        // to a temporary.
        return GraveRun(
            m_clock, [this] { Tick(); }, [this]() -> const GraveState& { return m_animation.State(); });
    }

    const GraveState& State() const { return m_animation.State(); }

    FakeTickClock m_clock;
    FakeGraveScene m_scene;
    // Built from m_clock, so it has to stay declared after it: members are initialised in the
    // order of their declaration.
    GraveAnimation m_animation {m_clock};
    bool m_lastDone = true;
};

// One stage and elapsed time with the figures expected there. An empty optional means that the
// figure is not checked at that moment, not that it must be absent.
struct GeometryCase {
    const char* what;
    GraveStage stage;
    int32_t elapsed;
    std::optional<GraveQuad> opening;
    std::optional<GraveQuad> cover;
    std::optional<GraveQuad> pit;
    // Compared with the cross the scene holds, while the three quads are computed from the
    // animation's state. The expected tops fit 24 - 185 * elapsed / 1000 with the fraction
    // dropped: at 500 ms 185 * 500 / 1000 gives 92, and 24 - 92 is -68.
    std::optional<int32_t> crossTop;
};

// With the design layout the grave is 185..417 high, 240..400 wide at the
// bottom and 264..376 at the top.
const GeometryCase kGeometry[] = {
    {"closed lid", GraveStage::Pause, 0, GraveQuad {{{376, 185}, {400, 417}, {400, 417}, {376, 185}}},
        GraveQuad {{{263, 185}, {239, 417}, {399, 417}, {375, 185}}}, std::nullopt, 24},
    {"cross at 0", GraveStage::CrossFlight, 0, std::nullopt, std::nullopt, std::nullopt, 24},
    {"cross at 500", GraveStage::CrossFlight, 500, std::nullopt, std::nullopt, std::nullopt, -68},
    {"cross just out at 1000", GraveStage::CrossFlight, 1000, std::nullopt, std::nullopt, std::nullopt, -161},
    {"cross at 2627", GraveStage::CrossFlight, 2627, std::nullopt, std::nullopt, std::nullopt, -461},
    {"lid half way", GraveStage::LidSlide, 1500, GraveQuad {{{320, 185}, {320, 417}, {400, 417}, {376, 185}}},
        GraveQuad {{{207, 185}, {159, 417}, {319, 417}, {319, 185}}}, std::nullopt, std::nullopt},
    {"lid open, pit at 0", GraveStage::PitStraighten, 0, GraveQuad {{{263, 185}, {239, 417}, {400, 417}, {376, 185}}},
        GraveQuad {{{150, 185}, {78, 417}, {238, 417}, {262, 185}}},
        GraveQuad {{{264, 185}, {240, 417}, {400, 417}, {376, 185}}}, std::nullopt},
    {"pit at 500", GraveStage::PitStraighten, 500, std::nullopt, std::nullopt,
        GraveQuad {{{252, 160}, {240, 417}, {400, 417}, {388, 160}}}, std::nullopt},
    {"pit straight at 1000", GraveStage::PitStraighten, 1000, std::nullopt, std::nullopt,
        GraveQuad {{{240, 135}, {240, 417}, {400, 417}, {400, 135}}}, std::nullopt},
    {"pit fills the window at 3000", GraveStage::PitSwell, 3000, std::nullopt, std::nullopt,
        GraveQuad {{{0, 0}, {0, 449}, {599, 449}, {599, 0}}}, std::nullopt},
};

TEST_F(GraveAnimationTest, FiguresFollowTheElapsedTimeOfEachStage)
{
    for (const GeometryCase& c : kGeometry) {
        SCOPED_TRACE(c.what);
        FakeTickClock clock;
        FakeGraveScene scene;
        GraveAnimation animation(clock);
        GraveRun run(
            clock,
            [&] {
                bool done = true;
                animation.GraveStep(scene, done);
            },
            [&]() -> const GraveState& { return animation.State(); });
        // The stages before the wanted one really run, because the later figures build on what the
        // earlier stages leave in the state. The pit at 500 ms, for example, has risen 25 of its
        // 50 pixels from the grave's top, 185 to 160, and half of its inset of 24 is gone, so its
        // upper left corner is at 240 + 12 = 252.
        run.EnterStage(c.stage);
        run.TickAt(c.elapsed);
        // The figures mean something only in the intended stage. A row whose elapsed time already
        // ends the stage would compare the wrong picture, so the test stops here instead.
        ASSERT_EQ(animation.State().graveStage, c.stage);
        if (c.opening) {
            EXPECT_EQ(LidOpening(animation.State()), *c.opening);
        }
        if (c.cover) {
            EXPECT_EQ(LidCover(animation.State()), *c.cover);
        }
        if (c.pit) {
            EXPECT_EQ(Pit(animation.State()), *c.pit);
        }
        if (c.crossTop) {
            EXPECT_EQ(scene.cross.top, *c.crossTop);
        }
    }
}

// A single tick takes the animation from RecordLayout into Pause and draws as well. The widths
// count both edge pixels: 240..400 is 161 wide at the bottom, and 264..376 is 113 at the top, the
// same as the cross. The inset on each side is therefore (161 - 113) / 2 = 24.
TEST_F(GraveAnimationTest, TheFirstTickRecordsTheLayoutAndDrawsTheClosedLid)
{
    Tick();
    EXPECT_EQ(State().graveStage, GraveStage::Pause);
    EXPECT_EQ(State().graveTop, 185);
    EXPECT_EQ(State().graveBottom, 417);
    EXPECT_EQ(State().graveLeft, 240);
    EXPECT_EQ(State().graveWidth, 161);
    EXPECT_EQ(State().crossWidth, 113);
    ASSERT_EQ(m_scene.drawings.size(), 1u);
    EXPECT_TRUE(m_scene.drawings[0].lid);
    EXPECT_FALSE(m_scene.drawings[0].pit);
    EXPECT_TRUE(m_lastDone) << "the pause has nothing to animate";
    // Nothing changed: the next tick draws nothing.
    Tick();
    EXPECT_EQ(m_scene.drawings.size(), 1u);
}

// A tick on one side of a stage's limit, with the stage it must leave behind and whether it closes
// the screen.
struct BoundaryCase {
    GraveStage stage;
    int32_t elapsed;
    GraveStage stageAfter;
    bool closedAfter;
};

// The pause ends as soon as its 3000 ms are reached, while the other limits listed must be passed:
// the shaking still runs at 2627 and ends at 2628. GraveRun::EnterStage relies on the same
// difference, so a changed limit has to be changed in StageLimit too.
const BoundaryCase kBoundaries[] = {
    {GraveStage::Pause, 2999, GraveStage::Pause, false},
    {GraveStage::Pause, 3000, GraveStage::Shake, false},
    {GraveStage::Shake, 2627, GraveStage::Shake, false},
    {GraveStage::Shake, 2628, GraveStage::CrossFlight, false},
    {GraveStage::CrossFlight, 2628, GraveStage::LidSlide, false},
    {GraveStage::LidSlide, 3000, GraveStage::LidSlide, false},
    {GraveStage::LidSlide, 3001, GraveStage::PitStraighten, false},
    {GraveStage::WaitForUser, 1500, GraveStage::WaitForUser, false},
    {GraveStage::WaitForUser, 1501, GraveStage::WaitForUser, true},
};

TEST_F(GraveAnimationTest, StagesEndExactlyAtTheirLimits)
{
    for (const BoundaryCase& c : kBoundaries) {
        SCOPED_TRACE(testing::Message() << "stage " << int(c.stage) << " at " << c.elapsed);
        FakeTickClock clock;
        FakeGraveScene scene;
        GraveAnimation animation(clock);
        GraveRun run(
            clock,
            [&] {
                bool done = true;
                animation.GraveStep(scene, done);
            },
            [&]() -> const GraveState& { return animation.State(); });
        run.EnterStage(c.stage);
        run.TickAt(c.elapsed);
        EXPECT_EQ(animation.State().graveStage, c.stageAfter);
        EXPECT_EQ(scene.closedWithOk, c.closedAfter);
        // Counted rather than flagged, so that ending twice would show as well.
        EXPECT_EQ(scene.ended, c.closedAfter ? 1 : 0);
    }
}

// The tick that finds the time over changes the stage and does not first move the pit to its final
// place. At 300 ms the top is 185 - 50 * 300 / 1000 = 170, and the tick at 1200 leaves it there.
// The next stage starts from that height: 170..417 counts 248 rows. The inset, in contrast, is set
// to 0, so the sides are straight from then on.
TEST_F(GraveAnimationTest, ALateTickLeavesAStageWithoutItsLastWork)
{
    GraveRun run = Run();
    run.EnterStage(GraveStage::PitStraighten);
    run.TickAt(300);
    EXPECT_EQ(State().pitTop, 170);
    run.TickAt(1200);
    ASSERT_EQ(State().graveStage, GraveStage::PitSwell);
    // The pit rose only 15 of its 50 pixels.
    EXPECT_EQ(State().pitStartTop, 170);
    EXPECT_EQ(State().pitStartHeight, 248);
    EXPECT_EQ(State().pitInset, 0);
    // Counts from the start of PitSwell, because TickAt reads stageStartTick anew. At 0 ms nothing
    // has swollen yet, so the pit must join on exactly where the stage before left it.
    run.TickAt(0);
    EXPECT_EQ(Pit(State()), (GraveQuad {{{240, 170}, {240, 417}, {400, 417}, {400, 170}}}));
}

TEST_F(GraveAnimationTest, TheWindowShakesAroundItsPlaceAndComesBack)
{
    GraveRun run = Run();
    run.EnterStage(GraveStage::Shake);
    // The tick that ended the pause has already started this sound; no tick of the shaking itself
    // has run yet.
    EXPECT_EQ(m_scene.sounds, std::vector<GraveSound>({GraveSound::Shaking}));
    // The values 0 and 100 give mirrored offsets of 3 pixels across and 5 down. Both are measured
    // from the resting place 212, 159 and not from the last position; otherwise the second tick
    // would not land on 215, 164 and the window would drift.
    m_scene.random = 0;
    run.TickAt(10);
    EXPECT_EQ(m_scene.window.left, 212 - 3);
    EXPECT_EQ(m_scene.window.top, 159 - 5);
    m_scene.random = 100;
    run.TickAt(20);
    EXPECT_EQ(m_scene.window.left, 212 + 3);
    EXPECT_EQ(m_scene.window.top, 159 + 5);
    // One millisecond past the limit of 2627. The window must be back at its exact place, since
    // the later growth starts from there, and the top of the cross is saved as the start of its
    // flight.
    run.TickAt(2628);
    EXPECT_EQ(m_scene.window.left, 212);
    EXPECT_EQ(m_scene.window.top, 159);
    EXPECT_EQ(State().savedCrossTop, 24);
    EXPECT_EQ(m_scene.sounds, std::vector<GraveSound>({GraveSound::Shaking, GraveSound::CrossFlight}));
}

// Half of the 3000 ms brings the window half of the way to 1024 x 768. The left edge goes from 212
// to 106. The top loses 159 * 1500 / 3000 = 79 and stands at 80.
TEST_F(GraveAnimationTest, TheBlackWindowGrowsOverTheScreenAndThePromptOpens)
{
    GraveRun run = Run();
    run.EnterStage(GraveStage::WindowGrow);
    EXPECT_TRUE(m_scene.black);
    // Lid and pit are both at -1 once the window is black; WithNothingToDrawAPaintRequestStays
    // relies on there being no figure left in this stage.
    EXPECT_EQ(State().lidShift, -1);
    EXPECT_EQ(State().pitInset, -1);
    run.TickAt(1500);
    EXPECT_EQ(m_scene.window.left, 106);
    EXPECT_EQ(m_scene.window.width, 812);
    EXPECT_EQ(m_scene.window.top, 80);
    EXPECT_EQ(m_scene.window.height, 609);
    EXPECT_EQ(m_scene.started, 0);
    // Jumps from the half-way picture past the limit. Unlike the pit, which stays where its last
    // tick left it, the window must reach its full size, and the prompt starts only with this
    // tick.
    run.TickAt(3001);
    EXPECT_EQ(State().graveStage, GraveStage::WaitForUser);
    EXPECT_EQ(m_scene.window.left, 0);
    EXPECT_EQ(m_scene.window.top, 0);
    EXPECT_EQ(m_scene.window.width, 1024);
    EXPECT_EQ(m_scene.window.height, 768);
    EXPECT_EQ(m_scene.started, 1);
    EXPECT_EQ(m_scene.sounds,
        std::vector<GraveSound>({GraveSound::Shaking, GraveSound::CrossFlight, GraveSound::LidSlide, GraveSound::Pit}));
}

// Time alone does not close the screen. Two ticks after the 1500 ms show that the silence is not
// repeated, and the tick at 9000, the first with the focus back, closes and ends it without
// starting a second prompt.
TEST_F(GraveAnimationTest, TheScreenEndsOnlyWhenTheUserIsBack)
{
    GraveRun run = Run();
    run.EnterStage(GraveStage::WaitForUser);
    m_scene.active = false; // the prompt has the focus
    run.TickAt(1501);
    run.TickAt(5000);
    EXPECT_EQ(m_scene.sounds,
        std::vector<GraveSound>(
            {GraveSound::Shaking, GraveSound::CrossFlight, GraveSound::LidSlide, GraveSound::Pit, GraveSound::Silence}))
        << "the sound stops once";
    EXPECT_FALSE(m_scene.closedWithOk);
    EXPECT_EQ(m_scene.ended, 0);
    m_scene.active = true;
    run.TickAt(9000);
    EXPECT_TRUE(m_scene.closedWithOk);
    EXPECT_EQ(m_scene.ended, 1);
    EXPECT_EQ(m_scene.started, 1);
}

// One moment of the wait for the user: what the scene shows at that elapsed
// time of WaitForUser, and what must have happened by the end of the tick.
struct WaitMoment {
    int32_t elapsed;
    bool active;
    Platform::PromptWindow window;
    bool click;
    bool closedAfter;
    // The running total, not the fallbacks of this moment. It includes the one the hand-off made
    // itself, which is why the rows with fellBackAtStart begin at 1.
    int fallbacksAfter;
};

// A named story of moments, played in order on one scene and one animation, so that what an early
// moment leaves behind counts in the later ones.
struct ReturnCase {
    const char* what;
    bool fellBackAtStart;
    std::vector<WaitMoment> moments;
    // Handed to the scene before the run. The row with several failing terminals needs two
    // fallbacks and so sets it higher than the default.
    int waysAfterTheFirst = 1;
};

using W = Platform::PromptWindow;

// A closing moment is the last of its row. A fallback starts a new wait of 1500 ms: made at 30001,
// it still waits at 31501 and closes at 31502; made at 300, it waits at 1800 and closes at 1801.
// The elapsed times go on counting from the start of WaitForUser, so a fallback must not move
// stageStartTick.
const ReturnCase kReturns[] = {
    {"the focus went to the prompt and came back", false,
        {{1501, true, W::Shown, false, false, 0}, {3000, false, W::Shown, false, false, 0},
            {9000, true, W::Shown, false, true, 0}}},
    {"a prompt that came up without the focus is waited for", false,
        {{1501, true, W::Shown, false, false, 0}, {20000, true, W::Shown, false, false, 0},
            {60000, true, W::Shown, false, false, 0}}},
    {"its window closed", false, {{1501, true, W::Shown, false, false, 0}, {5000, true, W::Closed, false, true, 0}}},
    {"a terminal 3 s late still gets its user", false,
        {{1501, true, W::Awaited, false, false, 0}, {2900, true, W::Awaited, false, false, 0},
            {3100, false, W::Shown, false, false, 0}, {8000, true, W::Shown, false, true, 0}}},
    {"a click on the black screen", false,
        {{1501, true, W::Shown, false, false, 0}, {4000, true, W::Shown, true, true, 0}}},
    {"a focus lost within the first 1500 ms counts", false,
        {{800, false, W::Awaited, false, false, 0}, {1501, true, W::Awaited, false, true, 0}}},
    {"no window within 30 s: the fallback once, then the old rule", false,
        {{1501, true, W::Awaited, false, false, 0}, {30000, true, W::Awaited, false, false, 0},
            {30001, true, W::Awaited, false, false, 1}, {31501, true, W::Awaited, false, false, 1},
            {31502, true, W::Awaited, false, true, 1}}},
    {"a terminal that ended without a window: the fallback at once", false,
        {{300, true, W::Failed, false, false, 1}, {1800, true, W::Failed, false, false, 1},
            {1801, true, W::Failed, false, true, 1}}},
    {"the hand-off fell back itself: the old rule", true,
        {{1500, true, W::Awaited, false, false, 1}, {1501, true, W::Awaited, false, true, 1}}},
    {"the fallback's own window is waited for like the prompt's", true,
        {{1501, false, W::Shown, false, false, 1}, {9000, true, W::Shown, false, true, 1}}},
    {"a prompt that had the focus is open, seen or not: no second one", false,
        {{1501, false, W::Awaited, false, false, 0}, {40000, false, W::Awaited, false, false, 0},
            {41000, true, W::Awaited, false, true, 0}}},
    {"an unseen terminal that ended after it had the focus has closed", false,
        {{1501, false, W::Awaited, false, false, 0}, {5000, false, W::Failed, false, true, 0}}},
    {"each failed terminal makes way for the next at once", false,
        {{1501, true, W::Failed, false, false, 1}, {1601, true, W::Awaited, false, false, 1},
            {1701, true, W::Failed, false, false, 2}, {1801, false, W::Shown, false, false, 2},
            {9000, true, W::Shown, false, true, 2}},
        3},
    {"nothing to watch: the focus alone tells", false,
        {{1500, true, W::Unwatched, false, false, 0}, {1501, true, W::Unwatched, false, true, 0}}},
};

// Sets focus, window and click before each tick, because the step reads them from the scene, and
// checks after each moment, so a close that comes too early is caught where it happens.
TEST_F(GraveAnimationTest, TheUserIsBackWhenTheyAreBack)
{
    for (const ReturnCase& c : kReturns) {
        SCOPED_TRACE(c.what);
        FakeTickClock clock;
        FakeGraveScene scene;
        scene.fellBackAtStart = c.fellBackAtStart;
        scene.waysAfterTheFirst = c.waysAfterTheFirst;
        GraveAnimation animation(clock);
        bool done = true;
        GraveRun run(
            clock,
            [&] {
                done = true;
                animation.GraveStep(scene, done);
            },
            [&]() -> const GraveState& { return animation.State(); });
        run.EnterStage(GraveStage::WaitForUser);
        for (const WaitMoment& moment : c.moments) {
            SCOPED_TRACE(moment.elapsed);
            scene.active = moment.active;
            scene.prompt = moment.window;
            scene.clicked = moment.click;
            run.TickAt(moment.elapsed);
            EXPECT_EQ(scene.closedWithOk, moment.closedAfter);
            EXPECT_EQ(scene.ended, moment.closedAfter ? 1 : 0) << "the files go exactly when the user is back";
            EXPECT_EQ(scene.fallbacks, moment.fallbacksAfter);
            EXPECT_TRUE(done) << "waiting does not ask for the next pass at once";
        }
        // Fallbacks have their own counter; however many there were, the hand-off itself started
        // just once.
        EXPECT_EQ(scene.started, 1);
    }
}

struct PassCase {
    GraveStage stage;
    int32_t elapsed;
    bool done; // as the tick leaves it
};

// Only what moves asks for the next pass at once: the pause in its last
// 100 ms, so that the shaking starts on time, and every stage that moves.
const PassCase kPasses[] = {
    {GraveStage::Pause, 0, true},
    {GraveStage::Pause, 2899, true},
    {GraveStage::Pause, 2900, false},
    {GraveStage::Shake, 10, false},
    {GraveStage::CrossFlight, 10, false},
    {GraveStage::LidSlide, 10, false},
    {GraveStage::PitStraighten, 10, false},
    {GraveStage::PitSwell, 10, false},
    {GraveStage::WindowGrow, 10, false},
    {GraveStage::WaitForUser, 10, true},
};

TEST_F(GraveAnimationTest, OnlyWhatMovesAsksForTheNextPass)
{
    for (const PassCase& c : kPasses) {
        SCOPED_TRACE(testing::Message() << "stage " << int(c.stage) << " at " << c.elapsed);
        FakeTickClock clock;
        FakeGraveScene scene;
        scene.active = false; // the user stays in the prompt
        GraveAnimation animation(clock);
        bool done = true;
        GraveRun run(
            clock,
            [&] {
                // EnterStage sends many ticks through this lambda, and those of moving stages
                // leave done false. The reset makes the value compared below that of the last tick
                // alone.
                done = true;
                animation.GraveStep(scene, done);
            },
            [&]() -> const GraveState& { return animation.State(); });
        run.EnterStage(c.stage);
        run.TickAt(c.elapsed);
        ASSERT_EQ(animation.State().graveStage, c.stage);
        EXPECT_EQ(done, c.done);
    }
}

// The clock is moved far beyond the limits of the timed stages, yet a hidden window keeps even the
// layout from being recorded. The pause therefore cannot run out before the window is seen.
TEST_F(GraveAnimationTest, AHiddenWindowChangesNothing)
{
    m_scene.visible = false;
    m_clock.Advance(100000);
    Tick();
    EXPECT_EQ(State().graveStage, GraveStage::RecordLayout);
    EXPECT_TRUE(m_lastDone);
    EXPECT_TRUE(m_scene.drawings.empty());
}

TEST_F(GraveAnimationTest, APaintRedrawsEveryFigureThatIsShown)
{
    GraveRun run = Run();
    run.EnterStage(GraveStage::PitStraighten);
    run.TickAt(400);
    run.TickAt(400);
    // Counted after two ticks at the same elapsed time, when the figures have settled. The third
    // must add nothing, and the one with the paint request exactly one drawing, with lid and pit
    // in it.
    const size_t before = m_scene.drawings.size();
    run.TickAt(400);
    EXPECT_EQ(m_scene.drawings.size(), before) << "unchanged figures are not drawn again";
    m_animation.SetRepaintAll(true);
    run.TickAt(400);
    ASSERT_EQ(m_scene.drawings.size(), before + 1);
    EXPECT_TRUE(m_scene.drawings.back().lid);
    EXPECT_TRUE(m_scene.drawings.back().pit);
    // The drawing used the request up; if it stayed set, each later tick would draw again.
    EXPECT_FALSE(m_animation.RepaintAll());
}

TEST_F(GraveAnimationTest, WithNothingToDrawAPaintRequestStays)
{
    GraveRun run = Run();
    run.EnterStage(GraveStage::WindowGrow);
    m_animation.SetRepaintAll(true);
    run.TickAt(100);
    // No figure was drawn, so the request must not be taken as served.
    EXPECT_TRUE(m_animation.RepaintAll());
}

TEST_F(GraveAnimationTest, ElapsedTimeWrapsWithTheTickCount)
{
    // The pause starts 1000 ticks before the largest int32_t, so after 3000 ms the count has
    // wrapped to INT32_MIN + 1999. The elapsed time has to come from a difference that wraps as
    // well; comparing the tick counts directly would go wrong here.
    m_clock.Set(INT32_MAX - 1000);
    GraveRun run = Run();
    run.EnterStage(GraveStage::Pause);
    run.TickAt(2999);
    EXPECT_EQ(State().graveStage, GraveStage::Pause);
    run.TickAt(3000); // the tick count is negative now
    EXPECT_LT(m_clock.Now(), 0);
    EXPECT_EQ(State().graveStage, GraveStage::Shake);
}

} // namespace
