#pragma once
#include "ui/befehle/Anwendung.h"
#include "ui/umgebung/Sprache.h"

#include <QElapsedTimer>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class QAction;
class QFont;
class QPlainTextEdit;
class QWidget;
class ZahlenfolgeAnzeige;

// Drives modal windows the way a user does: runs an action that opens one or more
// modal windows and answers each in turn as soon as it shows.
namespace testhelfer {

struct Meldung {
    QString titel;
    QString text;
    QMessageBox::Icon symbol = QMessageBox::NoIcon;
    QStringList knoepfe;
    QString standardKnopf;
    bool hatBesitzer = false;
};

// A message box's look: its text, caption, icon and buttons (one "OK" unless given). A
// test compares it in one line, and a failure prints both looks whole:
//   QCOMPARE(bild(m[0]), (Meldungsbild{"Keine Daten!", "Bestätigung", QMessageBox::Question}));
struct Meldungsbild {
    QString text;
    QString titel;
    QMessageBox::Icon symbol = QMessageBox::NoIcon;
    QStringList knoepfe{QStringLiteral("OK")};

    bool operator==(const Meldungsbild&) const = default;
};

Meldungsbild bild(const Meldung& m);
// For QCOMPARE's message.
char* toString(const Meldungsbild& b);

// The caption of the default error display (ui/befehle/Fehleranzeige.h) in this test program.
QString fehlertitel();

// An answer to the next modal window: it gets that window and acts on it (clicks,
// key presses, close). Runs inside the window's own event loop.
using Antwort = std::function<void(QWidget*)>;

// Clicks the message box button with this text ("OK", "&Ja", "&Nein").
Antwort knopf(const QString& text);
// Sends a key to the window's focus widget (or the window).
Antwort taste(int key, Qt::KeyboardModifiers mod = Qt::NoModifier);
// Closes the window as its close box does.
Antwort schliessen();

// Types `text` into `ziel`, one key per character, as a keyboard does. Unlike
// QTest::keyClicks it also types umlauts and other Latin-1 characters.
void tippen(QWidget* ziel, const QString& text);

// Ends the whole test run with a message when it is not destroyed within `grenze`: for
// a step that could block the thread where no event loop runs, such as a read.
class Zeitgrenze {
public:
    Zeitgrenze(std::chrono::seconds grenze, QString was);
    ~Zeitgrenze();
    Zeitgrenze(const Zeitgrenze&) = delete;
    Zeitgrenze& operator=(const Zeitgrenze&) = delete;

private:
    std::mutex m_;
    std::condition_variable cv_;
    bool fertig_ = false;
    std::thread waechter_;
};

// How long a window may stay open after its answer ran: only against a hang, since an
// answer may itself wait for an event (a file dialog's completion list) under any load.
inline constexpr int AntwortGrenzeMs = 60000;

// Runs `aktion`, answering the modal windows that it opens with `antworten`, in order.
// Returns what each message box showed (empty entries for other windows). Fails the
// test when fewer windows opened than answers were given, and closes, failing the test,
// a window still open 3 s after the answers ran out or AntwortGrenzeMs after its own
// answer; the whole call may take 90 s.
std::vector<Meldung> mitAntworten(const std::function<void()>& aktion,
                                  std::vector<Antwort> antworten);

// A window's control or menu item by its name. A missing one ends the whole run, as no
// check of the test could go on without it.
template <class T>
T* teil(const QObject* fenster, const char* name)
{
    T* t = fenster->findChild<T*>(QLatin1String(name));
    if (!t)
        qFatal("%s hat kein %s", qPrintable(fenster->metaObject()->className()), name);
    return t;
}

// The program's five windows, made afresh with the main window shown; a test's init()
// calls it and its cleanup() calls FensterZerstoeren().
void fensterErzeugen();

// The main window's menu items and text areas by name, and an area's text.
QAction* befehl(const char* name);
QPlainTextEdit* bereich(const char* name);
ZahlenfolgeAnzeige* zahlenListe();
QString inhalt(const char* bereichsname);

// The characters of `zeichen` whose advance in `schrift` differs from the first one's:
// none for a face in which columns of characters line up.
QString andersBreit(const QFont& schrift, const QString& zeichen);

// Under a font setup of the tests, BORKAN_SCHRIFTFAMILIEN names the families' beginnings
// (comma-separated); any other family means the setup is not in force and ends the run.
void schriftsatzPruefen();

// The currently shown modal window, or nullptr.
QWidget* offenesModalfenster();

// Until `w`'s window is the application's active window, the one that keys and shortcuts
// reach; false after a minute. QTest::qWaitForWindowActive waits only until the window is
// exposed where the platform has no window activation (offscreen), and a window shown
// moments ago on a loaded machine is exposed before it is active.
bool aktivGeworden(QWidget* w);

// Posts a press and release of `taste` to `ziel`, and notes when the press is handled and
// whether `zugleich` held at that moment: that a window takes a key while other work runs,
// not queued behind it. How soon is printed, never checked: a loaded machine may take
// longer without anything being wrong.
class Tastenwache : public QObject {
public:
    Tastenwache(QWidget* ziel, int taste, std::function<bool()> zugleich);
    bool angekommen = false;
    bool zugleichGegeben = false;

protected:
    bool eventFilter(QObject*, QEvent* e) override;

private:
    std::function<bool()> zugleich_;
    QElapsedTimer seit_;
};

// Closes the window when an answer ends, also when a failed check returns early, so
// that the test goes on instead of waiting in the window's loop.
class SchliessenAmEnde {
public:
    explicit SchliessenAmEnde(QWidget* w) : w_(w) {}
    ~SchliessenAmEnde();
    SchliessenAmEnde(const SchliessenAmEnde&) = delete;
    SchliessenAmEnde& operator=(const SchliessenAmEnde&) = delete;

private:
    QWidget* w_;
};

// A home folder of the test's own for as long as it lives, with every XDG folder in it:
// Qt's file dialog writes its history into the configuration folder when it goes, and
// nothing a test does may land in the user's real one.
class EigenesZuhause {
public:
    EigenesZuhause();

private:
    QTemporaryDir ordner_;
};

} // namespace testhelfer

Q_DECLARE_METATYPE(testhelfer::Meldungsbild) // a column of a test's table

// main() for a window test: the program's own application object, so that errors are
// caught and shown as in the program.
#define BORKAN_TEST_MAIN(Klasse)                                                                   \
    int main(int argc, char** argv)                                                                \
    {                                                                                              \
        testhelfer::EigenesZuhause zuhause;                                                        \
        Anwendung app(argc, argv);                                                                 \
        sprache::deutschEinstellen(app);                                                           \
        testhelfer::schriftsatzPruefen();                                                          \
        app.setQuitOnLastWindowClosed(false);                                                      \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        Klasse test;                                                                               \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
