/*
 * Runs the wizard page on which the user picks a kind of installation, while a skeleton fades in
 * and out over the pictured computer. The fade is computed one row per idle tick into a separate
 * image and drawn into the wizard's picture only when all rows are done. The Next button opens the
 * dialogs of the chosen kind; only the custom choice closes the wizard with OK. The row, the
 * factor and its direction live in m_run between ticks, as does the mark of the first typical
 * attempt.
 */
#include "SetupWizard.h"

#include "CompactInstall.h"
#include "PortableChoice.h"
#include "PortableWarning.h"
#include "SetupStage.h"
#include "TypicalProblem.h"
#include "TypicalResult.h"
#include "assets/Pictures.h"
#include "platform/app/FormBuilder.h"
#include "platform/app/IdleDriver.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

// Puts red in the lowest byte, where QRgb has blue, and drops the alpha: 0xFF112233 becomes
// 0x00332211.
ColorRef ToColorRef(QRgb rgb) { return ColorRef(qRed(rgb)) | ColorRef(qGreen(rgb)) << 8 | ColorRef(qBlue(rgb)) << 16; }

// Reads the three low bytes only, so whatever stands in the top byte has no effect; qRgb makes the
// pixel opaque.
QRgb ToRgb(ColorRef color) { return qRgb(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF); }

// Moves the channel towards the target by factor / kBlendFactorMax of the distance: 0 leaves it
// alone, kBlendFactorMax lands exactly on the target.
void BlendChannel(uint8_t& channel, uint8_t target, uint8_t factor)
{
    // Signed, because the distance is negative when the target is darker.
    const int32_t v = channel;
    // C++ division truncates toward zero, as the fade needs: 255 toward 0
    // with 49 gives 255 - 249 = 6, not 5.
    channel = static_cast<uint8_t>(v + ((int32_t(target) - v) * factor) / kBlendFactorMax);
}

// The piece is the target, so a growing factor makes the skeleton vanish: at 0 it shows alone, at
// kBlendFactorMax only the background piece is left.
ColorRef BlendColor(ColorRef skeleton, ColorRef piece, uint8_t factor)
{
    ColorRef result = skeleton;
    for (int shift = 0; shift <= 16; shift += 8) {
        auto channel = static_cast<uint8_t>(result >> shift);
        BlendChannel(channel, static_cast<uint8_t>(piece >> shift), factor);
        // Clears and refills one byte, leaving the channels already blended and those still to
        // come.
        result = (result & ~(ColorRef(0xFF) << shift)) | ColorRef(channel) << shift;
    }
    // Added, not or-ed, so the skeleton colour must come with an empty top byte, as ToColorRef
    // gives it.
    return result + kPaletteRelative;
}

// Reads and writes pixels as whole QRgb values: all three images must have 32 bits a pixel,
// contain the row and be at least as wide as the skeleton.
void BlendImageRow(const QImage& skeleton, const QImage& piece, QImage& out, int row, uint8_t factor)
{
    const auto* s = reinterpret_cast<const QRgb*>(skeleton.constScanLine(row));
    const auto* b = reinterpret_cast<const QRgb*>(piece.constScanLine(row));
    auto* o = reinterpret_cast<QRgb*>(out.scanLine(row));
    for (int x = 0; x < skeleton.width(); ++x)
        o[x] = ToRgb(BlendColor(ToColorRef(s[x]), ToColorRef(b[x]), factor));
}

// Swings the factor between 0 and kBlendFactorMax. The direction turns before the step, so 0 while
// falling gives 1 and rising, and the unsigned value never wraps below 0.
BlendStep NextBlendFactor(uint8_t factor, bool rising)
{
    if ((rising && factor >= kBlendFactorMax) || (!rising && factor == 0))
        rising = !rising;
    return {static_cast<uint8_t>(rising ? factor + 1 : factor - 1), rising};
}

