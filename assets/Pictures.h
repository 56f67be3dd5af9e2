#pragma once

#include <QImage>
#include <QList>
#include <QPixmap>
#include <QRgb>

// The program's own pictures. Each is drawn as an XPM text file in
// assets/pictures and compiled into the program as a Qt resource; change the
// text, rebuild, and the screens show the new picture.
//
// Icons use the 16 colours of the VGA palette and are transparent around
// their drawing. The pixmaps need a running QGuiApplication.
namespace Pictures {

// The 256-entry colour table that the wizard picture and the skull share, so
// that the wizard's fade can blend them on one palette:
//   0-15    the 16 VGA colours: black, maroon, green, olive, navy, purple,
//           teal, silver, grey, red, lime, yellow, blue, fuchsia, aqua, white
//   16-231  a 6 x 6 x 6 colour cube with the levels 0, 51, 102, 153, 204, 255:
//           index 16 + 36 r + 6 g + b for the level numbers r, g, b (0-5)
//   232-255 greys from 8 to 238 in steps of 10
// The pictures use only colours of this table; a colour that appears twice
// (black, white and the other full-level VGA colours also lie in the cube)
// always takes its first index.
QList<QRgb> WizardPalette();

// ImageWiz: 140 x 260, a computer, an open box and stacks of floppy disks.
// Format_Indexed8 with WizardPalette().
QImage WizardPicture();

// ImageSkel: 77 x 91, a red skull with crossbones on the wizard picture's
// background. It is drawn to lie over the wizard picture at (42, 20), where it
// covers the computer: every pixel of it that is not background falls on the
// computer. Format_Indexed8 with WizardPalette().
QImage SkullPicture();

// 16 x 16: the main window's icon, a diskette with a red skull.
QPixmap ProgramIcon();

// 32 x 32 icons, transparent around the drawing.
QPixmap SearchIcon();     // ImageWait of the hardware search: a computer with a setup box
QPixmap TypicalIcon();    // ImageWizMax: a desktop computer
QPixmap PortableIcon();   // ImageWizPort: a pocket calculator
QPixmap CompactIcon();    // ImageWizMin: a disc on a drive
QPixmap CustomIcon();     // ImageWizCust: a computer struck by a flash
QPixmap ErrorIcon();      // ImageError of the typical-result and quit dialogs: a red circle, a white cross
QPixmap QuestionIcon();   // ImageConfirm of the exit dialog: a blue question mark in a white balloon
QPixmap Disk3ErrorIcon(); // ImageError of the disk-3 prompt: the same with a grey shadow

// ImageMxWr: the error circle as an opaque 32 x 32 bitmap on the dialog grey
// (VGA silver), to be stretched ten times behind the no-space labels.
QPixmap NoSpacePicture();

} // namespace Pictures
