/*
 * Runs three kinds of long work on the main window's text: the analysis, the search for a code
 * number and the check of a key word. Each click copies its input, marks the work as begun and
 * gives Arbeit a function that computes and returns a second one, which fills the controls. A
 * finished analysis lands in stand_; choosing a length there starts Nebenrechnung, whose outcome
 * lands in einzelheiten_ and feeds the plain text, the key word and the frequencies. vorgang_
 * tells which long work is running and, with einzelheiten_, decides which buttons take input.
 */
#include "ui/Analyse.h"

#include "analyse/Codezahlanalyse.h"
#include "analyse/Ersatzschluessel.h"
#include "analyse/Meldungen.h"
#include "analyse/Schluesselpruefung.h"
#include "analyse/Verteilung.h"
#include "core/Alphabete.h"
#include "core/Befehlsregeln.h"
#include "dateien/Zeichensatz.h"
#include "ui/Borkanverfahren.h"
#include "ui/aussehen/Aussehen.h"
#include "ui/bedienelemente/AlphabetTafel.h"
#include "ui/bedienelemente/Haeufigkeitsdiagramm.h"
#include "ui/bedienelemente/Laengendiagramm.h"
#include "ui/befehle/Befehl.h"
#include "ui/befehle/Hintergrundarbeit.h"
#include "ui/texte/Analysetexte.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTextDocument>

#include <thread>

TAnalyse* Analyse = nullptr;

namespace {

namespace t = analysetexte;

// The layer's messages end without a period; shown as sentences, they get one.
QString satz(const std::string& meldung)
{
    return zeichensatz::ausUtf8(borkan::MitPunkt(meldung));
}

// Whole per cent, halves rounded away from zero: 0.125 gives 12.5 and so "13".
QString prozent(double anteil)
{
    return QString::number(std::lround(anteil * 100));
}

// Bytes of the text as the window shows them; what Windows-1252 lacks stands as U+FFFD.
QString gezeigt(const std::string& bytes)
{
    return zeichensatz::dekodieren(bytes).replace(QChar(0), QChar(0xFFFD));
}

// The first lines of a text: what a preview shows of its plain text.
std::string ersteZeilen(const std::string& text)
{
    // Each pass moves ende just behind the next line break, or to the end of the text if there is
    // none. "ab\ncd" gives 3, then 5, and comes back whole. An empty text skips the loop and stays
    // empty. The byte limit matters for a text with very long lines or no breaks at all, where 40
    // lines could be the entire input.
    constexpr int Zeilen = 40;
    constexpr std::size_t Bytes = 8000;
    std::size_t ende = 0;
    for (int i = 0; i < Zeilen && ende < text.size(); ++i) {
        const std::size_t umbruch = text.find('\n', ende);
        ende = umbruch == std::string::npos ? text.size() : umbruch + 1;
    }
    return text.substr(0, std::min(ende, Bytes));
}

QLabel* beschriftung(QWidget* eltern, const char* name, const QString& text, QRect lage,
                     bool umbrechen = false)
{
    auto* l = new QLabel(text, eltern);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(lage);
    l->setWordWrap(umbrechen);
    // Wrapped text starts at the top of its area, so a short message doesn't shift down; a single
    // line is centred to stand level with the control beside it.
    l->setAlignment(Qt::AlignLeft | (umbrechen ? Qt::AlignTop : Qt::AlignVCenter));
    return l;
}

// A button in a holder of its own size: while the button refuses input, the holder shows
// the busy cursor over it (Qt shows a disabled widget's parent's cursor).
QPushButton* knopf(QWidget* eltern, const char* name, const QString& text, QRect lage,
                   QWidget** halter)
{
    *halter = new QWidget(eltern);
    (*halter)->setGeometry(lage);
    auto* k = new QPushButton(text, *halter);
    k->setObjectName(QLatin1String(name));
    k->setGeometry(0, 0, lage.width(), lage.height());
    // In a dialog, push buttons are auto-default unless told otherwise. Enter in the Anfang field
    // would then also click one of them, besides starting the search.
    k->setAutoDefault(false);
    return k;
}

QPushButton* knopf(QWidget* eltern, const char* name, const QString& text, QRect lage)
{
    auto* k = new QPushButton(text, eltern);
    k->setObjectName(QLatin1String(name));
    k->setGeometry(lage);
    k->setAutoDefault(false);
    return k;
}

// A field of one line to read and copy from. A text area, since Qt 6.4 tells a screen reader
// that a read-only line edit is editable.
QPlainTextEdit* nurLesen(QWidget* eltern, const char* name, QRect lage, QLabel* beschriftung)
{
    auto* f = new QPlainTextEdit(eltern);
    f->setObjectName(QLatin1String(name));
    f->setGeometry(lage);
    f->setReadOnly(true);
    // Without wrapping and scroll bars the area keeps to the height of one line; a longer content
    // is reached by moving the text cursor.
    f->setLineWrapMode(QPlainTextEdit::NoWrap);
    f->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    f->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    f->setTabChangesFocus(true);
    f->document()->setDocumentMargin(2);
    beschriftung->setBuddy(f);
    // The buddy lets the label's mnemonic move the focus here. The accessible name is the label's
    // text without its mnemonic mark and colon, so "&Wort:" would be read as "Wort".
    f->setAccessibleName(QString(beschriftung->text()).remove(QLatin1Char('&')).remove(u':'));
    return f;
}

} // namespace

