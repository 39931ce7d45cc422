/*
 * Builds the main window of the cipher program and carries out its commands. The constructor lays
 * out the text areas, then the menus, and FormCreate sets the starting state last. Menu handlers
 * change the shared state, which is Richtung and the pair Alphabet and AlphabetLaenge, and keep
 * check marks and the output label in step with it. StartClick reads that state: it turns the key
 * word into a number sequence, shifts the input's bytes with it and fills the output area. The
 * analysis methods near the end give a dialog the same input and key word that Start would use.
 */
#include "ui/Borkanverfahren.h"

#include "core/Befehlsregeln.h"
#include "core/Verschiebung.h"
#include "core/Zahlenfolge.h"
#include "dateien/Zeichensatz.h"
#include "ui/Analyse.h"
#include "ui/HilfeRegeln.h"
#include "ui/Info.h"
#include "ui/aussehen/Aussehen.h"
#include "ui/bedienelemente/Kapazitaet.h"
#include "ui/bedienelemente/Reihen.h"
#include "ui/bedienelemente/Schluesselwortbereich.h"
#include "ui/bedienelemente/Textbereich.h"
#include "ui/bedienelemente/ZahlenfolgeAnzeige.h"
#include "ui/befehle/Befehl.h"
#include "ui/befehle/Meldungen.h"
#include "ui/befehle/Sanduhr.h"
#include "ui/fensterverhalten/Mnemonik.h"
#include "ui/texte/Texte.h"
#include "ui/umgebung/Bildschirm.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QDate>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollArea>

// Starts as null; the constructor does not set it.
TBorkan* Borkan = nullptr;

