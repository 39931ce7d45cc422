// The main window's file commands: load an area from a file, save an area to one.
#include "ui/Borkanverfahren.h"

#include "ui/Meldungen.h"
#include "ui/Textbereich.h"
#include "dateien/Textdatei.h"

#include <QDir>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QScreen>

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

// Horizontally centred on the main window's screen, a third of the free height above.
void platzieren(QDialog* dialog, const QWidget* hauptfenster)
{
    const QScreen* bildschirm = hauptfenster->screen();
    if (!bildschirm)
        return;
    if (!dialog->testAttribute(Qt::WA_Resized))
        dialog->adjustSize();
    const QRect frei = bildschirm->availableGeometry();
    const QSize groesse = dialog->frameGeometry().size();
    dialog->move(frei.left() + (frei.width() - groesse.width()) / 2,
                 frei.top() + std::max(0, (frei.height() - groesse.height()) / 3));
}

// Shows the dialog with the command's filters; returns the chosen file, or nothing.
QString waehlen(QFileDialog* dialog, QWidget* hauptfenster, const QStringList& filter,
                const QString& endung)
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
    platzieren(dialog, hauptfenster);

    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return {};
    const QString datei = dialog->selectedFiles().constFirst();
    dialog->setProperty(LetzteDatei, datei);
    dialog->setProperty(LetzterFilter,
                        std::max<qsizetype>(0, filter.indexOf(dialog->selectedNameFilter())));
    return datei;
}

void laden(TBorkan* fenster, QPlainTextEdit* bereich, const QStringList& filter)
{
    QFileDialog* dialog = fenster->DateiLesen;
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    // A typed name of a missing file comes back and fails when it is read.
    dialog->setFileMode(QFileDialog::AnyFile);
    const QString datei = waehlen(dialog, fenster, filter, QStringLiteral("swd"));
    if (datei.isEmpty()) {
        meldungen::zeigen(fenster, meldungen::Art::Fehler,
                          QStringLiteral("Es wurde keine Datei gewählt!"));
        return;
    }
    textbereich::setzen(bereich, textdatei::textAusInhalt(textdatei::lesen(datei),
        bereich->lineWrapMode() == QPlainTextEdit::NoWrap ? kapazitaet::Darstellung::Ungebrochen
                                                          : kapazitaet::Darstellung::Umbrochen));
}

void speichern(TBorkan* fenster, const QPlainTextEdit* bereich, const QStringList& filter,
               const QString& endung)
{
    if (!textbereich::hatZeilen(bereich)) {
        meldungen::zeigen(fenster, meldungen::Art::Bestaetigung, QStringLiteral("Keine Daten!"));
        return;
    }
    // Before the dialog, so that a text that cannot be stored costs no choice of a file.
    const QByteArray inhalt = textdatei::inhaltAusText(textbereich::text(bereich));
    QFileDialog* dialog = fenster->DateiSpeichern;
    // The overwrite question is the one option left on.
    dialog->setOptions(QFileDialog::DontUseNativeDialog);
    const QString datei = waehlen(dialog, fenster, filter, endung);
    if (datei.isEmpty()) {
        meldungen::zeigen(fenster, meldungen::Art::Warnung,
                          QStringLiteral("Die Datei wurde nicht gespeichert!"));
        return;
    }
    textdatei::schreiben(datei, inhalt);
}

} // namespace

void TBorkan::LadenClick()
{
    laden(this, Eingabe, TextFilter);
}

void TBorkan::SpeichernClick()
{
    speichern(this, Ausgabe, CodeFilter, QStringLiteral("cod"));
}

void TBorkan::SWLadenClick()
{
    laden(this, Schluesselwort, SchluesselFilter);
}

void TBorkan::SwSpeichernClick()
{
    speichern(this, Schluesselwort, SchluesselFilter, QStringLiteral("swd"));
}
