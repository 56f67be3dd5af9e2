#pragma once

#include "platform/app/TickCount.h"
#include "platform/system/TerminalWatch.h"

#include <array>
#include <cstdint>

// The burial of DOS as arithmetic, without a window: the stage machine of
// GraveStep and the grave's two polygons. Every figure is a 32-bit signed
// integer, products wrap like the old 32-bit registers, and divisions truncate
// toward zero; each formula keeps its order of operations, so a product is
// formed before it is divided.

// a * b in 32 bits, wrapping; a div b truncating (0 for a divisor of 0).
int32_t Mul32(int32_t a, int32_t b);
int32_t Div32(int32_t a, int32_t b);

// The animation's state: one set per run, never reset.
struct GraveState {
    uint8_t GraveStage = 0;
    int32_t StageStartTick = 0;
    int32_t GraveTop = 0;
    int32_t GraveBottom = 0;
    int32_t GraveLeft = 0;
    int32_t GraveWidth = 0;
    int32_t CrossWidth = 0;
    int32_t SavedFormLeft = 0;
    int32_t SavedFormTop = 0;
    int32_t SavedFormWidth = 0;
    int32_t SavedFormHeight = 0;
    int32_t SavedCrossTop = 0;
    int32_t LidShift = 0;  // -1: no lid; 0 draws the closed lid from the first tick on
    int32_t PitInset = -1; // -1: no pit
    int32_t PitLeft = 0;
    int32_t PitTop = 0;
    int32_t PitWidth = 0;
    int32_t PitHeight = 0;
    int32_t PitStartTop = 0;
    int32_t PitStartHeight = 0;
    bool GraveSoundStopped = false;
    // Since the hand-off, another window has had the focus.
    bool PromptHadFocus = false;
    // When the command interpreter was started instead of the prompt.
    int32_t FallbackTick = 0;
    int32_t DrawnLidShift = -1;
    int32_t DrawnPitInset = -1;
    int32_t DrawnPitLeft = -1;
    int32_t DrawnPitTop = -1;
    int32_t DrawnPitWidth = -1;
    int32_t DrawnPitHeight = -1;
};

struct GravePoint {
    int32_t x;
    int32_t y;
    bool operator==(const GravePoint&) const = default;
};
using GraveQuad = std::array<GravePoint, 4>;

// The black opening beside the lid and the grey lid itself, for the lid's
// current shift; and the black pit.
GraveQuad LidOpening(const GraveState& state);
GraveQuad LidCover(const GraveState& state);
GraveQuad Pit(const GraveState& state);

struct GraveRect {
    int32_t left;
    int32_t top;
    int32_t width;
    int32_t height;
};

// The per-tick formulas of the stages, from the elapsed time of the stage.
int32_t CrossTopAt(int32_t elapsed, int32_t savedCrossTop, int32_t crossHeight);                           // stage 3
int32_t LidShiftAt(int32_t elapsed, int32_t graveWidth);                                                   // stage 4
void StraightenPit(GraveState& state, int32_t elapsed);                                                    // stage 5
void SwellPit(GraveState& state, int32_t elapsed, int32_t windowWidth, int32_t windowHeight);              // stage 6
GraveRect GrowWindow(const GraveState& state, int32_t elapsed, int32_t screenWidth, int32_t screenHeight); // stage 7

// What one DrawGrave decided to draw: the lid (opening and cover), the pit.
struct GraveDrawing {
    bool lid = false;
    bool pit = false;
};

// DrawGrave's bookkeeping: a figure is drawn when its values changed since
// it was last drawn or when a paint asked for everything (repaintAll); when
// anything was drawn, repaintAll is cleared.
GraveDrawing DrawGrave(GraveState& state, bool& repaintAll);

// The window and the world around the animation, as GraveStep sees them.
class GraveScene {
public:
    virtual ~GraveScene() = default;
    virtual bool Visible() const = 0;
    virtual GraveRect GraveMarker() const = 0; // the invisible grave marker
    virtual GraveRect Cross() const = 0;       // the cross panel
    virtual void SetCrossTop(int32_t top) = 0;
    virtual GraveRect Window() const = 0; // the window's outer bounds
    virtual void SetWindowLeft(int32_t left) = 0;
    virtual void SetWindowTop(int32_t top) = 0;
    virtual void SetWindowWidth(int32_t width) = 0;
    virtual void SetWindowHeight(int32_t height) = 0;
    virtual int32_t ScreenWidth() const = 0;
    virtual int32_t ScreenHeight() const = 0;
    virtual void TurnBlack() = 0;
    virtual void PlayGraveSound(uint8_t number) = 0;
    virtual int Random(int n) = 0;
    virtual void StartCommandPrompt() = 0;
    virtual void EndCommandPrompt() = 0;
    // What the window system shows of the prompt's window; whether the
    // command interpreter was started instead; start it now.
    virtual Platform::PromptWindow WatchPrompt() = 0;
    virtual bool PromptFellBack() const = 0;
    virtual void StartPromptFallback() = 0;
    // Whether the user clicked the window since the last question.
    virtual bool TakeClick() = 0;
    virtual bool ActiveApplication() const = 0;
    virtual void CloseWithOk() = 0;
    // Draw what DrawGrave decided, from the state's current values.
    virtual void Draw(const GraveDrawing& drawing, const GraveState& state) = 0;
};

// The stages, in the words of the screen: 0 records the layout, 1 waits,
// 2 shakes, 3 sends the cross up, 4 slides the lid, 5 straightens the pit,
// 6 swells it, 7 grows the black window, 8 waits for the user's return.
//
// The user is back, after the first 1500 ms of stage 8, as PromptReturn.h
// tells: the focus back after the prompt had it, the prompt's window closed,
// or a click on the black window.
class GraveAnimation {
public:
    explicit GraveAnimation(const Platform::TickClock& clock);

    // The tick: one stage step from the real time, then DrawGrave. Leaves
    // done untouched while the window is hidden or the user is away in the
    // prompt, clears it otherwise.
    void GraveStep(GraveScene& scene, bool& done);

    // A paint asks for everything to be drawn again.
    void SetRepaintAll(bool value) { m_repaintAll = value; }
    bool RepaintAll() const { return m_repaintAll; }

    void SetClock(const Platform::TickClock& clock) { m_clock = &clock; }

    const GraveState& State() const { return m_state; }
    GraveState& State() { return m_state; }

private:
    void RunStage(GraveScene& scene, int32_t now, int32_t elapsed);
    void GoTo(uint8_t stage, int32_t now);
    void RecordLayout(GraveScene& scene, int32_t now);
    void Shake(GraveScene& scene);
    void EndShaking(GraveScene& scene, int32_t now);
    void OpenPit();
    void GrowTheWindow(GraveScene& scene, int32_t elapsed);
    void CoverTheScreen(GraveScene& scene, int32_t now);
    void WaitForTheUser(GraveScene& scene, int32_t now, int32_t elapsed);
    bool UserIsBack(GraveScene& scene, int32_t now, int32_t elapsed, bool active);

    const Platform::TickClock* m_clock;
    GraveState m_state;
    bool m_repaintAll = false;
};
