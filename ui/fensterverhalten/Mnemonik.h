#pragma once
#include <QStringList>

class QMenu;

// Gives each menu item a mnemonic: items marked with "&" claim theirs first, in order;
// the others take the first character of their caption that is a digit or a letter
// A-Z in upper case and that no earlier item of the menu uses.
namespace mnemonik {

QStringList zuweisen(const QStringList& beschriftungen);

// The same for the items of a finished menu.
void anwenden(QMenu* menue);

} // namespace mnemonik
