// The commands that draw from the generator: the two shuffles and the key word generator.
#include "ui/Borkanverfahren.h"

#include "core/Befehlsregeln.h"
#include "core/Mischen.h"
#include "dateien/Zeichensatz.h"
#include "ui/Passwort.h"
#include "ui/bedienelemente/Textbereich.h"
#include "ui/befehle/Meldungen.h"
#include "ui/befehle/Sanduhr.h"

#include <QAction>
#include <QPlainTextEdit>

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
    mischen(PasswordDlg->abfragen().toStdString());
}

void TBorkan::mischen(const std::string& codezahl)
{
    const std::string_view basis =
        Standardzufall->isChecked() ? borkan::StandardAlphabet : borkan::ErweitertAlphabet;
    // Built apart and stored in one step: nothing runs in between, the draws are the same.
    alphabetSetzen(borkan::AlphabetAusCodezahl(Generator, codezahl, basis));
}

void TBorkan::codezahlEinstellen(bool erweitert, int32_t codezahl)
{
    (erweitert ? ErweitertZufall : Standardzufall)->setChecked(true);
    mischen(std::to_string(codezahl));
}

void TBorkan::generierenClick()
{
    const int32_t laenge = borkan::SchluesselwortLaengeLesen(PasswordDlg->abfragen().toStdString());
    if (const auto abgelehnt = borkan::SchluesselwortLaengePruefen(laenge)) {
        meldungen::zeigen(this, meldungen::Art::Fehler, zeichensatz::ausUtf8(*abgelehnt));
        return;
    }
    Sanduhr sanduhr;
    const std::string wort =
        borkan::SchluesselwortErzeugen(Generator, Alphabet, AlphabetLaenge, laenge);
    textbereich::setzen(Schluesselwort, zeichensatz::dekodieren(wort) + QLatin1Char('\n'));
}
