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

// The stages, in the order the screen plays them.
enum class GraveStage : uint8_t {
    RecordLayout,  // ends in its first tick
    Pause,         // 3 s
    Shake,         // the window shakes
    CrossFlight,   // the cross flies up and away
    LidSlide,      // the lid slides aside
    PitStraighten, // the pit's top corners move out
    PitSwell,      // the pit swells to the whole window
    WindowGrow,    // the black window grows over the screen
    WaitForUser,   // the prompt is open; never left
};

// The stages' sounds; Silence stops the one playing.
enum class GraveSound : uint8_t { Silence, Shaking, CrossFlight, LidSlide, Pit };

// The animation's state: one set per run, never reset.
struct GraveState {
    GraveStage graveStage = GraveStage::RecordLayout;
    int32_t stageStartTick = 0;
    int32_t graveTop = 0;
    int32_t graveBottom = 0;
    int32_t graveLeft = 0;
    int32_t graveWidth = 0;
    int32_t crossWidth = 0;
    int32_t savedFormLeft = 0;
    int32_t savedFormTop = 0;
    int32_t savedFormWidth = 0;
    int32_t savedFormHeight = 0;
    int32_t savedCrossTop = 0;
    int32_t lidShift = 0;  // -1: no lid; 0 draws the closed lid from the first tick on
    int32_t pitInset = -1; // -1: no pit
    int32_t pitLeft = 0;
    int32_t pitTop = 0;
    int32_t pitWidth = 0;
    int32_t pitHeight = 0;
    int32_t pitStartTop = 0;
    int32_t pitStartHeight = 0;
    bool graveSoundStopped = false;
    // Since the hand-off, another window has had the focus.
    bool promptHadFocus = false;
    // When the command interpreter was started instead of the prompt.
    int32_t fallbackTick = 0;
    int32_t drawnLidShift = -1;
    int32_t drawnPitInset = -1;
    int32_t drawnPitLeft = -1;
    int32_t drawnPitTop = -1;
    int32_t drawnPitWidth = -1;
    int32_t drawnPitHeight = -1;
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
int32_t CrossTopAt(int32_t elapsed, int32_t savedCrossTop, int32_t crossHeight);              // CrossFlight
int32_t LidShiftAt(int32_t elapsed, int32_t graveWidth);                                      // LidSlide
void StraightenPit(GraveState& state, int32_t elapsed);                                       // PitStraighten
void SwellPit(GraveState& state, int32_t elapsed, int32_t windowWidth, int32_t windowHeight); // PitSwell
GraveRect GrowWindow(const GraveState& state, int32_t elapsed, int32_t screenWidth, int32_t screenHeight); // WindowGrow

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
    virtual void PlayGraveSound(GraveSound sound) = 0;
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

// The user is back, after the first 1500 ms of waiting for the user, as
// PromptReturn.h tells: the focus back after the prompt had it, the prompt's
// window closed, or a click on the black window.
class GraveAnimation {
public:
    explicit GraveAnimation(const Platform::TickClock& clock);

    // The tick: one stage step from the real time, then DrawGrave. Clears
    // done while something moves; leaves it untouched while the window is
    // hidden, during the pause but for its last 100 ms, and while the user is
    // away in the prompt.
    void GraveStep(GraveScene& scene, bool& done);

    // A paint asks for everything to be drawn again.
    void SetRepaintAll(bool value) { m_repaintAll = value; }
    bool RepaintAll() const { return m_repaintAll; }

    const GraveState& State() const { return m_state; }
    GraveState& State() { return m_state; }

private:
    void RunStage(GraveScene& scene, int32_t now, int32_t elapsed);
    bool Animating(int32_t elapsed) const;
    void GoTo(GraveStage stage, int32_t now);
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
