#pragma once
#include <QStringList>

// Gives each menu item a mnemonic: items marked with "&" claim theirs first, in order;
// the others take the first character of their caption that is a digit or a letter
// A-Z in upper case and that no earlier item of the menu uses.
namespace mnemonik {

QStringList zuweisen(const QStringList& beschriftungen);

} // namespace mnemonik