// The order matters: bauen() creates the controls that the connections below name, and
// ergebnisLeeren() needs both those controls and Nebenrechnung.
TAnalyse::TAnalyse(TBorkan* hauptfenster)
    : Seitenfenster(hauptfenster, QSize(900, 716), Qt::WindowCloseButtonHint),
      Hauptfenster(hauptfenster)
{
    setObjectName(QStringLiteral("Analyse"));
    setWindowTitle(t::Titel);
    setFont(aussehen::sansSerif(12, false));
    Arbeit = new Hintergrundarbeit(this);
    Nebenrechnung = new Hintergrundarbeit(this);
    bauen();

    connect(Arbeit, &Hintergrundarbeit::fortschritt, this, [this](double anteil) {
        // Under a search the bar shows the share of the code numbers searched.
        const double balken =
            vorgang_ == Vorgang::Suche ? analyse::GesuchterAnteil(anteil) : anteil;
        // The bar runs from 0 to 1000, so a share of 0.25 sets it to 250; the cast drops what is
        // left behind the point.
        Fortschritt->setValue(static_cast<int>(balken * Fortschritt->maximum()));
        if (vorgang_ == Vorgang::Suche)
            zustand(zeichensatz::ausUtf8(analyse::SuchfortschrittMeldung(
                anteil, vonCodezahl_, bisCodezahl_, static_cast<double>(seit_.elapsed()) / 1000)));
    });
    // A cancelled piece has let go: only now is the work really over.
    connect(Arbeit, &Hintergrundarbeit::frei, this, [this] {
        // The text is compared because new work may have begun since the cancel. Its message then
        // stands in the label and must not be overwritten by the end of the old work.
        if (LabelZustand->text() == t::WirdAbgebrochen)
            zustand(t::Abgebrochen);
    });
    befehl::verbinden(Analysieren, &QPushButton::clicked, this, &TAnalyse::AnalysierenClick);
    befehl::verbinden(Uebernehmen, &QPushButton::clicked, this, &TAnalyse::UebernehmenClick);
    befehl::verbinden(CodezahlSuchen, &QPushButton::clicked, this, &TAnalyse::CodezahlSuchenClick);
    befehl::verbinden(Anfang, &QLineEdit::returnPressed, this, &TAnalyse::CodezahlSuchenClick);
    befehl::verbinden(Pruefen, &QPushButton::clicked, this, &TAnalyse::PruefenClick);
    befehl::verbinden(Abbrechen, &QPushButton::clicked, this, &TAnalyse::AbbrechenClick);
    // reject() ends in done(), which cancels running work, so this button, Escape and the window's
    // own close button share one way out.
    connect(Schliessen, &QPushButton::clicked, this, &TAnalyse::reject);
    befehl::verbinden(Laengen, &Laengendiagramm::laengeGewaehlt, this, &TAnalyse::LaengenChange);
    befehl::verbinden(Stelle, &QSpinBox::valueChanged, this, &TAnalyse::StelleChange);
    ergebnisLeeren();
    zustand(t::Bereit);
}

TAnalyse::~TAnalyse()
{
    // Before the controls that their handing over would fill.
    delete Arbeit;
    // Deleting a child by hand also takes it off its parent's list, so it isn't deleted twice.
    // Left to the parent, it would outlive this class's own members, such as stand_, which its
    // functions use.
    delete Nebenrechnung;
}

