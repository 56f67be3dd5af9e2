/*
 * Plays the burial as a chain of timed stages and reaches the screen only through GraveScene.
 * GraveStep reads the clock, lets RunStage move the window, the cross or the numbers in m_state,
 * and then has DrawGrave tell which figures to draw. Apart from the random shaking, positions come
 * from the time since the stage began, not from a count of ticks, so extra ticks do not speed it
 * up. GoTo changes the stage and restarts that time. Later stages compute from the layout saved by
 * RecordLayout and at the end of the pause.
 */
#include "GraveAnimation.h"

#include "PromptReturn.h"

namespace {

// Stage limits in ms: the pause ends at its limit, every other stage after it.
constexpr int32_t kPauseMs = 3000;
// The pause moves nothing; only its last moments ask for a pass every frame,
// so that the shaking starts on time. Before that the regular wake-ups of
// the idle passes are soon enough.
constexpr int32_t kPauseEndWatchMs = 100;
constexpr int32_t kShakeMs = 2627;
constexpr int32_t kCrossFlightMs = 2627;
constexpr int32_t kLidSlideMs = 3000;
constexpr int32_t kPitStraightenMs = 1000;
constexpr int32_t kPitSwellMs = 3000;
constexpr int32_t kWindowGrowMs = 3000;
constexpr int32_t kPromptGraceMs = 1500;

// How far the pit rises while it straightens.
constexpr int32_t kPitRise = 50;

int32_t Add32(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// Also measures elapsed time, which stays right when the tick count wraps: from 2147483647 to
// -2147483639 it gives 10.
int32_t Sub32(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

} // namespace

int32_t Mul32(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

// A zero divisor gives 0 instead of a crash, as for a grave of width 0 in the lid's formulas.
int32_t Div32(int32_t a, int32_t b)
{
    if (b == 0)
        return 0;
    if (b == -1)
        return Sub32(0, a); // the one quotient that overflows wraps as the registers did
    return a / b;
}

// The gap to the right of the lid, with no width at shift 0. For a grave at left 240, 161 wide,
// and a cross 113 wide, the right edge runs from 376 at the top to 400 at the bottom. At shift 80
// the upper edge moves 80 * 113 / 161 = 56, so the gap spans 320 to 376 above and 320 to 400
// below.
GraveQuad LidOpening(const GraveState& s)
{
    const int32_t right = s.graveLeft + s.graveWidth - 1;
    const int32_t topRight = Div32(s.graveWidth - s.crossWidth, 2) + s.graveLeft + s.crossWidth - 1;
    const int32_t shift = s.lidShift;
    const int32_t topShift = Div32(Mul32(shift, s.crossWidth), s.graveWidth);
    return {{{topRight - topShift, s.graveTop}, {right - shift, s.graveBottom}, {right, s.graveBottom},
        {topRight, s.graveTop}}};
}

// Uses the same shifts as LidOpening, so the two stay together, the cover ending one pixel left of
// the gap. In the example there its bottom runs from 159 to 319, next to the gap's 320.
GraveQuad LidCover(const GraveState& s)
{
    const int32_t right = s.graveLeft + s.graveWidth - 1;
    const int32_t topRight = Div32(s.graveWidth - s.crossWidth, 2) + s.graveLeft + s.crossWidth - 1;
    const int32_t shift = s.lidShift;
    const int32_t topShift = Div32(Mul32(shift, s.crossWidth), s.graveWidth);
    return {{{topRight - topShift - s.crossWidth, s.graveTop}, {right - shift - s.graveWidth, s.graveBottom},
        {right - shift - 1, s.graveBottom}, {topRight - topShift - 1, s.graveTop}}};
}

// Edges are inclusive, hence the -1. An inset of 24 narrows the top by 24 on each side; 0 makes a
// rectangle.
GraveQuad Pit(const GraveState& s)
{
    const int32_t bottom = s.pitTop + s.pitHeight - 1;
    const int32_t right = s.pitLeft + s.pitWidth - 1;
    return {{{s.pitLeft + s.pitInset, s.pitTop}, {s.pitLeft, bottom}, {right, bottom}, {right - s.pitInset, s.pitTop}}};
}

// The cross is out of the window after 1000 ms: from top 24 with height 161 it reaches 24 - 185 =
// -161, and it flies on until the stage ends.
int32_t CrossTopAt(int32_t elapsed, int32_t savedCrossTop, int32_t crossHeight)
{
    return Sub32(savedCrossTop, Div32(Mul32(elapsed, crossHeight + savedCrossTop), 1000));
}

int32_t LidShiftAt(int32_t elapsed, int32_t graveWidth) { return Div32(Mul32(elapsed, graveWidth), kLidSlideMs); }

// The lower edge stays at graveBottom while the top rises. For a grave from 185 to 417 with a
// starting inset of 24, 500 ms give inset 12, height 25 + 233 = 258 and top 160.
void StraightenPit(GraveState& s, int32_t elapsed)
{
    s.pitInset = Div32(Mul32(Div32(s.graveWidth - s.crossWidth, 2), 1000 - elapsed), 1000);
    s.pitHeight = Div32(Mul32(elapsed, kPitRise), 1000) + s.graveBottom - s.graveTop + 1;
    s.pitTop = s.graveBottom - s.pitHeight + 1;
}

// Runs from the pit's start values to the window's full area. At 1500 ms a pit at left 240, 161
// wide, in a window 600 wide, stands at left 120 with width 219 + 161 = 380.
void SwellPit(GraveState& s, int32_t elapsed, int32_t windowWidth, int32_t windowHeight)
{
    s.pitLeft = Sub32(s.graveLeft, Div32(Mul32(elapsed, s.graveLeft), kPitSwellMs));
    s.pitWidth = Add32(Div32(Mul32(elapsed, windowWidth - s.graveWidth), kPitSwellMs), s.graveWidth);
    s.pitTop = Sub32(s.pitStartTop, Div32(Mul32(elapsed, s.pitStartTop), kPitSwellMs));
    s.pitHeight = Add32(Div32(Mul32(elapsed, windowHeight - s.pitStartHeight), kPitSwellMs), s.pitStartHeight);
}

GraveRect GrowWindow(const GraveState& s, int32_t elapsed, int32_t screenWidth, int32_t screenHeight)
{
    GraveRect window;
    window.left = Sub32(s.savedFormLeft, Div32(Mul32(elapsed, s.savedFormLeft), kWindowGrowMs));
    window.width = Add32(Div32(Mul32(screenWidth - s.savedFormWidth, elapsed), kWindowGrowMs), s.savedFormWidth);
    window.top = Sub32(s.savedFormTop, Div32(Mul32(elapsed, s.savedFormTop), kWindowGrowMs));
    window.height = Add32(Div32(Mul32(screenHeight - s.savedFormHeight, elapsed), kWindowGrowMs), s.savedFormHeight);
    return window;
}

GraveDrawing DrawGrave(GraveState& s, bool& repaintAll)
{
    // The test of both figures uses the flag as it was on entry.
    const bool everything = repaintAll;
    GraveDrawing drawing;
    // -1 stands for no figure, so it is skipped even on a full repaint.
    if (s.lidShift != -1 && (everything || s.lidShift != s.drawnLidShift)) {
        s.drawnLidShift = s.lidShift;
        drawing.lid = true;
    }
    const bool pitChanged = s.pitInset != s.drawnPitInset || s.pitLeft != s.drawnPitLeft || s.pitTop != s.drawnPitTop
        || s.pitWidth != s.drawnPitWidth || s.pitHeight != s.drawnPitHeight;
    if (s.pitInset != -1 && (everything || pitChanged)) {
        s.drawnPitInset = s.pitInset;
        s.drawnPitLeft = s.pitLeft;
        s.drawnPitTop = s.pitTop;
        s.drawnPitWidth = s.pitWidth;
        s.drawnPitHeight = s.pitHeight;
        drawing.pit = true;
    }
    if (drawing.lid || drawing.pit)
        repaintAll = false;
    return drawing;
}

GraveAnimation::GraveAnimation(const Platform::TickClock& clock)
    : m_clock(&clock)
{
}

// RunStage comes before DrawGrave so that this tick's values are drawn. done is only ever set to
// false here: the caller presets it, and a hidden scene leaves it alone.
void GraveAnimation::GraveStep(GraveScene& scene, bool& done)
{
    if (!scene.Visible())
        return;
    // One reading of the clock for the whole tick.
    const int32_t now = m_clock->Now();
    RunStage(scene, now, Sub32(now, m_state.stageStartTick));
    const GraveDrawing drawing = DrawGrave(m_state, m_repaintAll);
    if (drawing.lid || drawing.pit)
        scene.Draw(drawing, m_state);
    if (Animating(Sub32(now, m_state.stageStartTick)))
        done = false;
}

// Waiting for the user's return moves nothing either: the scheduler's regular
// passes are soon enough, and the program sleeps while the user types.
bool GraveAnimation::Animating(int32_t elapsed) const
{
    switch (m_state.graveStage) {
    case GraveStage::Pause:
        return elapsed >= kPauseMs - kPauseEndWatchMs;
    case GraveStage::WaitForUser:
        return false;
    default:
        return true;
    }
}

void GraveAnimation::GoTo(GraveStage stage, int32_t now)
{
    m_state.graveStage = stage;
    m_state.stageStartTick = now;
}

// Moves on by at most one stage a tick. After a long gap the next stage still starts at now and
// gets its full length, so none is skipped.
void GraveAnimation::RunStage(GraveScene& scene, int32_t now, int32_t elapsed)
{
    GraveState& s = m_state;
    switch (s.graveStage) {
    case GraveStage::RecordLayout:
        RecordLayout(scene, now);
        break;
    case GraveStage::Pause:
        if (elapsed >= kPauseMs) {
            // Taken at the end of the pause, so a window moved meanwhile shakes and grows from
            // where it now stands.
            const GraveRect window = scene.Window();
            s.savedFormLeft = window.left;
            s.savedFormWidth = window.width;
            s.savedFormTop = window.top;
            s.savedFormHeight = window.height;
            scene.PlayGraveSound(GraveSound::Shaking);
            GoTo(GraveStage::Shake, now);
        }
        break;
    case GraveStage::Shake:
        if (elapsed > kShakeMs)
            EndShaking(scene, now);
        else
            Shake(scene);
        break;
    case GraveStage::CrossFlight:
        if (elapsed > kCrossFlightMs) {
            scene.PlayGraveSound(GraveSound::LidSlide);
            GoTo(GraveStage::LidSlide, now);
        } else {
            scene.SetCrossTop(CrossTopAt(elapsed, s.savedCrossTop, scene.Cross().height));
        }
        break;
    case GraveStage::LidSlide:
        if (elapsed > kLidSlideMs) {
            OpenPit();
            scene.PlayGraveSound(GraveSound::Pit);
            GoTo(GraveStage::PitStraighten, now);
        } else {
            s.lidShift = LidShiftAt(elapsed, s.graveWidth);
        }
        break;
    case GraveStage::PitStraighten:
        if (elapsed > kPitStraightenMs) {
            // The last tick may have come before 1000 ms, so the inset is forced to 0, while the
            // swelling starts from the top and height actually reached, without a jump.
            s.pitInset = 0;
            s.pitStartTop = s.pitTop;
            s.pitStartHeight = s.pitHeight;
            GoTo(GraveStage::PitSwell, now);
        } else {
            StraightenPit(s, elapsed);
        }
        break;
    case GraveStage::PitSwell:
        if (elapsed > kPitSwellMs) {
            s.lidShift = -1;
            s.pitInset = -1;
            scene.TurnBlack();
            GoTo(GraveStage::WindowGrow, now);
        } else {
            const GraveRect window = scene.Window();
            SwellPit(s, elapsed, window.width, window.height);
        }
        break;
    case GraveStage::WindowGrow:
        if (elapsed > kWindowGrowMs)
            CoverTheScreen(scene, now);
        else
            GrowTheWindow(scene, elapsed);
        break;
    case GraveStage::WaitForUser:
        WaitForTheUser(scene, now, elapsed);
        break;
    }
}

void GraveAnimation::RecordLayout(GraveScene& scene, int32_t now)
{
    const GraveRect marker = scene.GraveMarker();
    m_state.graveTop = marker.top;
    m_state.graveBottom = marker.top + marker.height - 1;
    m_state.crossWidth = scene.Cross().width;
    m_state.graveWidth = marker.width;
    m_state.graveLeft = marker.left;
    GoTo(GraveStage::Pause, now);
}

void GraveAnimation::Shake(GraveScene& scene)
{
    // Offsets count from the saved position, not the current one, so the window does not drift: a
    // 0 from Random(7) means 3 to the left, a 6 means 3 to the right.
    scene.SetWindowLeft(m_state.savedFormLeft + scene.Random(7) - 3);
    scene.SetWindowTop(m_state.savedFormTop + scene.Random(11) - 5);
}

void GraveAnimation::EndShaking(GraveScene& scene, int32_t now)
{
    scene.SetWindowTop(m_state.savedFormTop);
    scene.SetWindowLeft(m_state.savedFormLeft);
    m_state.savedCrossTop = scene.Cross().top;
    scene.PlayGraveSound(GraveSound::CrossFlight);
    GoTo(GraveStage::CrossFlight, now);
}

// Sets the lid fully open, which the last slide tick may have missed by some pixels. pitInset is
// left to StraightenPit at the next tick.
void GraveAnimation::OpenPit()
{
    GraveState& s = m_state;
    s.lidShift = s.graveWidth;
    s.pitLeft = s.graveLeft;
    s.pitWidth = s.graveWidth;
    s.pitTop = s.graveTop;
    s.pitHeight = s.graveBottom - s.graveTop + 1;
}

void GraveAnimation::GrowTheWindow(GraveScene& scene, int32_t elapsed)
{
    const GraveRect window = GrowWindow(m_state, elapsed, scene.ScreenWidth(), scene.ScreenHeight());
    scene.SetWindowLeft(window.left);
    scene.SetWindowWidth(window.width);
    scene.SetWindowTop(window.top);
    scene.SetWindowHeight(window.height);
}

void GraveAnimation::CoverTheScreen(GraveScene& scene, int32_t now)
{
    // The last growth tick can fall short of 3000 ms; these exact values close the remaining gap.
    scene.SetWindowLeft(0);
    scene.SetWindowWidth(scene.ScreenWidth());
    scene.SetWindowTop(0);
    scene.SetWindowHeight(scene.ScreenHeight());
    m_state.graveSoundStopped = false;
    // The stage's clock starts before the hand-off, so its time counts
    // towards the 1500 ms of the wait for the user.
    GoTo(GraveStage::WaitForUser, now);
    scene.StartCommandPrompt();
    m_state.fallbackTick = now;
}

// promptHadFocus stays set once the focus was lost, so a later tick can tell a return from a
// prompt that never took it. The prompt is looked after from the first tick, but stopping the
// sound and asking for the user wait until 1500 ms are over.
void GraveAnimation::WaitForTheUser(GraveScene& scene, int32_t now, int32_t elapsed)
{
    const bool active = scene.ActiveApplication();
    // Something took the focus from us since the hand-off: the prompt.
    if (!active)
        m_state.promptHadFocus = true;
    KeepThePromptComing(scene, m_state.promptHadFocus, m_state.fallbackTick, now);
    if (elapsed <= kPromptGraceMs)
        return;
    if (!m_state.graveSoundStopped) {
        m_state.graveSoundStopped = true;
        scene.PlayGraveSound(GraveSound::Silence);
    }
    if (UserIsBack(scene, now, elapsed, active)) {
        scene.EndCommandPrompt();
        scene.CloseWithOk();
    }
}

// The elapsed time goes unused because WaitForTheUser calls this only after the 1500 ms.
bool GraveAnimation::UserIsBack(GraveScene& scene, int32_t now, int32_t /*elapsed*/, bool active)
{
    return PromptUserIsBack(scene, m_state.promptHadFocus, m_state.fallbackTick, now, active);
}
