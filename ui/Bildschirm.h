#pragma once
#include <QSize>

class QScreen;
class QWidget;

// Where the program's windows, message boxes and file dialogs appear.
namespace bildschirm {

// Moves a window of outer size `aussen` onto the free area of `schirm` (the primary
// screen when null): horizontally centred, with 1/`teiler` of the spare height above it.
void platzieren(QWidget* fenster, const QScreen* schirm, QSize aussen, int teiler);

// In the middle of the window's own screen.
void zentrieren(QWidget* fenster);

} // namespace bildschirm