// Places the controls by fixed coordinates in the window of 900 by 716. The left column runs from
// 12 to 448 and the right one from 460 to 888, which leaves a margin of 12 on both sides. A
// control that grows has to be weighed against its neighbours, since no layout moves them. The
// members are raw pointers without a starting value, so nothing may use a control before this has
// run.
void TAnalyse::bauen()
{
    const QFont klein = aussehen::sansSerif(11, false);
    LabelQuelle = beschriftung(this, "LabelQuelle", QString(), {12, 8, 876, 18});
    Analysieren = knopf(this, "Analysieren", t::Analysieren, {12, 30, 150, 28}, &HalterAnalysieren);

    // The key lengths and the chosen one.
    LabelLaengen = beschriftung(this, "LabelLaengen", t::Laengen, {12, 64, 436, 16});
    Laengen = new Laengendiagramm(this);
    Laengen->setObjectName(QStringLiteral("Laengen"));
    Laengen->setGeometry(12, 82, 436, 140);
    Laengen->setAccessibleName(t::LaengenName);
    LabelLaengen->setBuddy(Laengen);
    LabelLaenge = beschriftung(this, "LabelLaenge", QString(), {12, 228, 436, 34}, true);
    LabelZahlenfolge = beschriftung(this, "LabelZahlenfolge", t::Zahlenfolge, {12, 266, 98, 22});
    Zahlenfolge = nurLesen(this, "Zahlenfolge", {112, 266, 336, 22}, LabelZahlenfolge);
    LabelSchluesselwort =
        beschriftung(this, "LabelSchluesselwort", t::Schluesselwort, {12, 296, 98, 22});
    Schluesselwort = nurLesen(this, "Schluesselwort", {112, 296, 206, 22}, LabelSchluesselwort);
    Uebernehmen =
        knopf(this, "Uebernehmen", t::Uebernehmen, {326, 294, 122, 26}, &HalterUebernehmen);
    LabelBedarf = beschriftung(this, "LabelBedarf", QString(), {12, 324, 436, 56}, true);
    LabelBedarf->setFont(klein);

    // The letters of a row beside German's, and the plain text it gives.
    LabelStelle = beschriftung(this, "LabelStelle", t::Stelle, {664, 32, 120, 24});
    LabelStelle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Stelle = new QSpinBox(this);
    Stelle->setObjectName(QStringLiteral("Stelle"));
    Stelle->setGeometry(790, 30, 98, 28);
    // The special text appears at the lowest value, so 0 stands for all positions and 1 upwards
    // for a single one. The range stays 0 to 0 until a length with a row is chosen.
    Stelle->setSpecialValueText(t::AlleStellen);
    Stelle->setRange(0, 0);
    Stelle->setAccessibleName(QString(t::Stelle).remove(QLatin1Char('&')).remove(u':'));
    LabelStelle->setBuddy(Stelle);
    LabelHaeufigkeiten =
        beschriftung(this, "LabelHaeufigkeiten", t::Haeufigkeiten, {460, 64, 428, 16});
    Haeufigkeiten = new Haeufigkeitsdiagramm(this);
    Haeufigkeiten->setObjectName(QStringLiteral("Haeufigkeiten"));
    Haeufigkeiten->setGeometry(460, 82, 428, 140);
    Haeufigkeiten->setAccessibleName(t::HaeufigkeitenName);
    LabelKlartext = beschriftung(this, "LabelKlartext", t::Klartext, {460, 228, 428, 16});
    Klartext = new QPlainTextEdit(this);
    Klartext->setObjectName(QStringLiteral("Klartext"));
    Klartext->setGeometry(460, 246, 428, 134);
    Klartext->setReadOnly(true);
    Klartext->setFont(aussehen::serif(13, false));
    Klartext->setLineWrapMode(QPlainTextEdit::NoWrap);
    Klartext->setTabChangesFocus(true);
    Klartext->setAccessibleName(QString(t::Klartext).remove(QLatin1Char('&')).remove(u':'));
    LabelKlartext->setBuddy(Klartext);

    // A shuffled alphabet's code number.
    GruppeCodezahl = new QGroupBox(t::GruppeCodezahl, this);
    GruppeCodezahl->setObjectName(QStringLiteral("GruppeCodezahl"));
    GruppeCodezahl->setGeometry(12, 386, 436, 110);
    LabelAnfang = beschriftung(GruppeCodezahl, "LabelAnfang", t::Anfang, {10, 26, 126, 22});
    Anfang = new QLineEdit(GruppeCodezahl);
    Anfang->setObjectName(QStringLiteral("Anfang"));
    Anfang->setGeometry(138, 26, 288, 24);
    Anfang->setAccessibleName(QString(t::Anfang).remove(QLatin1Char('&')).remove(u':'));
    LabelAnfang->setBuddy(Anfang);
    CodezahlSuchen = knopf(GruppeCodezahl, "CodezahlSuchen", t::CodezahlSuchen, {10, 58, 160, 28});
    LabelAnfangHinweis = beschriftung(GruppeCodezahl, "LabelAnfangHinweis", t::AnfangHinweis,
                                      {178, 56, 248, 46}, true);
    LabelAnfangHinweis->setFont(klein);

    // The user's own key word.
    GruppePruefen = new QGroupBox(t::GruppePruefen, this);
    GruppePruefen->setObjectName(QStringLiteral("GruppePruefen"));
    GruppePruefen->setGeometry(460, 386, 428, 110);
    Pruefen = knopf(GruppePruefen, "Pruefen", t::Pruefen, {10, 24, 180, 28});
    LabelPruefung =
        beschriftung(GruppePruefen, "LabelPruefung", t::PruefenHinweis, {10, 56, 408, 50}, true);
    LabelPruefung->setFont(klein);

    // The alphabet in use.
    LabelAlphabet = beschriftung(this, "LabelAlphabet", t::Alphabet, {12, 502, 876, 16});
    Alphabet = new AlphabetTafel(this);
    Alphabet->setObjectName(QStringLiteral("Alphabet"));
    Alphabet->setGeometry(12, 520, 876, 112);
    Alphabet->setAccessibleName(t::AlphabetName);

    LabelZustand = beschriftung(this, "LabelZustand", QString(), {12, 638, 876, 36}, true);
    Fortschritt = new QProgressBar(this);
    Fortschritt->setObjectName(QStringLiteral("Fortschritt"));
    Fortschritt->setGeometry(12, 684, 560, 20);
    // Thousandths rather than hundredths let the bar move in finer steps during long work; the
    // format still shows per cent.
    Fortschritt->setRange(0, 1000);
    Fortschritt->setValue(0);
    Fortschritt->setFormat(QStringLiteral("%p %"));
    Fortschritt->setAccessibleName(t::Fortschritt);
    Abbrechen = knopf(this, "Abbrechen", t::Abbrechen, {628, 680, 124, 28});
    Schliessen = knopf(this, "Schliessen", t::Schliessen, {764, 680, 124, 28});

    // Reading order.
    QWidget* folge[] = {Analysieren, Laengen,       Zahlenfolge, Schluesselwort, Uebernehmen,
                        Stelle,      Haeufigkeiten, Klartext,    Anfang,         CodezahlSuchen,
                        Pruefen,     Alphabet,      Abbrechen,   Schliessen};
    // setTabOrder takes pairs, so the 14 controls need 13 calls, the last one joining Abbrechen to
    // Schliessen. A new control belongs in this list at the place where it is to be reached.
    for (std::size_t i = 0; i + 1 < std::size(folge); ++i)
        setTabOrder(folge[i], folge[i + 1]);
    Analysieren->setFocus();
}

