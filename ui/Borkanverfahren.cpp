#include "ui/Borkanverfahren.h"

#include "core/Verschiebung.h"
#include "core/Zahlenfolge.h"
#include "ui/Aussehen.h"
#include "ui/HilfeRegeln.h"
#include "ui/Info.h"
#include "ui/Meldungen.h"
#include "ui/Mnemonik.h"
#include "ui/Texte.h"
#include "ui/Textbereich.h"
#include "dateien/Zeichensatz.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QDate>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QSessionManager>

TBorkan* Borkan = nullptr;

namespace {

QLabel* beschriftung(QWidget* flaeche, const QString& text, int links, int oben, const QFont& f)
{
    auto* l = new QLabel(text, flaeche);
    l->setFont(f);
    l->move(links, oben);
    l->adjustSize();
    return l;
}

enum class Umbruch { Keiner, Ueberall, ZwischenWoertern };

QPlainTextEdit* textfeld(QWidget* flaeche, QRect lage, const QFont& f, Umbruch umbruch)
{
    auto* t = new QPlainTextEdit(flaeche);
    t->setGeometry(lage);
    t->setFont(f);
    t->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    t->setTabChangesFocus(true);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    if (umbruch != Umbruch::Keiner) {
        t->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        // Looking for word boundaries in a key word of a million letters takes minutes.
        t->setWordWrapMode(umbruch == Umbruch::Ueberall ? QTextOption::WrapAnywhere
                                                        : QTextOption::WrapAtWordBoundaryOrAnywhere);
        t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    } else {
        t->setLineWrapMode(QPlainTextEdit::NoWrap);
        t->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
    return t;
}

// Builds a menu's items with the mnemonics the assignment rule gives them.
QList<QAction*> eintraege(QMenu* menue, const QStringList& beschriftungen)
{
    QList<QAction*> aktionen;
    for (const QString& b : mnemonik::zuweisen(beschriftungen))
        aktionen << (b == QLatin1String("-") ? menue->addSeparator() : menue->addAction(b));
    return aktionen;
}

} // namespace

TBorkan::TBorkan(QWidget* parent) : QMainWindow(parent)
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setWindowIcon(aussehen::programmSymbol());
    oberflaecheBauen();
    menueBauen();
    // Client area of a 640 x 620 window with title bar and borders.
    resize(632, 588);
    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - QPoint(320, 310));
    FormCreate();

#ifndef QT_NO_SESSIONMANAGER
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& sitzung) {
        if (!sitzung.allowsInteraction())
            return;
        const bool erlaubt = FormCloseQuery();
        sitzung.release();
        if (!erlaubt)
            sitzung.cancel();
    });
#endif
}

void TBorkan::oberflaecheBauen()
{
    auto* rollen = new QScrollArea(this);
    rollen->setFrameShape(QFrame::NoFrame);
    rollen->setWidgetResizable(true);
    // Tab visits the four areas only; the area that scrolls them is no stop of its own.
    rollen->setFocusPolicy(Qt::NoFocus);
    aussehen::hintergrund(rollen->viewport(), aussehen::Gruen);
    auto* flaeche = new QWidget;
    flaeche->setMinimumSize(612, 560); // the controls' extent: smaller windows scroll
    aussehen::hintergrund(flaeche, aussehen::Gruen);
    rollen->setWidget(flaeche);
    setCentralWidget(rollen);

    const QColor hervorhebung = palette().color(QPalette::Highlight);
    LabelUeberschrift = beschriftung(flaeche, QStringLiteral("Schlüsselwort"), 248, 8,
                                     aussehen::sansSerif(13, true));
    aussehen::textfarbe(LabelUeberschrift, hervorhebung);
    LabelZ = beschriftung(flaeche, QStringLiteral("Zahlenfolge"), 264, 136,
                          aussehen::sansSerif(13, true));
    aussehen::textfarbe(LabelZ, hervorhebung);
    LabelOriginal = beschriftung(flaeche, QStringLiteral("Original"), 113, 278,
                                 aussehen::sansSerif(16, true));
    aussehen::textfarbe(LabelOriginal, aussehen::Rot);
    LabelAnzeige = beschriftung(flaeche, QStringLiteral("verschlüsselte Datei"), 378, 278,
                                aussehen::sansSerif(16, true, true));
    aussehen::textfarbe(LabelAnzeige, aussehen::Blau);

    const QFont schreibmaschine = aussehen::festeBreite(13, true);
    const QFont antiqua = aussehen::serif(13, true);
    Schluesselwort = textfeld(flaeche, {16, 32, 593, 89}, schreibmaschine, Umbruch::Ueberall);
    // A number row breaks between its fields, never inside a number.
    ZahlenListe = textfeld(flaeche, {16, 168, 593, 89}, schreibmaschine, Umbruch::ZwischenWoertern);
    ZahlenListe->setReadOnly(true);
    ZahlenListe->setTextInteractionFlags(Qt::TextSelectableByMouse
                                         | Qt::TextSelectableByKeyboard);
    ZahlenListe->setFocusPolicy(Qt::StrongFocus);
    Eingabe = textfeld(flaeche, {13, 306, 293, 254}, antiqua, Umbruch::Keiner);
    Ausgabe = textfeld(flaeche, {325, 306, 287, 254}, antiqua, Umbruch::Keiner);

    setTabOrder(Eingabe, Ausgabe);
    setTabOrder(Ausgabe, Schluesselwort);
    setTabOrder(Schluesselwort, ZahlenListe);

    Schluesselwort->setPlainText(texte::VorgabeSchluesselwort + QLatin1Char('\n'));
    Eingabe->setPlainText(texte::VorgabeEingabe + QLatin1Char('\n'));
    Eingabe->setFocus();

    DateiLesen = new QFileDialog(this);
    DateiLesen->setAcceptMode(QFileDialog::AcceptOpen);
    DateiSpeichern = new QFileDialog(this);
    DateiSpeichern->setAcceptMode(QFileDialog::AcceptSave);
}

