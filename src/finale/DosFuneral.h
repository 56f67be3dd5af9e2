#pragma once

#include "GraveAnimation.h"
#include "platform/app/Screen.h"
#include "shell/ShowScreen.h"

#include <cstdint>
#include <memory>

class ExitQuestion;
class PromptHandOff;
class QPainter;
class QLabel;
class QPolygon;
namespace Platform {
class CoalescedGeometry;
}

// The grave of DOS: the window shakes, the cross flies away, the lid slides
// aside, the pit swallows the window, the black window covers the screen and
// a real command prompt opens. The screen ends with OK once the user is back.
class DosFuneral : public ShowScreen {
    Q_OBJECT
public:
    // The grave runs on `clock` and opens the prompt through `handOff`;
    // both outlive the screen.
    DosFuneral(ExitQuestion& exitQuestion, const Platform::TickClock& clock, PromptHandOff& handOff,
        QWidget* parent = nullptr);
    ~DosFuneral() override;

    // Tick of the idle scheduler, at every idle pass; the paint events run it
    // too.
    void GraveStep(bool& done);
    // A stage's sound; Silence stops the one playing.
    void PlayGraveSound(GraveSound sound);

    const GraveState& Grave() const { return m_animation.State(); }
    bool RepaintAll() const { return m_animation.RepaintAll(); }
    Platform::CoalescedGeometry& WindowGeometry() { return *m_geometry; }

protected:
    void FormHide() override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    class Scene;

    void StyleCrossPlate();
    void TurnBlack();
    void Draw(const GraveDrawing& drawing, const GraveState& state);
    void Fill(const QPolygon& figure, const QColor& color);

    GraveAnimation m_animation;
    std::unique_ptr<Scene> m_scene;
    PromptHandOff& m_handOff;
    Platform::CoalescedGeometry* m_geometry = nullptr;
    QWidget* m_paintBoxGrave = nullptr;
    QWidget* m_panelCross = nullptr;
    // Set only while a paint event draws; otherwise a change asks for a
    // repaint of the area it touches.
    QPainter* m_painter = nullptr;
    bool m_clicked = false;
    QRect m_lidOnScreen;
    QRect m_pitOnScreen;
};
