#pragma once
#include <QString>

// The program's own texts that more than one window uses, held in one place.
namespace texte {

inline const QString VorgabeSchluesselwort = QStringLiteral("KALTERWINDUEBERDENFELDERN");
inline const QString VorgabeEingabe = QStringLiteral("ISOLIERUNGUNDWIRKUNGDESNERVENGIFTESAPSIEBEN");

// Follows the year in the main window's caption.
inline const QString TitelZusatz = QStringLiteral(" von Hurlo Borkan");
inline const QString Copyright = QStringLiteral("© Hurlo Borkan");
inline const QString Hinweis = QStringLiteral(
    "Verschlüsselt und entschlüsselt Texte mit einem Schlüsselwort nach dem Borkanverfahren.");
// Short enough that the links, grown on hover, stay inside the information panel.
inline const QString InternetText = QStringLiteral("www.borkan.example");
inline const QString InternetAdresse = QStringLiteral("https://www.borkan.example/");
inline const QString MailAdresse = QStringLiteral("hurlo@borkan.example");
inline const QString MailBetreff = QStringLiteral("Probieren");
inline const QString AutorHinweis = QStringLiteral("Hurlo Borkan, der Erfinder des Verfahrens");

} // namespace texte
