// The main window's file commands: load an area from a file, save an area to one.
#include "ui/Borkanverfahren.h"

#include "dateien/Dateifehler.h"
#include "dateien/Textdatei.h"
#include "ui/bedienelemente/Kapazitaet.h"
#include "ui/bedienelemente/Reihen.h"
#include "ui/bedienelemente/Textbereich.h"
#include "ui/befehle/Meldungen.h"
#include "ui/befehle/Sanduhr.h"
#include "ui/befehle/Speichervorgang.h"
#include "ui/umgebung/Bildschirm.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QPlainTextEdit>

#include <algorithm>

namespace {

const QStringList TextFilter = {
    QStringLiteral("TextDateien (*.txt)"), QStringLiteral("SchlüsselDateien (*.swd)"),
    QStringLiteral("Code-Dateien (*.cod)"), QStringLiteral("Alle (*.*)")};
const QStringList SchluesselFilter = {QStringLiteral("SchlüsselDateien (*.swd)")};
const QStringList CodeFilter = {QStringLiteral("Code-Dateien (*.cod)")};

// What a dialog carries from one showing to the next. It lives on the dialog because
// the two commands that share a dialog share it too.
constexpr char LetzteDatei[] = "borkanLetzteDatei";
constexpr char LetzterFilter[] = "borkanLetzterFilter";

// The dialog, made the first time a command needs it; from then on it keeps what it
// was last given.
QFileDialog* bereitstellen(QFileDialog*& dialog, QWidget* fenster, const char* name,
                           QFileDialog::AcceptMode art)
{
    if (!dialog) {
        dialog = new QFileDialog(fenster);
        dialog->setObjectName(QLatin1String(name));
        dialog->setAcceptMode(art);
    }
    return dialog;
}

// Shows the dialog with the command's filters; returns the chosen file, or nothing.
QString waehlen(QFileDialog* dialog, const QStringList& filter, const QString& endung)
{
    dialog->setNameFilters(filter);
    dialog->setDefaultSuffix(endung);
    // The kept number may belong to the other command's longer list.
    const int nummer = dialog->property(LetzterFilter).toInt();
    dialog->selectNameFilter(filter.value(nummer, filter.first()));
    // Last: a save dialog rewrites the name's extension whenever its filter changes.
    const QString letzte = dialog->property(LetzteDatei).toString();
    if (letzte.isEmpty())
        dialog->setDirectory(QDir::currentPath());
    else
        dialog->selectFile(letzte);
    if (!dialog->testAttribute(Qt::WA_Resized))
        dialog->adjustSize();
    // Horizontally centred on the main window's screen, a third of the free height above.
    const QWidget* hauptfenster = dialog->parentWidget();
    bildschirm::mitRahmenPlatzieren(dialog, hauptfenster->screen(), 3);

    const int ergebnis = dialog->exec();
    // The name field's completion list is a window of its own and may still be open
    // when Enter accepted the typed name; it would take the next key from the main window.
    for (QCompleter* ergaenzung : dialog->findChildren<QCompleter*>())
        ergaenzung->popup()->hide();
    if (ergebnis != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return {};
    const QString datei = dialog->selectedFiles().constFirst();
    dialog->setProperty(LetzteDatei, datei);
    dialog->setProperty(LetzterFilter,
                        std::max<qsizetype>(0, filter.indexOf(dialog->selectedNameFilter())));
    return datei;
}

void laden(QWidget* fenster, QFileDialog*& dateiLesen, QPlainTextEdit* bereich,
           const QStringList& filter)
{
    QFileDialog* dialog = bereitstellen(dateiLesen, fenster, "DateiLesen", QFileDialog::AcceptOpen);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    // A typed name of a missing file comes back and fails when it is read.
    dialog->setFileMode(QFileDialog::AnyFile);
    const QString datei = waehlen(dialog, filter, QStringLiteral("swd"));
    if (datei.isEmpty()) {
        meldungen::zeigen(fenster, meldungen::Art::Fehler,
                          QStringLiteral("Es wurde keine Datei gewählt!"));
        return;
    }
    Sanduhr sanduhr;
    const QString text = textdatei::textAusInhalt(textdatei::lesen(datei));
    kapazitaet::pruefen(text, reihen::reihenLaenge(bereich));
    textbereich::setzen(bereich, text);
}

void speichern(QWidget* fenster, QFileDialog*& dateiSpeichern, const QPlainTextEdit* bereich,
               const QStringList& filter, const QString& endung)
{
    if (!textbereich::hatZeilen(bereich)) {
        meldungen::zeigen(fenster, meldungen::Art::Bestaetigung, QStringLiteral("Keine Daten!"));
        return;
    }
    // Before the dialog, so that a text that cannot be stored costs no choice of a file.
    Sanduhr umwandeln;
    const QByteArray inhalt = textdatei::inhaltAusText(textbereich::text(bereich));
    umwandeln.aus();
    QFileDialog* dialog =
        bereitstellen(dateiSpeichern, fenster, "DateiSpeichern", QFileDialog::AcceptSave);
    // The overwrite question is the one option left on.
    dialog->setOptions(QFileDialog::DontUseNativeDialog);
    const QString datei = waehlen(dialog, filter, endung);
    const QString nichtGespeichert = QStringLiteral("Die Datei wurde nicht gespeichert!");
    if (datei.isEmpty()) {
        meldungen::zeigen(fenster, meldungen::Art::Warnung, nichtGespeichert);
        return;
    }
    QStringList reste;
    try {
        reste = speichervorgang::speichern(fenster, datei, inhalt);
    } catch (const dateifehler::Abgebrochen&) {
        meldungen::zeigen(fenster, meldungen::Art::Warnung, nichtGespeichert);
        return;
    }
    for (const QString& rest : reste)
        meldungen::zeigen(fenster, meldungen::Art::Information,
                          dateifehler::restHinweis(datei, rest) + QLatin1Char('.'));
}

} // namespace

void TBorkan::LadenClick()
{
    laden(this, DateiLesen, Eingabe, TextFilter);
}

void TBorkan::SpeichernClick()
{
    speichern(this, DateiSpeichern, Ausgabe, CodeFilter, QStringLiteral("cod"));
}

void TBorkan::SWLadenClick()
{
    laden(this, DateiLesen, Schluesselwort, SchluesselFilter);
}

void TBorkan::SwSpeichernClick()
{
    speichern(this, DateiSpeichern, Schluesselwort, SchluesselFilter, QStringLiteral("swd"));
}