void TBorkan::menueBauen()
{
    MainMenu = menuBar();

    Datei = MainMenu->addMenu(QStringLiteral("&Datei"));
    const auto d = eintraege(Datei, {QStringLiteral("&Laden"), QStringLiteral("&Speichern"),
                                     QStringLiteral("&Neu"), QStringLiteral("-"),
                                     QStringLiteral("&Beenden")});
    Laden = d[0];
    Speichern = d[1];
    NeuerText = d[2];
    N1 = d[3];
    Ende = d[4];

    Codierungsart = MainMenu->addMenu(QStringLiteral("&Codierungsart"));
    const auto c = eintraege(Codierungsart,
                             {QStringLiteral("verschlüsseln"), QStringLiteral("entschlüsseln")});
    Verschluesseln = c[0];
    entschluesseln = c[1];

    AlphabetMenue = MainMenu->addMenu(QStringLiteral("&Alphabet"));
    const auto a = eintraege(AlphabetMenue,
                             {QStringLiteral("Standard normal"), QStringLiteral("Standard zufällig"),
                              QStringLiteral("Erweitert normal"),
                              QStringLiteral("Erweitert zufällig")});
    Standardnormal = a[0];
    Standardzufall = a[1];
    ErweitertNormal = a[2];
    ErweitertZufall = a[3];

    Schluessel = MainMenu->addMenu(QStringLiteral("Schlüssel&wort"));
    const auto s = eintraege(Schluessel, {QStringLiteral("&Neu"), QStringLiteral("&generieren"),
                                          QStringLiteral("&Laden"), QStringLiteral("&Speichern")});
    Neu = s[0];
    generieren = s[1];
    SWLaden = s[2];
    SwSpeichern = s[3];

    Start = MainMenu->addAction(QStringLiteral("&Start"));

    Hilfe = MainMenu->addMenu(QStringLiteral("&Hilfe"));
    const auto h = eintraege(Hilfe, {QStringLiteral("&Tips"), QStringLiteral("-"),
                                     QStringLiteral("&Info")});
    Tips = h[0];
    N2 = h[1];
    Info = h[2];

    for (QMenu* m : {Codierungsart, AlphabetMenue}) {
        auto* gruppe = new QActionGroup(m);
        for (QAction* act : m->actions()) {
            act->setCheckable(true);
            gruppe->addAction(act);
        }
    }

    connect(Laden, &QAction::triggered, this, &TBorkan::LadenClick);
    connect(Speichern, &QAction::triggered, this, &TBorkan::SpeichernClick);
    connect(NeuerText, &QAction::triggered, this, &TBorkan::NeuerTextClick);
    connect(Ende, &QAction::triggered, this, &TBorkan::EndeClick);
    connect(Verschluesseln, &QAction::triggered, this, &TBorkan::VerschluesselnClick);
    connect(entschluesseln, &QAction::triggered, this, &TBorkan::entschluesselnClick);
    connect(Standardnormal, &QAction::triggered, this, &TBorkan::StandardNormalClick);
    connect(ErweitertNormal, &QAction::triggered, this, &TBorkan::ErweitertNormalClick);
    connect(Standardzufall, &QAction::triggered, this, &TBorkan::StandardZufallClick);
    connect(ErweitertZufall, &QAction::triggered, this, &TBorkan::ErweitertZufallClick);
    connect(generieren, &QAction::triggered, this, &TBorkan::generierenClick);
    connect(Neu, &QAction::triggered, this, &TBorkan::NeuClick);
    connect(SWLaden, &QAction::triggered, this, &TBorkan::SWLadenClick);
    connect(SwSpeichern, &QAction::triggered, this, &TBorkan::SwSpeichernClick);
    connect(Start, &QAction::triggered, this, &TBorkan::StartClick);
    connect(Tips, &QAction::triggered, this, &TBorkan::TipsClick);
    connect(Info, &QAction::triggered, this, &TBorkan::InfoClick);

    Verschluesseln->setChecked(true);
    Standardnormal->setChecked(true);
}

