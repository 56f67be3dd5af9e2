#pragma once

#include "finale/GraveAnimation.h"

#include <utility>
#include <vector>

// The window of the grave as a plain record, in its design layout on a
// 1024 x 768 screen: what the animation does to it can be read back.
class FakeGraveScene final : public GraveScene {
public:
    bool visible = true;
    GraveRect marker {240, 185, 161, 233};
    GraveRect cross {264, 24, 113, 161};
    GraveRect window {212, 159, 600, 450};
    int32_t screenWidth = 1024;
    int32_t screenHeight = 768;
    bool black = false;
    bool active = true;
    int random = 0; // Random(n) answers min(random, n - 1)
    int started = 0;
    int ended = 0;
    int fallbacks = 0;
    int waysAfterTheFirst = 1;    // the terminals and the interpreter left after the first start
    bool fellBackAtStart = false; // the hand-off itself took the fallback
    bool clicked = false;
    Platform::PromptWindow prompt = Platform::PromptWindow::Unwatched;
    bool closedWithOk = false;
    std::vector<GraveSound> sounds;
    std::vector<GraveDrawing> drawings;

    bool Visible() const override { return visible; }
    GraveRect GraveMarker() const override { return marker; }
    GraveRect Cross() const override { return cross; }
    void SetCrossTop(int32_t top) override { cross.top = top; }
    GraveRect Window() const override { return window; }
    void SetWindowLeft(int32_t left) override { window.left = left; }
    void SetWindowTop(int32_t top) override { window.top = top; }
    void SetWindowWidth(int32_t width) override { window.width = width; }
    void SetWindowHeight(int32_t height) override { window.height = height; }
    int32_t ScreenWidth() const override { return screenWidth; }
    int32_t ScreenHeight() const override { return screenHeight; }
    void TurnBlack() override { black = true; }
    void PlayGraveSound(GraveSound sound) override { sounds.push_back(sound); }
    int Random(int n) override { return random < n ? random : n - 1; }
    void StartCommandPrompt() override
    {
        ++started;
        fallbacks += fellBackAtStart ? 1 : 0;
    }
    void EndCommandPrompt() override { ++ended; }
    Platform::PromptWindow WatchPrompt() override { return prompt; }
    bool PromptFellBack() const override { return fallbacks >= waysAfterTheFirst; }
    void StartPromptFallback() override { ++fallbacks; }
    bool TakeClick() override { return std::exchange(clicked, false); }
    bool ActiveApplication() const override { return active; }
    void CloseWithOk() override { closedWithOk = true; }
    void Draw(const GraveDrawing& drawing, const GraveState&) override { drawings.push_back(drawing); }
};
