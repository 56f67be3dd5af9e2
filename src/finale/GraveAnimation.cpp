#include "GraveAnimation.h"

#include "PromptReturn.h"

namespace {

// Stage limits in ms: stage 1 ends at the limit, every other stage after it.
constexpr int32_t kPauseMs = 3000;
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

int32_t Sub32(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

} // namespace

int32_t Mul32(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

int32_t Div32(int32_t a, int32_t b)
{
    if (b == 0)
        return 0;
    if (b == -1)
        return Sub32(0, a); // the one quotient that overflows wraps as the registers did
    return a / b;
}

GraveQuad LidOpening(const GraveState& s)
{
    const int32_t right = s.GraveLeft + s.GraveWidth - 1;
    const int32_t topRight = Div32(s.GraveWidth - s.CrossWidth, 2) + s.GraveLeft + s.CrossWidth - 1;
    const int32_t shift = s.LidShift;
    const int32_t topShift = Div32(Mul32(shift, s.CrossWidth), s.GraveWidth);
    return {{{topRight - topShift, s.GraveTop}, {right - shift, s.GraveBottom}, {right, s.GraveBottom},
        {topRight, s.GraveTop}}};
}

GraveQuad LidCover(const GraveState& s)
{
    const int32_t right = s.GraveLeft + s.GraveWidth - 1;
    const int32_t topRight = Div32(s.GraveWidth - s.CrossWidth, 2) + s.GraveLeft + s.CrossWidth - 1;
    const int32_t shift = s.LidShift;
    const int32_t topShift = Div32(Mul32(shift, s.CrossWidth), s.GraveWidth);
    return {{{topRight - topShift - s.CrossWidth, s.GraveTop}, {right - shift - s.GraveWidth, s.GraveBottom},
        {right - shift - 1, s.GraveBottom}, {topRight - topShift - 1, s.GraveTop}}};
}

GraveQuad Pit(const GraveState& s)
{
    const int32_t bottom = s.PitTop + s.PitHeight - 1;
    const int32_t right = s.PitLeft + s.PitWidth - 1;
    return {{{s.PitLeft + s.PitInset, s.PitTop}, {s.PitLeft, bottom}, {right, bottom}, {right - s.PitInset, s.PitTop}}};
}

int32_t CrossTopAt(int32_t elapsed, int32_t savedCrossTop, int32_t crossHeight)
{
    return Sub32(savedCrossTop, Div32(Mul32(elapsed, crossHeight + savedCrossTop), 1000));
}

int32_t LidShiftAt(int32_t elapsed, int32_t graveWidth) { return Div32(Mul32(elapsed, graveWidth), kLidSlideMs); }

void StraightenPit(GraveState& s, int32_t elapsed)
{
    s.PitInset = Div32(Mul32(Div32(s.GraveWidth - s.CrossWidth, 2), 1000 - elapsed), 1000);
    s.PitHeight = Div32(Mul32(elapsed, kPitRise), 1000) + s.GraveBottom - s.GraveTop + 1;
    s.PitTop = s.GraveBottom - s.PitHeight + 1;
}

void SwellPit(GraveState& s, int32_t elapsed, int32_t windowWidth, int32_t windowHeight)
{
    s.PitLeft = Sub32(s.GraveLeft, Div32(Mul32(elapsed, s.GraveLeft), kPitSwellMs));
    s.PitWidth = Add32(Div32(Mul32(elapsed, windowWidth - s.GraveWidth), kPitSwellMs), s.GraveWidth);
    s.PitTop = Sub32(s.PitStartTop, Div32(Mul32(elapsed, s.PitStartTop), kPitSwellMs));
    s.PitHeight = Add32(Div32(Mul32(elapsed, windowHeight - s.PitStartHeight), kPitSwellMs), s.PitStartHeight);
}

GraveRect GrowWindow(const GraveState& s, int32_t elapsed, int32_t screenWidth, int32_t screenHeight)
{
    GraveRect window;
    window.left = Sub32(s.SavedFormLeft, Div32(Mul32(elapsed, s.SavedFormLeft), kWindowGrowMs));
    window.width = Add32(Div32(Mul32(screenWidth - s.SavedFormWidth, elapsed), kWindowGrowMs), s.SavedFormWidth);
    window.top = Sub32(s.SavedFormTop, Div32(Mul32(elapsed, s.SavedFormTop), kWindowGrowMs));
    window.height = Add32(Div32(Mul32(screenHeight - s.SavedFormHeight, elapsed), kWindowGrowMs), s.SavedFormHeight);
    return window;
}

GraveDrawing DrawGrave(GraveState& s, bool& repaintAll)
{
    // The test of both figures uses the flag as it was on entry.
    const bool everything = repaintAll;
    GraveDrawing drawing;
    if (s.LidShift != -1 && (everything || s.LidShift != s.DrawnLidShift)) {
        s.DrawnLidShift = s.LidShift;
        drawing.lid = true;
    }
    const bool pitChanged = s.PitInset != s.DrawnPitInset || s.PitLeft != s.DrawnPitLeft || s.PitTop != s.DrawnPitTop
        || s.PitWidth != s.DrawnPitWidth || s.PitHeight != s.DrawnPitHeight;
    if (s.PitInset != -1 && (everything || pitChanged)) {
        s.DrawnPitInset = s.PitInset;
        s.DrawnPitLeft = s.PitLeft;
        s.DrawnPitTop = s.PitTop;
        s.DrawnPitWidth = s.PitWidth;
        s.DrawnPitHeight = s.PitHeight;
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

void GraveAnimation::GraveStep(GraveScene& scene, bool& done)
{
    if (!scene.Visible())
        return;
    // One reading of the clock for the whole tick.
    const int32_t now = m_clock->Now();
    RunStage(scene, now, Sub32(now, m_state.StageStartTick));
    const GraveDrawing drawing = DrawGrave(m_state, m_repaintAll);
    if (drawing.lid || drawing.pit)
        scene.Draw(drawing, m_state);
    // Waiting for the user's return moves nothing: the scheduler's regular
    // passes are soon enough, and the program sleeps while the user types.
    if (m_state.GraveStage != 8)
        done = false;
}

void GraveAnimation::GoTo(uint8_t stage, int32_t now)
{
    m_state.GraveStage = stage;
    m_state.StageStartTick = now;
}

void GraveAnimation::RunStage(GraveScene& scene, int32_t now, int32_t elapsed)
{
    GraveState& s = m_state;
    switch (s.GraveStage) {
    case 0:
        RecordLayout(scene, now);
        break;
    case 1:
        if (elapsed >= kPauseMs) {
            const GraveRect window = scene.Window();
            s.SavedFormLeft = window.left;
            s.SavedFormWidth = window.width;
            s.SavedFormTop = window.top;
            s.SavedFormHeight = window.height;
            scene.PlayGraveSound(1);
            GoTo(2, now);
        }
        break;
    case 2:
        if (elapsed > kShakeMs)
            EndShaking(scene, now);
        else
            Shake(scene);
        break;
    case 3:
        if (elapsed > kCrossFlightMs) {
            scene.PlayGraveSound(3);
            GoTo(4, now);
        } else {
            scene.SetCrossTop(CrossTopAt(elapsed, s.SavedCrossTop, scene.Cross().height));
        }
        break;
    case 4:
        if (elapsed > kLidSlideMs) {
            OpenPit();
            scene.PlayGraveSound(4);
            GoTo(5, now);
        } else {
            s.LidShift = LidShiftAt(elapsed, s.GraveWidth);
        }
        break;
    case 5:
        if (elapsed > kPitStraightenMs) {
            s.PitInset = 0;
            s.PitStartTop = s.PitTop;
            s.PitStartHeight = s.PitHeight;
            GoTo(6, now);
        } else {
            StraightenPit(s, elapsed);
        }
        break;
    case 6:
        if (elapsed > kPitSwellMs) {
            s.LidShift = -1;
            s.PitInset = -1;
            scene.TurnBlack();
            GoTo(7, now);
        } else {
            const GraveRect window = scene.Window();
            SwellPit(s, elapsed, window.width, window.height);
        }
        break;
    case 7:
        if (elapsed > kWindowGrowMs)
            CoverTheScreen(scene, now);
        else
            GrowTheWindow(scene, elapsed);
        break;
    case 8:
        WaitForTheUser(scene, now, elapsed);
        break;
    default:
        break;
    }
}

void GraveAnimation::RecordLayout(GraveScene& scene, int32_t now)
{
    const GraveRect marker = scene.GraveMarker();
    m_state.GraveTop = marker.top;
    m_state.GraveBottom = marker.top + marker.height - 1;
    m_state.CrossWidth = scene.Cross().width;
    m_state.GraveWidth = marker.width;
    m_state.GraveLeft = marker.left;
    GoTo(1, now);
}

void GraveAnimation::Shake(GraveScene& scene)
{
    scene.SetWindowLeft(m_state.SavedFormLeft + scene.Random(7) - 3);
    scene.SetWindowTop(m_state.SavedFormTop + scene.Random(11) - 5);
}

void GraveAnimation::EndShaking(GraveScene& scene, int32_t now)
{
    scene.SetWindowTop(m_state.SavedFormTop);
    scene.SetWindowLeft(m_state.SavedFormLeft);
    m_state.SavedCrossTop = scene.Cross().top;
    scene.PlayGraveSound(2);
    GoTo(3, now);
}

void GraveAnimation::OpenPit()
{
    GraveState& s = m_state;
    s.LidShift = s.GraveWidth;
    s.PitLeft = s.GraveLeft;
    s.PitWidth = s.GraveWidth;
    s.PitTop = s.GraveTop;
    s.PitHeight = s.GraveBottom - s.GraveTop + 1;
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
    scene.SetWindowLeft(0);
    scene.SetWindowWidth(scene.ScreenWidth());
    scene.SetWindowTop(0);
    scene.SetWindowHeight(scene.ScreenHeight());
    m_state.GraveSoundStopped = false;
    // The stage's clock starts before the hand-off, so its time counts
    // towards the 1500 ms of stage 8.
    GoTo(8, now);
    scene.StartCommandPrompt();
    m_state.FallbackTick = now;
}

void GraveAnimation::WaitForTheUser(GraveScene& scene, int32_t now, int32_t elapsed)
{
    const bool active = scene.ActiveApplication();
    // Something took the focus from us since the hand-off: the prompt.
    if (!active)
        m_state.PromptHadFocus = true;
    KeepThePromptComing(scene, m_state.PromptHadFocus, m_state.FallbackTick, now);
    if (elapsed <= kPromptGraceMs)
        return;
    if (!m_state.GraveSoundStopped) {
        m_state.GraveSoundStopped = true;
        scene.PlayGraveSound(0);
    }
    if (UserIsBack(scene, now, elapsed, active)) {
        scene.EndCommandPrompt();
        scene.CloseWithOk();
    }
}

bool GraveAnimation::UserIsBack(GraveScene& scene, int32_t now, int32_t /*elapsed*/, bool active)
{
    return PromptUserIsBack(scene, m_state.PromptHadFocus, m_state.FallbackTick, now, active);
}