// Takes effect with the next search: CodezahlSuchenClick copies both limits when it starts, though
// the progress message reads the members.
void TAnalyse::codezahlbereichFuerTests(int64_t von, int64_t bis)
{
    vonCodezahl_ = von;
    bisCodezahl_ = bis;
}

void TAnalyse::keyPressEvent(QKeyEvent* e)
{
    // Only the bare key closes the window; Escape with a modifier goes on to the base class like
    // other keys.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        e->accept();
        reject();
        return;
    }
    Seitenfenster::keyPressEvent(e);
}

void TAnalyse::showEvent(QShowEvent* e)
{
    Seitenfenster::showEvent(e);
    quelleZeigen();
    // What was found on another text or under another alphabet would mislead.
    if (stand_ && vorgang_ == Vorgang::Keiner
        && (stand_->text != Hauptfenster->eingabeLesen()
            || stand_->alphabet != Hauptfenster->aktuellesAlphabet())) {
        // Text and alphabet are compared by value, so a result survives closing and reopening as
        // long as both are unchanged. Without a stored result there is nothing to clear, and the
        // status line keeps its message.
        ergebnisLeeren();
        zustand(t::Veraltet);
    }
}

void TAnalyse::done(int ergebnis)
{
    // What a chosen length shows is worked out within a second and stays for the next
    // showing; the long work is cancelled.
    if (vorgang_ != Vorgang::Keiner)
        AbbrechenClick();
    // The base comes last, so the controls are back in their resting state before the window
    // closes.
    Seitenfenster::done(ergebnis);
}

