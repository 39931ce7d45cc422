#pragma once
#include <QAccessible>

class QWidget;
class ZahlenreiheAnzeige;

// What a screen reader learns of the program's own controls, which Qt's accessibility
// does not know: the number row area as a read-only text, the clickable labels with
// the action that clicks them.
namespace zugang {

// Registers the descriptions with Qt's accessibility; once is enough, more is harmless.
void einrichten();

// Tell a listening screen reader that the number row's text changed (it was `vorher`), or
// its caret or selection moved. Nothing is built while none listens.
void zahlenreiheGeaendert(ZahlenreiheAnzeige* z, const QString& vorher);
void zahlenreiheMarkiert(ZahlenreiheAnzeige* z);

// The action a clickable label offers: pressing it clicks the label.
inline QString klickAktion()
{
    return QAccessibleActionInterface::pressAction();
}

} // namespace zugang
