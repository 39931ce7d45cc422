// The commands that draw from the generator: the two shuffles and the key word generator.
#include "ui/Borkanverfahren.h"

#include "core/Mischen.h"
#include "core/Zahlenlesen.h"
#include "dateien/Zeichensatz.h"
#include "ui/Meldungen.h"
#include "ui/Passwort.h"
#include "ui/Sanduhr.h"
#include "ui/Textbereich.h"

#include <QAction>
#include <QLocale>
#include <QPlainTextEdit>

#include <Vorgabe.h>

void TBorkan::StandardZufallClick()
{
    Standardzufall->setChecked(true);
    Zufall();
}

void TBorkan::ErweitertZufallClick()
{
    ErweitertZufall->setChecked(true);
    Zufall();
}

void TBorkan::Zufall()
{
    // The number reader takes UTF-8, so that its message quotes pasted text as it stands.
    const std::string codezahl = PasswordDlg->abfragen().toStdString();
    Generator.StartwertSetzen(borkan::CodezahlLesen(codezahl, borkan::VorgabeCodezahl));
    const std::string_view basis =
        Standardzufall->isChecked() ? borkan::StandardAlphabet : borkan::ErweitertAlphabet;
    // Built apart and stored in one step: nothing runs in between, the draws are the same.
    alphabetSetzen(borkan::AlphabetMischen(Generator, basis));
}

void TBorkan::generierenClick()
{
    const QString feld = PasswordDlg->abfragen();
    const int32_t laenge =
        feld.isEmpty() ? VorgabeSchluesselwortLaenge : borkan::GanzzahlLesen32(feld.toStdString());
    if (laenge > MaxSchluesselwortLaenge) {
        // The number is written the German way whatever the desktop's locale.
        meldungen::zeigen(this, meldungen::Art::Fehler,
                          QStringLiteral("Das Schlüsselwort darf höchstens %1 Zeichen lang sein.")
                              .arg(QLocale(QLocale::German).toString(MaxSchluesselwortLaenge)));
        return;
    }
    Sanduhr sanduhr;
    const std::string wort =
        borkan::SchluesselwortErzeugen(Generator, Alphabet, AlphabetLaenge, laenge);
    textbereich::setzen(Schluesselwort, zeichensatz::dekodieren(wort) + QLatin1Char('\n'));
}