// Reads the main window's alphabet afresh. It has to be called whenever that alphabet may have
// changed: on showing, before an analysis or a check, and after a search has set a new one.
void TAnalyse::quelleZeigen()
{
    const borkan::Alphabet& a = Hauptfenster->aktuellesAlphabet();
    LabelQuelle->setText(t::Quelle.arg(Hauptfenster->alphabetName()).arg(a.size()));
    Alphabet->setzen(zeichensatz::dekodieren(a));
}

void TAnalyse::zustand(const QString& text)
{
    LabelZustand->setText(text);
}

void TAnalyse::bedienbar(bool ja)
{
    for (auto [halter, teil] : {std::pair<QWidget*, QWidget*>{HalterAnalysieren, Analysieren},
                                {HalterUebernehmen, Uebernehmen},
                                {GruppeCodezahl, CodezahlSuchen},
                                {GruppeCodezahl, Anfang},
                                {GruppePruefen, Pruefen}}) {
        // Uebernehmen needs more than an idle window: a key word must have been found for the
        // chosen length. After a check, which leaves the shown result alone, the button therefore
        // comes back if there was a word. After a new analysis it stays off until
        // einzelheitenZeigen brings one.
        teil->setEnabled(ja && (teil != Uebernehmen || (einzelheiten_ && einzelheiten_->wort)));
        if (ja)
            halter->unsetCursor();
        else
            halter->setCursor(Qt::BusyCursor);
    }
    Abbrechen->setEnabled(!ja);
}

// To be called right before Arbeit->starten: it locks the buttons that would start a second piece
// of work and opens Abbrechen. The clock starts here too, for the elapsed seconds in the search
// message.
void TAnalyse::vorgangBeginnen(Vorgang v, const QString& text)
{
    vorgang_ = v;
    seit_.start();
    Fortschritt->setValue(0);
    zustand(text);
    bedienbar(false);
}

// The counterpart of vorgangBeginnen for work that ran to its end. The functions handed back by
// the worker call it first and then show their result, whose message replaces the one about
// running work.
void TAnalyse::vorgangBeenden()
{
    vorgang_ = Vorgang::Keiner;
    Fortschritt->setValue(Fortschritt->maximum());
    bedienbar(true);
}

void TAnalyse::AbbrechenClick()
{
    if (vorgang_ == Vorgang::Keiner)
        return;
    // The window is usable again at once, even if the worker takes a while to notice the cancel.
    // While it is still busy the label says so, and the handler of frei puts in the final message.
    Arbeit->abbrechen();
    vorgang_ = Vorgang::Keiner;
    Fortschritt->setValue(0);
    bedienbar(true);
    zustand(Arbeit->beschaeftigt() ? t::WirdAbgebrochen : t::Abgebrochen);
}

// Text and alphabet are copied here, on the window's thread, so the worker never reads the main
// window, and typing during the analysis doesn't change what it works on. The shared Stand is
// filled by the worker and then passed on to the controls by the returned function, which keeps it
// alive until then.
void TAnalyse::AnalysierenClick()
{
    auto stand = std::make_shared<Stand>();
    stand->text = Hauptfenster->eingabeLesen();
    stand->alphabet = Hauptfenster->aktuellesAlphabet();
    quelleZeigen();
    ergebnisLeeren();
    vorgangBeginnen(Vorgang::Analyse, t::AnalyseLaeuft);
    Arbeit->starten([this, stand](const analyse::Rueckmeldung& r) -> Hintergrundarbeit::Uebergabe {
        stand->analyse = analyse::SchluesselAnalysieren(stand->text, stand->alphabet, r);
        return [this, stand] {
            vorgangBeenden();
            ergebnisZeigen(stand);
        };
    });
}

