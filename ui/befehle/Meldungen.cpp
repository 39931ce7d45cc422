/*
 * Shows modal message boxes and returns which button was pressed. zeigen(), fragen() and
 * systemFehler() differ only in caption, icon and buttons; ausfuehren() builds the box for all
 * three, blocks until it closes and maps the button to a result code.
 */
#include "ui/befehle/Meldungen.h"

#include "ui/aussehen/Aussehen.h"
#include "ui/umgebung/Bildschirm.h"

#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>

namespace meldungen {
namespace {

class Meldungsfenster : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* e) override
    {
        // The base class lays the box out to its text first, so that the centring works from the
        // final size.
        QMessageBox::showEvent(e);
        // Qt centres a box over its owner; the program's boxes sit in the screen's middle.
        bildschirm::zentrieren(this);
    }
};

QString titel(Art art)
{
    // Without a default case, a compiler that checks enum switches can name a kind left out here;
    // a value outside Art gets an empty caption.
    switch (art) {
    case Art::Warnung: return QStringLiteral("Warnung");
    case Art::Fehler: return QStringLiteral("Fehler");
    case Art::Information: return QStringLiteral("Information");
    case Art::Bestaetigung: return QStringLiteral("Bestätigung");
    }
    return {};
}

QMessageBox::Icon symbol(Art art)
{
    switch (art) {
    case Art::Warnung: return QMessageBox::Warning;
    case Art::Fehler: return QMessageBox::Critical;
    case Art::Information: return QMessageBox::Information;
    case Art::Bestaetigung: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

int ausfuehren(QWidget* besitzer, QMessageBox::Icon icon, const QString& caption,
               const QString& text, bool jaNein)
{
    Meldungsfenster box(icon, caption, text, QMessageBox::NoButton, besitzer);
    box.setWindowIcon(aussehen::programmSymbol());
    box.setWindowModality(Qt::ApplicationModal);
    QAbstractButton* ok = nullptr;
    QAbstractButton* ja = nullptr;
    QAbstractButton* nein = nullptr;
    if (jaNein) {
        ja = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
        nein = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
        // addButton() with a text and a role creates a QPushButton, which makes the cast valid.
        box.setDefaultButton(static_cast<QPushButton*>(ja));
        box.setEscapeButton(nein);
    } else {
        ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box.setDefaultButton(static_cast<QPushButton*>(ok));
        box.setEscapeButton(ok);
    }
    box.exec();
    QAbstractButton* gedrueckt = box.clickedButton();
    // Buttons that were not added stay null. Without the test for null, a box closed with no
    // clicked button would match one of them and report Ok or Ja.
    if (gedrueckt && gedrueckt == ok)
        return Ok;
    if (gedrueckt && gedrueckt == ja)
        return Ja;
    if (gedrueckt && gedrueckt == nein)
        return Nein;
    return Abbruch;
}

} // namespace

int zeigen(QWidget* besitzer, Art art, const QString& text)
{
    return ausfuehren(besitzer, symbol(art), titel(art), text, false);
}

int fragen(QWidget* besitzer, Art art, const QString& text)
{
    return ausfuehren(besitzer, symbol(art), titel(art), text, true);
}

void systemFehler(QWidget* besitzer, const QString& titel, const QString& text)
{
    ausfuehren(besitzer, QMessageBox::Critical, titel, text, false);
}

} // namespace meldungen