namespace {

using Platform::ControlKind;

Platform::ControlSpec Radio(const char* name, int top, const char* caption, unsigned flags = Platform::NoFlags)
{
    return {.kind = ControlKind::RadioButton,
        .name = name,
        .place = {224, top, 81, 17},
        .text = QString::fromUtf8(caption),
        .flags = flags};
}

Platform::ControlSpec Label(const char* name, Platform::Place place, const char* text)
{
    return {.kind = ControlKind::Label, .name = name, .place = place, .text = QString::fromUtf8(text)};
}

// Takes the function that makes the picture, not the picture, so writing the description loads
// nothing.
Platform::ControlSpec Icon(const char* name, int top, QPixmap (*picture)())
{
    return {.kind = ControlKind::Image, .name = name, .place = {176, top, 32, 32}, .picture = picture};
}

QPixmap WizardPixmap() { return QPixmap::fromImage(Pictures::WizardPicture()); }
QPixmap SkullPixmap() { return QPixmap::fromImage(Pictures::SkullPicture()); }

// ImageSkel stays hidden and only marks where the skeleton goes; FormCreate reads its position.
// ButtonNext has no modal result, since ButtonNextClick decides whether the wizard closes.
Platform::FormSpec WizFormSpec()
{
    Platform::ControlSpec setup = Label("LabelSetup", {176, 16, 401, 73}, QT_TRANSLATE_NOOP("WizForm", "Сетап Опшнс"));
    setup.font = {.pixelHeight = 30, .color = Qt::black};
    return {.name = "WizForm",
        .frame = Platform::Frame::Single,
        .caption = QStringLiteral("Virus Wizard"),
        .clientWidth = 593,
        .clientHeight = 391,
        .controls = {
            setup,
            Label("LabelSetupInfo", {176, 64, 401, 57},
                QT_TRANSLATE_NOOP("WizForm", "   Щелкни вид от установка ты предпочитать, а затем щелкни Следующий")),
            {.kind = ControlKind::Image, .name = "ImageWiz", .place = {16, 40, 140, 260}, .picture = &WizardPixmap},
            {.kind = ControlKind::Image,
                .name = "ImageSkel",
                .place = {58, 60, 77, 91},
                .flags = Platform::Hidden,
                .picture = &SkullPixmap},
            Icon("ImageWizMax", 112, &Pictures::TypicalIcon),
            Icon("ImageWizPort", 160, &Pictures::PortableIcon),
            Icon("ImageWizMin", 208, &Pictures::CompactIcon),
            Icon("ImageWizCust", 272, &Pictures::CustomIcon),
            Radio("RadioButtonMax", 120, "T&ypical", Platform::Checked),
            Radio("RadioButtonPort", 168, "Portabl&e"),
            Radio("RadioButtonMin", 216, "Co&mpact"),
            Radio("RadioButtonCust", 280, "Custom&"),
            Label("LabelMax", {320, 120, 257, 41}, QT_TRANSLATE_NOOP("WizForm", "Установка на типичный компьютер")),
            Label("LabelPort", {320, 160, 257, 49}, QT_TRANSLATE_NOOP("WizForm", "Установка на портативный компьютер")),
            Label("LabelMin", {320, 216, 257, 33}, QT_TRANSLATE_NOOP("WizForm", "Установка на компакт")),
            Label("LabelCust", {320, 256, 257, 81},
                QT_TRANSLATE_NOOP("WizForm",
                    "Костюмная установка. Это специальная установка для задвинутых пользователей и модельеров")),
            // A bottom-line bevel 9 pixels high draws only its lowest two rows,
            // which is the dividing line placed here.
            {.kind = ControlKind::Bevel, .name = "BevelWiz", .place = {16, 335, 561, 2}},
            {.kind = ControlKind::Button,
                .name = "ButtonBack",
                .place = {208, 352, 120, 26},
                .text = QT_TRANSLATE_NOOP("WizForm", "< &Предудющий"),
                .flags = Platform::Disabled},
            {.kind = ControlKind::Button,
                .name = "ButtonNext",
                .place = {328, 352, 123, 26},
                .text = QT_TRANSLATE_NOOP("WizForm", "&Следующий >"),
                .flags = Platform::Default},
            {.kind = ControlKind::Button,
                .name = "ButtonCancel",
                .place = {478, 352, 99, 26},
                .text = QT_TRANSLATE_NOOP("WizForm", "&Выход"),
                .flags = Platform::Cancel,
                .modalResult = Platform::mrCancel},
        },
        .icons = Platform::BorderIcons::Close};
}

QImage Rgb32(const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); }

} // namespace

