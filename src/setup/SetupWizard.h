#pragma once

#include "platform/app/Screen.h"
#include "shell/ShowScreen.h"

#include <QImage>
#include <cstdint>

class QLabel;
class ExitQuestion;
struct SetupStage;
class QRadioButton;

inline constexpr uint8_t kBlendFactorMax = 50;

// What the wizard remembers for the whole run: showing it again neither
// restarts the fade nor brings back the typical setup's first answer.
struct WizardRunState {
    uint8_t blendFactor = kBlendFactorMax; // 0 shows the skeleton, 50 the computer
    bool blendRising = false;
    int32_t blendRow = 0; // the next row to blend
    bool firstTypical = true;
};

// The setup wizard: four setup types and a Next button. Typical, portable
// and compact open their joke dialogs and come back here; only custom closes
// the wizard with OK. While it is visible the computer of its picture
// dissolves into a red skull and back, one pixel row per idle call.
class SetupWizard : public ShowScreen {
    Q_OBJECT
public:
    // The wizard opens the other dialogs of its stage.
    explicit SetupWizard(const SetupStage& stage, ExitQuestion& exitQuestion, QWidget* parent = nullptr);

    // Tick of the idle scheduler, every 500 ms: blends one row of the
    // skeleton over the computer and clears done while rows of the pass
    // remain, so the 91 rows of a pass run back to back with one factor;
    // the picture on screen changes once, after the last row.
    void BlendSkeletonRow(bool& done);

    // Routes the chosen setup type (Next, or Enter as the default button).
    void ButtonNextClick();

    // The wizard picture as it is now, with the latest complete pass on it.
    const QImage& WizardPicture() const { return m_wizPicture; }
    // The undisturbed computer under the skeleton, and the skeleton itself.
    const QImage& BackPiece() const { return m_backPiece; }
    const QImage& SkelCopy() const { return m_skelCopy; }
    int SkelOffsetX() const { return m_skelOffsetX; }
    int SkelOffsetY() const { return m_skelOffsetY; }
    // The run-long state, open to tests that start the fade elsewhere.
    WizardRunState& RunState() { return m_run; }

protected:
private:
    void FormCreate();
    void ShowBlendOut();

    QLabel* m_imageWiz = nullptr;
    QRadioButton* m_radioMax = nullptr;
    QRadioButton* m_radioPort = nullptr;
    QRadioButton* m_radioMin = nullptr;
    QRadioButton* m_radioCust = nullptr;
    // The picture ImageWiz shows; each completed pass is drawn onto it.
    QImage m_wizPicture;
    QImage m_skelCopy;
    QImage m_backPiece;
    QImage m_blendOut;
    int m_skelOffsetX = 0;
    int m_skelOffsetY = 0;
    WizardRunState m_run;
    const SetupStage& m_stage;
};

// Colours as the old colour reference: byte 0 red, 1 green, 2 blue, and
// byte 3 a flag, 2 marking a palette-relative colour.
using ColorRef = uint32_t;
inline constexpr ColorRef kPaletteRelative = 0x02000000u;
ColorRef ToColorRef(QRgb rgb);
// The flag byte does not reach the screen: without a palette the blended
// RGB value itself is shown.
QRgb ToRgb(ColorRef color);

// channel + ((target - channel) * factor) / 50, truncated toward zero, so
// it always lies between the two; factor 0 keeps the channel, 50 gives the
// target.
void BlendChannel(uint8_t& channel, uint8_t target, uint8_t factor);
// The skeleton colour moved toward the piece colour by factor/50 in each of
// red, green and blue, marked palette-relative.
ColorRef BlendColor(ColorRef skeleton, ColorRef piece, uint8_t factor);
// One row of the fade: out's row `row` from the skeleton's and the piece's,
// column by column. All three images are 32-bit and of one size.
void BlendImageRow(const QImage& skeleton, const QImage& piece, QImage& out, int row, uint8_t factor);

// The factor of the next pass: one step in the current direction, turning
// at 0 and at 50, so that each end value is used for one pass.
struct BlendStep {
    uint8_t factor;
    bool rising;
};
BlendStep NextBlendFactor(uint8_t factor, bool rising);