void TAnalyse::CodezahlSuchenClick()
{
    // Enter in the Anfang field leads here as well as the button, so the button's state is asked
    // for before anything is cleared or started.
    if (!CodezahlSuchen->isEnabled())
        return;
    auto stand = std::make_shared<Stand>();
    stand->text = Hauptfenster->eingabeLesen();
    const std::string bekannt = zeichensatz::kodierenMitNul(Anfang->text());
    // The length of the current alphabet decides which of the two unshuffled ones the search
    // starts from. The current alphabet itself won't do as the basis, as it may already be
    // shuffled.
    const bool erweitert = Hauptfenster->aktuelleAlphabetLaenge()
                           == static_cast<int32_t>(borkan::ErweitertAlphabet.size());
    const std::string_view basis = erweitert ? borkan::ErweitertAlphabet : borkan::StandardAlphabet;
    // The limits are copied so the worker doesn't read members. The thread count below is one less
    // than the number of cores, but at least one: 8 cores give 7 threads, and 0, which the library
    // returns when it can't tell, gives max(2, 0) - 1 = 1.
    const int64_t von = vonCodezahl_, bis = bisCodezahl_;
    // One core is left for the window and the desktop.
    const unsigned faeden = std::max(2u, std::thread::hardware_concurrency()) - 1;
    ergebnisLeeren();
    vorgangBeginnen(Vorgang::Suche, t::SucheBeginnt);
    Arbeit->starten([this, stand, bekannt, basis, von, bis, faeden,
                     erweitert](const analyse::Rueckmeldung& r) -> Hintergrundarbeit::Uebergabe {
        auto fund = std::make_shared<analyse::Codezahlfund>(
            analyse::CodezahlFinden(stand->text, bekannt, basis, von, bis, faeden, r));
        // With the found alphabet and its analysis filled in, the Stand looks like one from
        // AnalysierenClick, and ergebnisZeigen can show either.
        stand->alphabet = fund->alphabet;
        stand->analyse = fund->analyse;
        return [this, stand, fund, erweitert] {
            vorgangBeenden();
            suchergebnisZeigen(stand, *fund, erweitert);
        };
    });
}

void TAnalyse::suchergebnisZeigen(std::shared_ptr<const Stand> stand,
                                  const analyse::Codezahlfund& fund, bool erweitert)
{
    // When nothing was found, the main window keeps its alphabet and the result area stays as
    // empty as the start of the search left it.
    if (!fund.gefunden) {
        zustand(satz(fund.meldung));
        return;
    }
    // As the shuffle command with this number: check mark, alphabet, its length.
    Hauptfenster->codezahlEinstellen(erweitert, fund.codezahl);
    // Only after codezahlEinstellen does the main window report the new alphabet, so the source
    // line is renewed here and not earlier.
    quelleZeigen();
    ergebnisZeigen(std::move(stand));
    const QString gefunden =
        t::CodezahlGefunden.arg(fund.codezahl).arg(Hauptfenster->alphabetName());
    // ergebnisZeigen has just written its own message into the label. The found number is put in
    // front of it, so this line has to come after that call.
    zustand(gefunden + QLatin1Char(' ') + LabelZustand->text());
}

void TAnalyse::PruefenClick()
{
    const std::string text = Hauptfenster->eingabeLesen();
    const std::string wort = Hauptfenster->schluesselwortLesen();
    // An empty text or an unfit key word is answered beside the button, without starting work. The
    // analysis shown above stays in place here and during the check, as ergebnisLeeren isn't
    // called.
    const borkan::Startpruefung vorab = borkan::StartPruefen(text.empty(), wort);
    if (vorab != borkan::Startpruefung::Bereit) {
        LabelPruefung->setText(zeichensatz::ausUtf8(borkan::StartMeldung(vorab)));
        return;
    }
    const borkan::Alphabet alphabet = Hauptfenster->aktuellesAlphabet();
    quelleZeigen();
    LabelPruefung->setText(t::PruefungLaeuft);
    vorgangBeginnen(Vorgang::Pruefung, t::PruefungLaeuft);
    Arbeit->starten([this, text, wort,
                     alphabet](const analyse::Rueckmeldung& r) -> Hintergrundarbeit::Uebergabe {
        auto p = std::make_shared<analyse::Schluesselpruefung>(
            analyse::SchluesselwortPruefen(text, wort, alphabet, r));
        return [this, p] {
            vorgangBeenden();
            pruefungZeigen(*p);
        };
    });
}

