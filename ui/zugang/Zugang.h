#pragma once
#include <QAccessible>

class QWidget;
class ZahlenfolgeAnzeige;

// What a screen reader learns of the program, where Qt's accessibility says it wrong or
// not at all: the number row and key word areas as texts that answer from their rows
// (ui/zugang/ZahlenfolgeZugang.h, ui/zugang/SchluesselwortZugang.h), the clickable
// labels with the action that clicks them, the radio items of the menus with their check
// mark, a panel as a panel, the charts with what they show (ui/zugang/DiagrammZugang.h),
// and nothing of what is typed into a password field.
namespace zugang {

// Registers the descriptions with Qt's accessibility; once is enough, more is harmless.
void einrichten();

// The most characters an event tells of a changed text, each side: more than any screen
// shows, and a message that costs nothing to build, send and read. Qt's own areas tell
// the whole text; a number row of ninety million characters is then a D-Bus message of
// 90 MB, and a listener's libdbus reads nothing more while it holds more than 63 MiB of
// messages: every call a reader makes while it handles the event (the source's name,
// role, text) waits for its whole timeout, tens of seconds in which the reader and every
// key that passes through it stand still. A longer change tells the start of each side;
// the reader reads the rest by boundaries, each answered from its row.
inline constexpr int Meldegrenze = 1 << 16;

// Tell a listening screen reader that the number row's text changed, or its caret or
// selection moved. `vorher` is zahlenfolgeStand() taken before the change: the start of
// the text as a change tells it. Nothing is built while none listens.
QString zahlenfolgeStand(ZahlenfolgeAnzeige* z);
void zahlenfolgeGeaendert(ZahlenfolgeAnzeige* z, const QString& vorher);
void zahlenfolgeMarkiert(ZahlenfolgeAnzeige* z);

// Tells a reader again which control has the focus, once the menu that ran a command has
// gone: Qt tells it only when the focus moves, and a menu takes it along in the reader's
// eyes but not in Qt's.
void fokusMelden();

// What a reader calls a plain widget, where its class says nothing (a frame as a panel).
void rolleSetzen(QWidget* w, QAccessible::Role rolle);

// The action a clickable label offers: pressing it clicks the label.
inline QString klickAktion()
{
    return QAccessibleActionInterface::pressAction();
}

} // namespace zugang
