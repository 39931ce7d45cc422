#pragma once
#include <QSize>

class QScreen;
class QWidget;

// Where the program's windows, message boxes and file dialogs appear.
namespace bildschirm {

// Moves a window of outer size `aussen` onto the free area of `schirm` (the primary
// screen when null): horizontally centred, with 1/`teiler` of the spare height above it.
void platzieren(QWidget* fenster, const QScreen* schirm, QSize aussen, int teiler);

// Places the window by its frame: at once by the frame known now, and once more when
// the window manager's frame becomes known after the window is shown, so that the
// frame, title bar included, is what stands in the middle. `schirm`: as above.
void mitRahmenPlatzieren(QWidget* fenster, const QScreen* schirm, int teiler);

// In the middle of the window's own screen, by its frame.
void zentrieren(QWidget* fenster);

} // namespace bildschirm