// The stage is only referred to here. Its other dialogs are made after the wizard, so they must
// not be used before Next is clicked.
SetupWizard::SetupWizard(const SetupStage& stage, ExitQuestion& exitQuestion, QWidget* parent)
    : ShowScreen(exitQuestion, parent)
    , m_stage(stage)
{
    Platform::BuildForm(*this, WizFormSpec());
    m_imageWiz = Platform::Find<QLabel>(*this, "ImageWiz");
    m_radioMax = Platform::Find<QRadioButton>(*this, "RadioButtonMax");
    m_radioPort = Platform::Find<QRadioButton>(*this, "RadioButtonPort");
    m_radioMin = Platform::Find<QRadioButton>(*this, "RadioButtonMin");
    m_radioCust = Platform::Find<QRadioButton>(*this, "RadioButtonCust");
    connect(
        Platform::Find<QPushButton>(*this, "ButtonNext"), &QPushButton::clicked, this, &SetupWizard::ButtonNextClick);
    // Comes last because it needs the built controls and m_imageWiz.
    FormCreate();
}

void SetupWizard::FormCreate()
{
    // The fade works on true-colour copies: without a display palette the
    // blended RGB values are shown as they are.
    m_wizPicture = Rgb32(Pictures::WizardPicture());
    m_skelCopy = Rgb32(Pictures::SkullPicture());
    // Starts with undefined pixels; the fade writes its rows before the image is drawn.
    m_blendOut = QImage(m_skelCopy.size(), QImage::Format_RGB32);
    const QLabel* imageSkel = Platform::Find<QLabel>(*this, "ImageSkel");
    // The picture's own coordinates, not the form's: 58 - 16 = 42 across and 60 - 40 = 20 down.
    m_skelOffsetX = imageSkel->x() - m_imageWiz->x();
    m_skelOffsetY = imageSkel->y() - m_imageWiz->y();
    // Taken once, before any pass has drawn over the computer.
    m_backPiece = m_wizPicture.copy(m_skelOffsetX, m_skelOffsetY, m_skelCopy.width(), m_skelCopy.height());
    m_imageWiz->setPixmap(QPixmap::fromImage(m_wizPicture));
}

// Blends one row per call. With a skeleton 91 rows high, 90 calls ask for another pass at once and
// the 91st shows the result.
void SetupWizard::BlendSkeletonRow(bool& done)
{
    // The row and factor are kept, so a fade interrupted by hiding goes on where it stopped.
    if (!isVisible())
        return;
    // The factor moves only at the start of a picture, so all its rows are blended alike.
    if (m_run.blendRow <= 0) {
        m_run.blendRow = 0;
        const BlendStep next = NextBlendFactor(m_run.blendFactor, m_run.blendRising);
        m_run.blendFactor = next.factor;
        m_run.blendRising = next.rising;
    }
    BlendImageRow(m_skelCopy, m_backPiece, m_blendOut, m_run.blendRow, m_run.blendFactor);
    ++m_run.blendRow;
    if (m_run.blendRow < m_skelCopy.height()) {
        // The rows are work towards one picture, shown when the last is
        // done: they go at the machine's speed, not one a frame.
        done = false;
        Platform::RequestPassAtOnce();
        return;
    }
    ShowBlendOut();
    m_run.blendRow = 0;
}

// Covers the previous step completely. Nothing builds up, because the blend reads the untouched
// m_skelCopy and m_backPiece, not the picture drawn on here.
void SetupWizard::ShowBlendOut()
{
    {
        // The inner block ends the painter before the image it paints on is turned into a pixmap.
        QPainter painter(&m_wizPicture);
        painter.drawImage(m_skelOffsetX, m_skelOffsetY, m_blendOut);
    }
    m_imageWiz->setPixmap(QPixmap::fromImage(m_wizPicture));
}

// Typical, portable and compact return to the open wizard whatever their dialogs answer, so the
// user can choose again.
void SetupWizard::ButtonNextClick()
{
    // Each choice is tested on its own; exactly one of them is selected.
    if (m_radioMax->isChecked()) {
        if (m_run.firstTypical) {
            m_stage.MaxForm->ShowModal();
            // Cleared whatever the dialog returned: from the second attempt on, the result dialog
            // appears instead.
            m_run.firstTypical = false;
        } else {
            m_stage.MxWrForm->ShowModal();
        }
    }
    if (m_radioPort->isChecked() && m_stage.PortForm->ShowModal() == Platform::mrOk) {
        // The loop needs no body: showing the warning is the condition itself, and any result but
        // OK ends it.
        while (m_stage.PrNwForm->ShowModal() == Platform::mrOk) { }
    }
    if (m_radioMin->isChecked())
        m_stage.CmpForm->ShowModal();
    // The OK result is what lets RunSequence go on to the custom installation.
    if (m_radioCust->isChecked())
        SetModalResult(Platform::mrOk);
}