void TBorkan::FormCreate()
{
    Generator.StartwertAusUhrzeit();
    Richtung = borkan::Verschluesseln;
    Standardnormal->setChecked(true);
    Alphabet = borkan::Alphabet(borkan::StandardAlphabet);
    AlphabetLaenge = static_cast<int32_t>(Alphabet.size());
    setWindowTitle(QStringLiteral("Borkanverfahren ") + QString::number(QDate::currentDate().year())
                   + texte::TitelZusatz);
}

void TBorkan::StartClick()
{
    ZahlenListe->clear();
    const QString eingabe = textbereich::text(Eingabe);
    if (eingabe.isEmpty()) {
        meldungen::zeigen(this, meldungen::Art::Information,
                          QStringLiteral("Es gibt nichts zu verarbeiten!"));
        return;
    }
    // The area's lines joined: line breaks, typed or from wrapping, are never key characters.
    QString schluessel = textbereich::text(Schluesselwort);
    schluessel.remove(QLatin1Char('\n'));
    if (schluessel.isEmpty()) {
        meldungen::systemFehler(nullptr, QStringLiteral("Eingabefehler"),
                                QStringLiteral("Du hast kein Schlüsselwort eingegeben!"));
        return;
    }
    const std::string wort = zeichensatz::fuerKern(schluessel);
    const borkan::Zahlenfolge folge = borkan::ZahlenfolgeBilden(wort, Alphabet, AlphabetLaenge);
    const auto n = static_cast<int32_t>(wort.size());
    ZahlenListe->setPlainText(
        zeichensatz::dekodieren(borkan::ZahlenfolgeZeile(folge, n)) + QLatin1Char('\n'));

    // Line breaks belong to no alphabet, so one pass over the whole text equals the
    // line-by-line run; the area is emptied and filled in one step, which keeps large
    // texts fast.
    std::string bytes = zeichensatz::fuerKern(eingabe);
    borkan::Verschiebelauf lauf(Alphabet, AlphabetLaenge, folge, Richtung);
    lauf.Verschieben(bytes.data(), bytes.data() + bytes.size());
    QString ausgabe = zeichensatz::zurueck(bytes, eingabe);
    if (!ausgabe.endsWith(QLatin1Char('\n')))
        ausgabe += QLatin1Char('\n');
    Ausgabe->setPlainText(ausgabe);
}

void TBorkan::VerschluesselnClick()
{
    Verschluesseln->setChecked(true);
    Richtung = borkan::Verschluesseln;
    anzeigeSetzen(QStringLiteral("verschlüsselte Datei"), aussehen::Rot);
}

void TBorkan::entschluesselnClick()
{
    entschluesseln->setChecked(true);
    Richtung = borkan::Entschluesseln;
    anzeigeSetzen(QStringLiteral("entschlüsselte Datei"), aussehen::Limette);
}

void TBorkan::anzeigeSetzen(const QString& text, const QColor& farbe)
{
    LabelAnzeige->setText(text);
    aussehen::textfarbe(LabelAnzeige, farbe);
    LabelAnzeige->adjustSize();
}

void TBorkan::StandardNormalClick()
{
    Standardnormal->setChecked(true);
    Alphabet = borkan::Alphabet(borkan::StandardAlphabet);
    AlphabetLaenge = static_cast<int32_t>(Alphabet.size());
}

void TBorkan::ErweitertNormalClick()
{
    ErweitertNormal->setChecked(true);
    Alphabet = borkan::Alphabet(borkan::ErweitertAlphabet);
    AlphabetLaenge = static_cast<int32_t>(Alphabet.size());
}

void TBorkan::EndeClick()
{
    close();
}

void TBorkan::NeuerTextClick()
{
    Schluesselwort->clear();
    ZahlenListe->clear();
    Eingabe->clear();
    Ausgabe->clear();
}

void TBorkan::NeuClick()
{
    Schluesselwort->clear();
}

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

void TBorkan::TipsClick()
{
    RegelnBox->exec();
}

void TBorkan::InfoClick()
{
    InfoBox->exec();
}

void TBorkan::closeEvent(QCloseEvent* e)
{
    if (FormCloseQuery())
        e->accept();
    else
        e->ignore();
}