void TAnalyse::pruefungZeigen(const analyse::Schluesselpruefung& p)
{
    QString text = satz(analyse::PruefungMeldung(p));
    // The note on how much text is needed depends on the reading the analysis settled on, so it is
    // added only if the analysis came to a result, even an uncertain one. The status line follows
    // the same split: key word found, analysed but not found, or the analysis' own message.
    const bool analysiert = p.analyse.befund == analyse::Befund::Gefunden
                            || p.analyse.befund == analyse::Befund::Unsicher;
    if (analysiert)
        text += QLatin1Char(' ') + satz(analyse::TextbedarfMeldung(p.analyse.lesart, p.laenge));
    LabelPruefung->setText(text);
    zustand(p.gefunden   ? t::PruefungGefunden
            : analysiert ? t::PruefungNichtGefunden
                         : satz(p.analyse.meldung));
}

// stand_ and einzelheiten_ go first because clearing the controls can send signals. If Stelle
// stands at 3, setRange(0, 0) pulls it to 0 and reports a change; haeufigkeitenZeigen then finds
// no result and returns. The status line is left alone, so callers set their message afterwards.
void TAnalyse::ergebnisLeeren()
{
    stand_.reset();
    einzelheiten_.reset();
    Nebenrechnung->abbrechen();
    Laengen->leeren();
    Haeufigkeiten->leeren();
    Stelle->setRange(0, 0);
    LabelLaenge->clear();
    LabelBedarf->clear();
    Zahlenfolge->clear();
    Schluesselwort->clear();
    Klartext->clear();
    Uebernehmen->setEnabled(false);
}

void TAnalyse::ergebnisZeigen(std::shared_ptr<const Stand> stand)
{
    const analyse::Analyseergebnis& e = stand->analyse;
    switch (e.befund) {
    case analyse::Befund::Gefunden:
        zustand(t::Gefunden.arg(e.laenge).arg(prozent(e.zuversicht)));
        break;
    case analyse::Befund::Unsicher: zustand(satz(e.meldung)); break;
    // Other findings leave stand_ empty: there are no lengths to choose from, and the message
    // alone tells why.
    default: zustand(satz(e.meldung)); return;
    }
    // e stays valid after the move, since it refers to the Stand itself and not to the pointer.
    // The member must be set before Laengen->setzen below, because LaengenChange returns at once
    // without it.
    stand_ = std::move(stand);
    std::vector<Laengendiagramm::Balken> balken;
    balken.reserve(e.laengen.size());
    for (const analyse::Laengenwert& w : e.laengen)
        balken.push_back({w.laenge, w.wert, !w.verschiebungen.empty()});
    // Choosing the analysis' length shows its row.
    Laengen->setzen(std::move(balken), e.laengster, e.laenge);
}