namespace {

// The position is the label's top left corner, and the size follows from text and font. The label
// belongs to the surface it is put on.
QLabel* beschriftung(QWidget* flaeche, const char* name, const QString& text, int links, int oben,
                     const QFont& f)
{
    auto* l = new QLabel(text, flaeche);
    l->setObjectName(QLatin1String(name));
    l->setFont(f);
    l->move(links, oben);
    // Comes after the font is set, because the size is measured with the font in force at that
    // moment.
    l->adjustSize();
    return l;
}

// Keiner turns wrapping off and shows both scroll bars; Ueberall makes textfeld leave the area's
// own settings alone.
enum class Umbruch { Keiner, Ueberall };

// Takes a finished widget instead of making one, so that the key word area can pass in its own
// subclass. The same pointer comes back, which lets the caller create, set up and assign in one
// expression.
QPlainTextEdit* textfeld(QPlainTextEdit* t, const char* name, QRect lage, const QFont& f,
                         Umbruch umbruch)
{
    t->setObjectName(QLatin1String(name));
    t->setGeometry(lage);
    t->setFont(f);
    t->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // Tab moves on to the next area instead of writing a tab character into the text.
    t->setTabChangesFocus(true);
    // The key word area sets up its own wrapping and scroll bars.
    if (umbruch == Umbruch::Keiner) {
        t->setLineWrapMode(QPlainTextEdit::NoWrap);
        // Both always, as the layout draws them, whatever the text's size.
        t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    return t;
}

// Counterpart of textfeld for the number sequence, which has a widget type of its own; this one
// creates the widget itself.
ZahlenfolgeAnzeige* zahlenfolgeAnzeige(QWidget* flaeche, const char* name, QRect lage,
                                       const QFont& f)
{
    auto* z = new ZahlenfolgeAnzeige(flaeche);
    z->setObjectName(QLatin1String(name));
    z->setGeometry(lage);
    z->setFont(f);
    z->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    z->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return z;
}

} // namespace

// The order matters: FormCreate checks a menu item, so menueBauen must have made it before. The
// label and area pointers have no value until oberflaecheBauen has run.
TBorkan::TBorkan(QWidget* parent) : QMainWindow(parent)
{
    // CustomizeWindowHint drops the default title bar buttons, so just the ones listed appear.
    // There is no maximize button among them.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setWindowIcon(aussehen::programmSymbol());
    oberflaecheBauen();
    menueBauen();
    // Client area of a 640 x 620 window with title bar and borders.
    resize(632, 588);
    // Before the first showing the frame is unknown; the outer size is what is centred.
    bildschirm::platzieren(this, screen(), QSize(640, 620), 2);
    FormCreate();
}

// Places the controls at fixed pixel positions on one surface inside a scroll area. A control that
// is moved or enlarged may also need a new minimum size for that surface.
void TBorkan::oberflaecheBauen()
{
    auto* rollen = new QScrollArea(this);
    rollen->setFrameShape(QFrame::NoFrame);
    // Tab goes round the four areas only.
    rollen->setFocusPolicy(Qt::NoFocus);
    // Lets the surface grow with the window; without it the surface would keep its own size and
    // not follow the viewport.
    rollen->setWidgetResizable(true);
    // Tab visits the four areas only; the area that scrolls them is no stop of its own.
    rollen->setFocusPolicy(Qt::NoFocus);
    aussehen::hintergrund(rollen->viewport(), aussehen::Gruen);
    // Made without a parent, because setWidget below hands it to the scroll area, which then owns
    // it.
    auto* flaeche = new QWidget;
    // Set by the output area, which reaches furthest right and down: 325 + 287 = 612 and 306 + 254
    // = 560.
    flaeche->setMinimumSize(612, 560); // the controls' extent: smaller windows scroll
    aussehen::hintergrund(flaeche, aussehen::Gruen);
    rollen->setWidget(flaeche);
    setCentralWidget(rollen);

    // The theme's highlight colour where it reads on the green.
    const QColor hervorhebung =
        aussehen::lesbar(palette().color(QPalette::Highlight), aussehen::Gruen);
    LabelUeberschrift = beschriftung(flaeche, "LabelUeberschrift", QStringLiteral("Schlüsselwort"),
                                     248, 8, aussehen::sansSerif(13, true));
    aussehen::textfarbe(LabelUeberschrift, hervorhebung);
    LabelZ = beschriftung(flaeche, "LabelZ", QStringLiteral("Zahlenfolge"), 264, 136,
                          aussehen::sansSerif(13, true));
    aussehen::textfarbe(LabelZ, hervorhebung);
    LabelOriginal = beschriftung(flaeche, "LabelOriginal", QStringLiteral("Original"), 113, 278,
                                 aussehen::sansSerif(16, true));
    aussehen::textfarbe(LabelOriginal, aussehen::Rot);
    // The caption fits the starting direction. The blue lasts until a direction is chosen, as
    // anzeigeSetzen then gives the label another colour.
    LabelAnzeige = beschriftung(flaeche, "LabelAnzeige", QStringLiteral("verschlüsselte Datei"),
                                378, 278, aussehen::sansSerif(16, true, true));
    aussehen::textfarbe(LabelAnzeige, aussehen::Blau);

    const QFont schreibmaschine = aussehen::festeBreite(13, true);
    const QFont antiqua = aussehen::serif(13, true);
    Schluesselwort = textfeld(new Schluesselwortbereich(flaeche), "Schluesselwort",
                              {16, 32, 593, 89}, schreibmaschine, Umbruch::Ueberall);
    ZahlenListe = zahlenfolgeAnzeige(flaeche, "ZahlenListe", {16, 168, 593, 89}, schreibmaschine);
    Eingabe = textfeld(new QPlainTextEdit(flaeche), "Eingabe", {13, 306, 293, 254}, antiqua,
                       Umbruch::Keiner);
    Ausgabe = textfeld(new QPlainTextEdit(flaeche), "Ausgabe", {325, 306, 287, 254}, antiqua,
                       Umbruch::Keiner);

    // A screen reader names each area after the label above it.
    for (auto [beschriftung, bereich] :
         {std::pair<QLabel*, QWidget*>{LabelUeberschrift, Schluesselwort},
          {LabelZ, ZahlenListe},
          {LabelOriginal, Eingabe},
          {LabelAnzeige, Ausgabe}}) {
        beschriftung->setBuddy(bereich);
        // A copy of the caption, not a link to it: when anzeigeSetzen changes the output label, it
        // has to set this name again.
        bereich->setAccessibleName(beschriftung->text());
    }

    // Each call puts its second widget behind its first, so the three must stay in this sequence
    // to form the chain input, output, key word, number sequence.
    setTabOrder(Eingabe, Ausgabe);
    setTabOrder(Ausgabe, Schluesselwort);
    setTabOrder(Schluesselwort, ZahlenListe);

    // The added line break leaves an empty last line below the default text.
    Schluesselwort->setPlainText(texte::VorgabeSchluesselwort + QLatin1Char('\n'));
    Eingabe->setPlainText(texte::VorgabeEingabe + QLatin1Char('\n'));
    Eingabe->setFocus();
}

QMenu* TBorkan::menue(const QString& text, const char* name)
{
    QMenu* m = MainMenu->addMenu(text);
    m->setObjectName(QLatin1String(name));
    return m;
}

// The parent is a QWidget and not a QMenu, so that an item can also sit directly in the menu bar,
// as Start does.
QAction* TBorkan::eintrag(QWidget* menue, const QString& text, const char* name,
                          void (TBorkan::*handler)())
{
    return befehl::eintrag(menue, text, name, this, handler);
}

QAction* TBorkan::trenner(QMenu* menue, const char* name)
{
    QAction* t = menue->addSeparator();
    t->setObjectName(QLatin1String(name));
    return t;
}

// Creates the menus and their items, then makes the direction and alphabet menus checkable. The
// loops at the end run over finished menus, so new items belong above them.
void TBorkan::menueBauen()
{
    MainMenu = menuBar();
    MainMenu->setObjectName(QStringLiteral("MainMenu"));

    Datei = menue(QStringLiteral("&Datei"), "Datei");
    Laden = eintrag(Datei, QStringLiteral("&Laden"), "Laden", &TBorkan::LadenClick);
    Speichern = eintrag(Datei, QStringLiteral("&Speichern"), "Speichern", &TBorkan::SpeichernClick);
    NeuerText = eintrag(Datei, QStringLiteral("&Neu"), "NeuerText", &TBorkan::NeuerTextClick);
    N1 = trenner(Datei, "N1");
    Ende = eintrag(Datei, QStringLiteral("&Beenden"), "Ende", &TBorkan::EndeClick);

    Codierungsart = menue(QStringLiteral("&Codierungsart"), "Codierungsart");
    Verschluesseln = eintrag(Codierungsart, QStringLiteral("verschlüsseln"), "Verschluesseln",
                             &TBorkan::VerschluesselnClick);
    entschluesseln = eintrag(Codierungsart, QStringLiteral("entschlüsseln"), "entschluesseln",
                             &TBorkan::entschluesselnClick);

    AlphabetMenue = menue(QStringLiteral("&Alphabet"), "AlphabetMenue");
    Standardnormal = eintrag(AlphabetMenue, QStringLiteral("Standard normal"), "Standardnormal",
                             &TBorkan::StandardNormalClick);
    Standardzufall = eintrag(AlphabetMenue, QStringLiteral("Standard zufällig"), "Standardzufall",
                             &TBorkan::StandardZufallClick);
    ErweitertNormal = eintrag(AlphabetMenue, QStringLiteral("Erweitert normal"), "ErweitertNormal",
                              &TBorkan::ErweitertNormalClick);
    ErweitertZufall = eintrag(AlphabetMenue, QStringLiteral("Erweitert zufällig"),
                              "ErweitertZufall", &TBorkan::ErweitertZufallClick);

    Schluessel = menue(QStringLiteral("Schlüssel&wort"), "Schluessel");
    Neu = eintrag(Schluessel, QStringLiteral("&Neu"), "Neu", &TBorkan::NeuClick);
    generieren =
        eintrag(Schluessel, QStringLiteral("&generieren"), "generieren", &TBorkan::generierenClick);
    SWLaden = eintrag(Schluessel, QStringLiteral("&Laden"), "SWLaden", &TBorkan::SWLadenClick);
    SwSpeichern = eintrag(Schluessel, QStringLiteral("&Speichern"), "SwSpeichern",
                          &TBorkan::SwSpeichernClick);
    Analysieren = eintrag(Schluessel, QStringLiteral("&Analysieren…"), "Analysieren",
                          &TBorkan::AnalysierenClick);

    // Sits in the menu bar itself, with no menu to open, so one click runs the command.
    Start = eintrag(MainMenu, QStringLiteral("&Start"), "Start", &TBorkan::StartClick);

    Hilfe = menue(QStringLiteral("&Hilfe"), "Hilfe");
    Tips = eintrag(Hilfe, QStringLiteral("&Tips"), "Tips", &TBorkan::TipsClick);
    N2 = trenner(Hilfe, "N2");
    Info = eintrag(Hilfe, QStringLiteral("&Info"), "Info", &TBorkan::InfoClick);

    for (QMenu* m : {Datei, Codierungsart, AlphabetMenue, Schluessel, Hilfe})
        mnemonik::anwenden(m);

    // Each of the two menus is one radio group.
    for (QMenu* m : {Codierungsart, AlphabetMenue}) {
        // A QActionGroup is exclusive by default: checking one item clears the others. Since the
        // loop takes in whatever the menu holds, a plain command added to either menu would become
        // a radio item too.
        auto* gruppe = new QActionGroup(m);
        for (QAction* a : m->actions()) {
            a->setCheckable(true);
            gruppe->addAction(a);
        }
    }
    // Sets the marks alone. FormCreate gives Richtung and Alphabet the values that match them.
    Verschluesseln->setChecked(true);
    Standardnormal->setChecked(true);
}

// Sets the starting state: the generator's start value, encryption, and the unshuffled standard
// alphabet. Richtung and Alphabet must agree with the items checked in the menus, since Start goes
// by these members and not by the marks.
void TBorkan::FormCreate()
{
    Generator.StartwertAusUhrzeit();
    Richtung = borkan::Verschluesseln;
    Standardnormal->setChecked(true);
    alphabetSetzen(borkan::Alphabet(borkan::StandardAlphabet));
    // The year is read once, when the window is made; a window left open over New Year keeps the
    // old one.
    setWindowTitle(QStringLiteral("Borkanverfahren ") + QString::number(QDate::currentDate().year())
                   + texte::TitelZusatz);
}

// Runs the cipher from the areas and the current state. The check of input and key word comes
// first, and a refused start returns before any byte is shifted. Otherwise the key word and
// alphabet give the number sequence, which is shown and then drives the shift in the chosen
// direction.
void TBorkan::StartClick()
{
    Sanduhr sanduhr;
    // Happens before the check, so a refused start leaves the sequence area empty, while the
    // output area keeps its earlier text.
    ZahlenListe->clear();
    const QString eingabe = textbereich::text(Eingabe);
    const std::string wort = borkan::SchluesselwortLesen(
        zeichensatz::schluesselwortBytes(textbereich::text(Schluesselwort)));
    switch (const auto pruefung = borkan::StartPruefen(eingabe.isEmpty(), wort)) {
    case borkan::Startpruefung::NichtsZuVerarbeiten:
        // Switched off ahead of the message; on the normal path the object lives until the method
        // ends.
        sanduhr.aus();
        meldungen::zeigen(this, meldungen::Art::Information,
                          zeichensatz::ausUtf8(borkan::StartMeldung(pruefung)));
        return;
    case borkan::Startpruefung::KeinSchluesselwort:
        sanduhr.aus();
        meldungen::systemFehler(nullptr, zeichensatz::ausUtf8(borkan::EingabefehlerTitel),
                                zeichensatz::ausUtf8(borkan::StartMeldung(pruefung)));
        return;
    case borkan::Startpruefung::Bereit: break;
    }
    const borkan::Zahlenfolge folge = borkan::ZahlenfolgeBilden(wort, Alphabet, AlphabetLaenge);
    // The count of bytes in the key word as read, not of characters typed into its area.
    const auto n = static_cast<int32_t>(wort.size());
    ZahlenListe->zeigen(folge, n);

    // Line breaks belong to no alphabet, so one pass over the whole text equals the
    // line-by-line run; the area is emptied and filled in one step, which keeps large
    // texts fast.
    std::string bytes = zeichensatz::kodierenMitNul(eingabe);
    borkan::Verschiebelauf lauf(Alphabet, AlphabetLaenge, folge, Richtung);
    // Works in place on the range from the first byte to one past the last; the decoding below
    // reads the result from the same buffer.
    lauf.Verschieben(bytes.data(), bytes.data() + bytes.size());
    QString ausgabe = zeichensatz::dekodierenMitFremden(bytes, eingabe);
    // Adds a line break only when one is missing: "ab" becomes "ab\n", while "ab\n" stays as it
    // is.
    if (!ausgabe.endsWith(QLatin1Char('\n')))
        ausgabe += QLatin1Char('\n');
    // Bounded as a loaded text is: a pasted input may be larger than any file loads.
    kapazitaet::pruefen(ausgabe, reihen::reihenLaenge(Ausgabe));
    Ausgabe->setPlainText(ausgabe);
}

// Affects the next Start only. The text already in the output area is not converted, though its
// label changes at once.
void TBorkan::VerschluesselnClick()
{
    Verschluesseln->setChecked(true);
    Richtung = borkan::Verschluesseln;
    anzeigeSetzen(QStringLiteral("verschlüsselte Datei"), aussehen::Rot);
}

void TBorkan::entschluesselnClick()
{
    // Needed because schluesselwortZumEntschluesseln calls this method without a click on the
    // item. The exclusive group takes the mark off the other direction.
    entschluesseln->setChecked(true);
    Richtung = borkan::Entschluesseln;
    anzeigeSetzen(QStringLiteral("entschlüsselte Datei"), aussehen::Limette);
}

// Keeps the caption, the output area's accessible name and the colour together, and fits the
// label's size to the new text.
void TBorkan::anzeigeSetzen(const QString& text, const QColor& farbe)
{
    LabelAnzeige->setText(text);
    Ausgabe->setAccessibleName(text);
    aussehen::textfarbe(LabelAnzeige, farbe);
    LabelAnzeige->adjustSize();
}

void TBorkan::alphabetSetzen(borkan::Alphabet neu)
{
    Alphabet = std::move(neu);
    // Measured on the member, since neu has been moved from and its size can no longer be relied
    // on.
    AlphabetLaenge = static_cast<int32_t>(Alphabet.size());
}

// Builds a fresh copy from the constant, so a shuffled alphabet is replaced by the ordered one.
void TBorkan::StandardNormalClick()
{
    Standardnormal->setChecked(true);
    alphabetSetzen(borkan::Alphabet(borkan::StandardAlphabet));
}

// Same steps as StandardNormalClick, with the extended alphabet; alphabetSetzen brings the new
// length along.
void TBorkan::ErweitertNormalClick()
{
    ErweitertNormal->setChecked(true);
    alphabetSetzen(borkan::Alphabet(borkan::ErweitertAlphabet));
}

// Goes through closeEvent, so the menu item asks the same question as the title bar's close
// button.
void TBorkan::EndeClick()
{
    close();
}

// Empties all four areas, the key word included. Direction and alphabet stay as chosen.
void TBorkan::NeuerTextClick()
{
    Schluesselwort->clear();
    ZahlenListe->clear();
    Eingabe->clear();
    Ausgabe->clear();
}

// The number sequence of the old key word stays on show until the next Start clears it.
void TBorkan::NeuClick()
{
    Schluesselwort->clear();
}

// Any answer other than Ja refuses the close. The farewell comes before the return, so it appears
// while the window is still open.
bool TBorkan::FormCloseQuery()
{
    if (meldungen::fragen(this, meldungen::Art::Bestaetigung,
                          QStringLiteral("Willst du wirklich beenden?"))
        != meldungen::Ja)
        return false;
    meldungen::zeigen(this, meldungen::Art::Information,
                      QStringLiteral("Herr Borkan verabschiedet sich."));
    return true;
}

// exec runs the dialog modally and returns once it is closed. RegelnBox must point to a dialog by
// then, as nothing here checks it.
void TBorkan::TipsClick()
{
    RegelnBox->exec();
}

void TBorkan::InfoClick()
{
    InfoBox->exec();
}

void TBorkan::AnalysierenClick()
{
    Analyse->exec();
}

// Uses the same two calls as StartClick, so the analysis sees the bytes that Start would shift. A
// change to the reading in one place has to be made in the other.
std::string TBorkan::eingabeLesen() const
{
    return zeichensatz::kodierenMitNul(textbereich::text(Eingabe));
}

// Repeats the reading in StartClick and must stay equal to it, or the analysis would work with a
// different key word than Start.
std::string TBorkan::schluesselwortLesen() const
{
    return borkan::SchluesselwortLesen(
        zeichensatz::schluesselwortBytes(textbereich::text(Schluesselwort)));
}

// Strips the "&" that marks a shortcut letter in a caption. It does so on a copy, so the menu item
// keeps its text.
QString TBorkan::alphabetName() const
{
    for (const QAction* a : AlphabetMenue->actions())
        if (a->isChecked())
            return QString(a->text()).remove(QLatin1Char('&'));
    // Reached only when no item is checked; the exclusive group and the mark set at the start keep
    // that from being the usual case.
    return {};
}

// Fills in the key word and switches the direction, but does not run Start; the output stays as it
// was until the user does.
void TBorkan::schluesselwortZumEntschluesseln(const std::string& wort)
{
    textbereich::setzen(Schluesselwort, zeichensatz::dekodieren(wort) + QLatin1Char('\n'));
    entschluesselnClick();
}

// An ignored event keeps the window open, which is how a refusal in FormCloseQuery takes effect.
void TBorkan::closeEvent(QCloseEvent* e)
{
    if (FormCloseQuery())
        e->accept();
    else
        e->ignore();
}
