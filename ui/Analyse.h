#pragma once
#include "analyse/Analyse.h"
#include "core/Alphabete.h"
#include "ui/fensterverhalten/Seitenfenster.h"

#include <QElapsedTimer>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class AlphabetTafel;
class Haeufigkeitsdiagramm;
class Hintergrundarbeit;
class Laengendiagramm;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class TBorkan;

namespace analyse {
struct Codezahlfund;
struct Schluesselpruefung;
} // namespace analyse

// The analysis in a window, for the main window's input text under its current alphabet:
// every key length tried and how well its best row explains the text, a row's letters
// beside German's, the plain text it gives and its key word, which "Übernehmen" puts into
// the main window; the code number of a shuffled alphabet from a known beginning; and how
// strong the user's own key word is on the text. Every computation is the analysis layer's
// and runs off the window's thread: the window takes input throughout, a cancel answers at
// once, and closing the window cancels. Escape closes it.
class TAnalyse : public Seitenfenster {
    Q_OBJECT
public:
    explicit TAnalyse(TBorkan* hauptfenster);
    ~TAnalyse() override;

    // The largest code number the shuffle dialog takes.
    static constexpr int64_t GroessteCodezahl = 999'999'999;

    // For tests only, as --codezahlen is for borkan-cli: the code numbers the search tries,
    // both included.
    void codezahlbereichFuerTests(int64_t von, int64_t bis);

    void done(int ergebnis) override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void AnalysierenClick();
    void UebernehmenClick();
    void CodezahlSuchenClick();
    void PruefenClick();
    void AbbrechenClick();
    void LaengenChange(int32_t laenge);
    void StelleChange(int stelle);

    // What one analysis found, and the text and alphabet it was made on.
    struct Stand {
        std::string text;
        borkan::Alphabet alphabet;
        analyse::Analyseergebnis analyse;
    };
    // What the window shows of one length, worked out off the window's thread.
    struct Einzelheiten {
        int32_t laenge = 0;
        std::vector<std::vector<int32_t>> spalten;
        std::string klartext; // its first lines
        std::optional<std::string> wort;
    };
    enum class Vorgang { Keiner, Analyse, Suche, Pruefung };

    void bauen();
    void vorgangBeginnen(Vorgang v, const QString& zustand);
    void vorgangBeenden();
    void bedienbar(bool ja);
    void zustand(const QString& text);
    void quelleZeigen();
    void ergebnisZeigen(std::shared_ptr<const Stand> stand);
    void ergebnisLeeren();
    void suchergebnisZeigen(std::shared_ptr<const Stand> stand, const analyse::Codezahlfund& fund,
                            bool erweitert);
    void pruefungZeigen(const analyse::Schluesselpruefung& p);
    void einzelheitenZeigen(std::shared_ptr<const Einzelheiten> e);
    void haeufigkeitenZeigen();

    TBorkan* Hauptfenster;

    QLabel* LabelQuelle;
    QWidget* HalterAnalysieren;
    QPushButton* Analysieren;
    QLabel* LabelLaengen;
    Laengendiagramm* Laengen;
    QLabel* LabelLaenge;
    QLabel* LabelZahlenfolge;
    QPlainTextEdit* Zahlenfolge;
    QLabel* LabelSchluesselwort;
    QPlainTextEdit* Schluesselwort;
    QWidget* HalterUebernehmen;
    QPushButton* Uebernehmen;
    QLabel* LabelBedarf;
    QLabel* LabelStelle;
    QSpinBox* Stelle;
    QLabel* LabelHaeufigkeiten;
    Haeufigkeitsdiagramm* Haeufigkeiten;
    QLabel* LabelKlartext;
    QPlainTextEdit* Klartext;
    QGroupBox* GruppeCodezahl;
    QLabel* LabelAnfang;
    QLineEdit* Anfang;
    QPushButton* CodezahlSuchen;
    QLabel* LabelAnfangHinweis;
    QGroupBox* GruppePruefen;
    QPushButton* Pruefen;
    QLabel* LabelPruefung;
    QLabel* LabelAlphabet;
    AlphabetTafel* Alphabet;
    QLabel* LabelZustand;
    QProgressBar* Fortschritt;
    QPushButton* Abbrechen;
    QPushButton* Schliessen;

    Hintergrundarbeit* Arbeit;        // the analysis, the search, the check
    Hintergrundarbeit* Nebenrechnung; // what a chosen length shows

    std::shared_ptr<const Stand> stand_;
    std::shared_ptr<const Einzelheiten> einzelheiten_;
    Vorgang vorgang_ = Vorgang::Keiner;
    QElapsedTimer seit_;
    int64_t vonCodezahl_ = 0;
    int64_t bisCodezahl_ = GroessteCodezahl;
};

extern TAnalyse* Analyse;