// Looks the length up in the stored analysis and shows what is known of it right away: its value,
// its row and the amount of text needed. The preview, the key word and the frequencies follow from
// Nebenrechnung. A length that the analysis doesn't list changes nothing.
void TAnalyse::LaengenChange(int32_t laenge)
{
    if (!stand_)
        return;
    const analyse::Analyseergebnis& e = stand_->analyse;
    const analyse::Laengenwert* w = nullptr;
    for (const analyse::Laengenwert& k : e.laengen)
        if (k.laenge == laenge)
            w = &k;
    if (!w)
        return;
    const QLocale deutsch(QLocale::German);
    einzelheiten_.reset();
    Uebernehmen->setEnabled(false);
    // Signals are held back while the range changes, as the frequencies of the new length aren't
    // there yet; einzelheitenZeigen draws them once they are. A length of 7 with a row gives the
    // range 0 to 7, one without a row 0 to 0.
    Stelle->blockSignals(true);
    Stelle->setRange(0, w->verschiebungen.empty() ? 0 : laenge);
    Stelle->setValue(0);
    Stelle->blockSignals(false);
    LabelBedarf->setText(satz(analyse::TextbedarfMeldung(e.lesart, laenge)));
    if (w->verschiebungen.empty()) {
        // The German locale groups digits with a point and the value is shown without decimals, so
        // 1234.4 reads "1.234".
        LabelLaenge->setText(t::LaengeOhneZeile.arg(laenge).arg(deutsch.toString(w->wert, 'f', 0)));
        Zahlenfolge->clear();
        Schluesselwort->clear();
        Klartext->clear();
        Haeufigkeiten->leeren();
        // Work for a length chosen earlier may still be running, and nothing of it is wanted now
        // that this length has no row to show.
        Nebenrechnung->abbrechen();
        return;
    }
    QString text =
        t::LaengeWert.arg(laenge).arg(w->imAlphabet).arg(deutsch.toString(w->wert, 'f', 0));
    text += laenge == e.laenge ? t::LaengeGewaehlt.arg(prozent(e.zuversicht))
                               : t::LaengeNichtGewaehlt.arg(e.laenge).arg(prozent(e.zuversicht));
    LabelLaenge->setText(text);
    QStringList zeile;
    for (const int32_t s : w->verschiebungen)
        zeile << QString::number(s);
    Zahlenfolge->setPlainText(zeile.join(QLatin1Char(' ')));
    Schluesselwort->setPlainText(t::WirdBerechnet);
    Klartext->setPlainText(t::WirdBerechnet);

    // The key word's search may take up to a second for a row no key word has.
    const std::shared_ptr<const Stand> stand = stand_;
    // The row is copied and the Stand held by its own pointer, so the worker's data stays alive
    // even if ergebnisLeeren drops stand_ meanwhile.
    const std::vector<int32_t> verschiebungen = w->verschiebungen;
    Nebenrechnung->starten([this, stand, laenge, verschiebungen](
                               const analyse::Rueckmeldung&) -> Hintergrundarbeit::Uebergabe {
        auto z = std::make_shared<Einzelheiten>();
        // The length travels with the result so that einzelheitenZeigen can tell whether it is
        // still the chosen one. Only the first lines are decrypted, while the columns are counted
        // over the whole text. The three parts are handed over together, so the placeholders stay
        // until the key word's search is done too.
        z->laenge = laenge;
        z->spalten = analyse::SpaltenHaeufigkeiten(stand->text, stand->alphabet, verschiebungen);
        z->klartext =
            analyse::Entschluesseln(ersteZeilen(stand->text), stand->alphabet, verschiebungen);
        z->wort = analyse::Ersatzschluesselwort(verschiebungen, stand->alphabet);
        return [this, z] { einzelheitenZeigen(z); };
    });
}

void TAnalyse::einzelheitenZeigen(std::shared_ptr<const Einzelheiten> e)
{
    // By the time this runs the user may have chosen another length or the result may have been
    // cleared; what arrives then is dropped.
    if (!stand_ || e->laenge != Laengen->gewaehlt())
        return;
    einzelheiten_ = std::move(e);
    Klartext->setPlainText(gezeigt(einzelheiten_->klartext));
    Schluesselwort->setPlainText(einzelheiten_->wort ? gezeigt(*einzelheiten_->wort)
                                                     : t::KeinSchluesselwort);
    // If a check is running, the button stays off for now; bedienbar(true) at the end of that work
    // switches it on if there is a word.
    Uebernehmen->setEnabled(einzelheiten_->wort && vorgang_ == Vorgang::Keiner);
    haeufigkeitenZeigen();
}

void TAnalyse::StelleChange(int)
{
    // The value sent with the signal isn't used: haeufigkeitenZeigen reads the spin box itself, so
    // einzelheitenZeigen can call it as well.
    haeufigkeitenZeigen();
}

void TAnalyse::haeufigkeitenZeigen()
{
    if (!stand_ || !einzelheiten_)
        return;
    // The spin box counts from 1 and the columns from 0: position 3 asks for column 2. The value 0
    // becomes -1, which goes with the captions for the whole text.
    const int stelle = Stelle->value();
    const analyse::Zeichenverteilung v = analyse::Verteilung(
        einzelheiten_->spalten, stand_->alphabet, stand_->analyse.lesart, stelle - 1);
    Haeufigkeiten->setzen(zeichensatz::dekodieren(v.zeichen), v.text, v.deutsch,
                          stelle == 0 ? t::HaeufigkeitenText : t::HaeufigkeitenStelle.arg(stelle),
                          stelle == 0 ? t::HaeufigkeitenImText
                                      : t::HaeufigkeitenInSpalte.arg(stelle));
}

void TAnalyse::UebernehmenClick()
{
    if (!einzelheiten_ || !einzelheiten_->wort)
        return;
    // Passes on the word's own bytes and not the text of the Schluesselwort field, in which
    // gezeigt may have replaced characters.
    Hauptfenster->schluesselwortZumEntschluesseln(*einzelheiten_->wort);
    zustand(t::Uebernommen);
}
