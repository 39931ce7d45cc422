#pragma once
#include "core/Alphabete.h"
#include "core/Mischen.h"
#include "core/Zufallsgenerator.h"

#include <QMainWindow>

#include <cstdint>
#include <string>

class QAction;
class QColor;
class QFileDialog;
class QLabel;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class ZahlenfolgeAnzeige;

// The main window: four text areas, the menu, and every command of the program. Its
// controls and menu items carry their names as object names.
class TBorkan : public QMainWindow {
    Q_OBJECT
public:
    explicit TBorkan(QWidget* parent = nullptr);

    // Length of a generated key word when the code number field is left empty, and the
    // longest one "&generieren" makes.
    static constexpr int32_t VorgabeSchluesselwortLaenge = borkan::VorgabeSchluesselwortLaenge;
    static constexpr int32_t MaxSchluesselwortLaenge = borkan::MaxSchluesselwortLaenge;

    // Asks before the program ends; false refuses the close. Closing the window and the
    // desktop's log-off both ask it.
    bool FormCloseQuery();

    // The state that the commands work on.
    const borkan::Alphabet& aktuellesAlphabet() const { return Alphabet; }
    int32_t aktuelleRichtung() const { return Richtung; }
    int32_t aktuelleAlphabetLaenge() const { return AlphabetLaenge; }
    const borkan::Zufallsgenerator& generator() const { return Generator; }

    // What the analysis window reads and sets, in the terms of the commands.
    // The input area's text as Start reads it: Windows-1252 bytes, '\n' between lines.
    std::string eingabeLesen() const;
    // The key word as Start reads it from the key word area.
    std::string schluesselwortLesen() const;
    // The caption of the alphabet item that carries the check mark.
    QString alphabetName() const;
    // A key word found: into the key word area, and the direction "entschlüsseln", so that
    // Start gives the plain text.
    void schluesselwortZumEntschluesseln(const std::string& wort);
    // A code number found: the alphabet shuffled from it made current, as the shuffle
    // command of that base does with the number typed into its dialog.
    void codezahlEinstellen(bool erweitert, int32_t codezahl);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    QLabel* LabelAnzeige;
    QLabel* LabelUeberschrift;
    QLabel* LabelOriginal;
    QPlainTextEdit* Eingabe;
    QPlainTextEdit* Ausgabe;
    // Made when a file command first needs them.
    QFileDialog* DateiLesen = nullptr;
    QFileDialog* DateiSpeichern = nullptr;
    QLabel* LabelZ;
    QMenuBar* MainMenu;

    QMenu* Datei;
    QAction* Laden;
    QAction* Speichern;
    QAction* N1;
    QAction* Ende;
    QMenu* Codierungsart;
    QAction* Verschluesseln;
    QAction* entschluesseln;
    QMenu* AlphabetMenue;
    QMenu* Schluessel;
    QAction* Neu;
    QAction* generieren;
    QAction* SWLaden;
    QAction* SwSpeichern;
    QAction* Analysieren;
    QAction* Start;

    QPlainTextEdit* Schluesselwort;
    ZahlenfolgeAnzeige* ZahlenListe;

    QAction* NeuerText;
    QMenu* Hilfe;
    QAction* Tips;
    QAction* N2;
    QAction* Info;
    QAction* Standardnormal;
    QAction* Standardzufall;
    QAction* ErweitertNormal;
    QAction* ErweitertZufall;

    void EndeClick();
    void LadenClick();
    void SpeichernClick();
    void StartClick();
    void Zufall();
    void VerschluesselnClick();
    void entschluesselnClick();
    void StandardNormalClick();
    void StandardZufallClick();
    void ErweitertNormalClick();
    void ErweitertZufallClick();
    void NeuClick();
    void FormCreate();
    void generierenClick();
    void SWLadenClick();
    void SwSpeichernClick();
    void AnalysierenClick();
    void NeuerTextClick();
    void TipsClick();
    void InfoClick();

    void oberflaecheBauen();
    void menueBauen();
    QMenu* menue(const QString& text, const char* name);
    QAction* eintrag(QWidget* menue, const QString& text, const char* name,
                     void (TBorkan::*handler)());
    QAction* trenner(QMenu* menue, const char* name);
    // The alphabet and its length change together.
    void alphabetSetzen(borkan::Alphabet neu);
    // The shuffle of the checked base from a code number as typed (empty: the default).
    void mischen(const std::string& codezahl);
    // The output label names the direction chosen last.
    void anzeigeSetzen(const QString& text, const QColor& farbe);

    borkan::Zufallsgenerator Generator; // the program's one generator
    borkan::Alphabet Alphabet;
    int32_t Richtung = 0;
    int32_t AlphabetLaenge = 0;
};

extern TBorkan* Borkan;
