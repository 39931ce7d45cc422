#pragma once
#include <QAccessible>

class QWidget;
class ZahlenreiheAnzeige;

// What a screen reader learns of the program, where Qt's accessibility says it wrong or
// not at all: the number row and key word areas as texts that answer from their rows
// (ui/ZahlenreiheZugang.h, ui/SchluesselwortZugang.h), the clickable labels with the
// action that clicks them, the radio items of the menus with their check mark, a panel
// as a panel, and nothing of what is typed into a password field.
namespace zugang {

// Registers the descriptions with Qt's accessibility; once is enough, more is harmless.
void einrichten();

// Tell a listening screen reader that the number row's text changed (it was `vorher`), or
// its caret or selection moved. Nothing is built while none listens.
void zahlenreiheGeaendert(ZahlenreiheAnzeige* z, const QString& vorher);
void zahlenreiheMarkiert(ZahlenreiheAnzeige* z);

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
