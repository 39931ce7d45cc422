#pragma once
#include <QString>

class QWidget;

// The program's message dialogs: caption and icon follow the kind, buttons are German,
// and the dialog is centred on the screen.
namespace meldungen {

enum class Art { Warnung, Fehler, Information, Bestaetigung };

// Results as the callers compare them.
inline constexpr int Ok = 1;
inline constexpr int Abbruch = 2; // closed by its close box
inline constexpr int Ja = 6;
inline constexpr int Nein = 7;

// One "OK" button.
int zeigen(QWidget* besitzer, Art art, const QString& text);

// "&Ja" (default, Enter) and "&Nein" (Escape).
int fragen(QWidget* besitzer, Art art, const QString& text);

// The system-style box with a stop sign and OK, for errors: owned by `besitzer`
// (nullptr for a box without owner).
void systemFehler(QWidget* besitzer, const QString& titel, const QString& text);

} // namespace meldungen
