/*
 * Runs a test's action while a 5 ms timer looks for the visible modal window, records what it
 * shows and hands it to the next prepared answer. This works because the modal window's own event
 * loop keeps delivering timeouts while the action is still blocked inside it. Two further guards
 * stand behind that: a 100 ms timer, started by fensterErzeugen, ends windows that open outside
 * mitAntworten, and a thread in Zeitgrenze aborts the run when its time is up, event loop or not.
 * The counter antwortendeAufrufe keeps the 100 ms timer out of the way while answers are being
 * given. The remaining functions find widgets by name, send keys and prepare the environment.
 */
#include "tests/ui/Dialoghelfer.h"

#include "ui/Borkanverfahren.h"
#include "ui/Programm.h"
#include "ui/bedienelemente/Textbereich.h"
#include "ui/bedienelemente/ZahlenfolgeAnzeige.h"
#include "ui/befehle/Fehleranzeige.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaEnum>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>

namespace testhelfer {

QWidget* offenesModalfenster()
{
    // The active modal widget counts only while it is visible; otherwise the top-level windows are
    // searched for one that is both visible and modal.
    QWidget* w = QApplication::activeModalWidget();
    if (w && w->isVisible())
        return w;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->isVisible() && t->isModal())
            return t;
    return nullptr;
}

namespace {

// What a window shows that tells it apart: a message's text, a name field's content.
QString feldtext(QWidget* w)
{
    if (auto* box = qobject_cast<QMessageBox*>(w))
        return box->text();
    if (auto* feld = w->findChild<QLineEdit*>())
        return feld->text();
    return {};
}

// Ends a window that a test left open, so that its loop returns.
void beenden(QWidget* w)
{
    // reject() ends a dialog even where close() would be ignored, as a message box without an
    // escape button ignores it.
    if (auto* d = qobject_cast<QDialog*>(w))
        d->reject();
    else
        w->close();
}

// How many mitAntworten calls are running; outside them nobody answers a window.
int antwortendeAufrufe = 0;

// A modal window opened where no mitAntworten answers it (a command triggered directly
// that shows a message after all) fails the test after 5 s and is closed.
void unbeantworteteBeenden()
{
    // Kept between timer ticks: the first tick that sees a window starts the clock, later ones
    // read it, and a tick without a window resets it.
    static QElapsedTimer offenSeit;
    // While mitAntworten runs this counts as "no window", so time spent there never adds to the 5
    // s.
    QWidget* w = antwortendeAufrufe == 0 ? offenesModalfenster() : nullptr;
    if (!w) {
        offenSeit.invalidate();
        return;
    }
    if (!offenSeit.isValid()) {
        offenSeit.start();
        return;
    }
    if (offenSeit.elapsed() > 5000) {
        offenSeit.invalidate();
        // The message reads the window's title and text, so it is built before beenden, which may
        // destroy the window.
        QTest::qFail(qPrintable(QStringLiteral("Das modale Fenster '%1' (%2) erschien, ohne "
                                               "dass ein Test es beantwortet")
                                    .arg(w->windowTitle(), feldtext(w))),
                     __FILE__, __LINE__);
        beenden(w);
    }
}

} // namespace

void fensterErzeugen()
{
    // Initialised on the first call only, so repeated init() calls share one timer. Its parent is
    // qApp, so the application object must exist by then.
    static QTimer* const aufpasser = [] {
        auto* t = new QTimer(qApp);
        QObject::connect(t, &QTimer::timeout, unbeantworteteBeenden);
        t->start(100);
        return t;
    }();
    Q_UNUSED(aufpasser);
    FensterErzeugen();
    Borkan->show();
    // A failed QVERIFY returns from this function only, not from its caller.
    QVERIFY(QTest::qWaitForWindowExposed(Borkan));
}

QAction* befehl(const char* name)
{
    return teil<QAction>(Borkan, name);
}

QPlainTextEdit* bereich(const char* name)
{
    return teil<QPlainTextEdit>(Borkan, name);
}

ZahlenfolgeAnzeige* zahlenListe()
{
    return teil<ZahlenfolgeAnzeige>(Borkan, "ZahlenListe");
}

QString inhalt(const char* bereichsname)
{
    // The number row area is no text edit; it holds its one line itself.
    if (QLatin1String(bereichsname) == QLatin1String("ZahlenListe"))
        return zahlenListe()->text();
    return textbereich::text(bereich(bereichsname));
}

Antwort knopf(const QString& text)
{
    // The text is captured by value, since the answer runs long after knopf has returned.
    return [text](QWidget* w) {
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
            // The comparison is exact and includes the mnemonic sign: "Ja" does not find a button
            // labelled "&Ja".
            if (b->text() == text) {
                b->click();
                return;
            }
        }
        // QFAIL leaves only this lambda. The window stays open until mitAntworten ends it after
        // AntwortGrenzeMs.
        QFAIL(qPrintable(
            QStringLiteral("Kein Knopf '%1' im Fenster '%2'").arg(text, w->windowTitle())));
    };
}

Antwort taste(int key, Qt::KeyboardModifiers mod)
{
    return [key, mod](QWidget* w) {
        QWidget* ziel = w->focusWidget() ? w->focusWidget() : w;
        QTest::keyClick(ziel, static_cast<Qt::Key>(key), mod);
    };
}

QString andersBreit(const QFont& schrift, const QString& zeichen)
{
    const QFontMetricsF mass(schrift);
    QString anders;
    // The first character is the measure and so never appears in the result. If "1" alone is
    // narrower in "0123", the result is "1"; an empty string never reaches front().
    for (QChar c : zeichen)
        if (mass.horizontalAdvance(c) != mass.horizontalAdvance(zeichen.front()))
            anders += c;
    return anders;
}

void schriftsatzPruefen()
{
    // An unset variable and an empty one both give an empty list, which skips the check.
    const QStringList anfaenge =
        qEnvironmentVariable("BORKAN_SCHRIFTFAMILIEN").split(u',', Qt::SkipEmptyParts);
    if (anfaenge.isEmpty())
        return;
    // Qt's names for the kinds stand for whatever faces there are.
    const QStringList arten{"Sans Serif", "Serif", "Monospace"};
    for (const QString& familie : QFontDatabase::families()) {
        if (!arten.contains(familie)
            && std::none_of(anfaenge.begin(), anfaenge.end(),
                            [&](const QString& a) { return familie.startsWith(a); }))
            qFatal("Der Schriftsatz %s wirkt nicht: %s ist da",
                   qPrintable(qEnvironmentVariable("FONTCONFIG_FILE")), qPrintable(familie));
    }
}

SchliessenAmEnde::~SchliessenAmEnde()
{
    // The window must still exist here, as w_ is a plain pointer.
    w_->close();
}

Antwort schliessen()
{
    return [](QWidget* w) { w->close(); };
}

void tippen(QWidget* ziel, const QString& text)
{
    for (QChar c : text) {
        // Qt's key codes for Latin-1 characters are their upper-case code points.
        const auto key = static_cast<Qt::Key>(c.toUpper().unicode());
        // The character itself travels as the event's text, so "a" and "A" share key code 65 yet
        // arrive as typed, without a Shift modifier.
        QTest::sendKeyEvent(QTest::Click, ziel, key, QString(c), Qt::NoModifier);
    }
}

namespace {

Meldung beschreiben(QWidget* w)
{
    Meldung m;
    m.titel = w->windowTitle();
    if (auto* box = qobject_cast<QMessageBox*>(w)) {
        m.text = box->text();
        m.symbol = box->icon();
        for (QAbstractButton* b : box->buttons())
            m.knoepfe << b->text();
        // Without a default button standardKnopf stays empty.
        if (box->defaultButton())
            m.standardKnopf = box->defaultButton()->text();
    }
    m.hatBesitzer = w->parentWidget() != nullptr;
    return m;
}

} // namespace

Meldungsbild bild(const Meldung& m)
{
    // standardKnopf and hatBesitzer are left out, so a comparison of looks does not depend on
    // them.
    return {m.text, m.titel, m.symbol, m.knoepfe};
}

char* toString(const Meldungsbild& b)
{
    const char* symbol = QMetaEnum::fromType<QMessageBox::Icon>().valueToKey(b.symbol);
    const QString s = QStringLiteral("\"%1\", \"%2\", %3, [%4]")
                          .arg(b.text, b.titel, QLatin1String(symbol ? symbol : "?"),
                               b.knoepfe.join(QLatin1String(", ")));
    // QTest releases the returned text with delete[], which matches qstrdup's allocation.
    return qstrdup(s.toUtf8().constData());
}

QString fehlertitel()
{
    return fehleranzeige::anwendungstitel(QCoreApplication::applicationFilePath());
}

// The thread starts in the initialiser list and uses m_, cv_ and fertig_ at once. They must stay
// declared before waechter_, as members are initialised in order of declaration.
Zeitgrenze::Zeitgrenze(std::chrono::seconds grenze, QString was)
    : waechter_([this, grenze, was = std::move(was)] {
          std::unique_lock lock(m_);
          // The predicate also covers a notification sent before the wait began and spurious
          // wake-ups; false means that the time ran out with fertig_ unset.
          if (!cv_.wait_for(lock, grenze, [this] { return fertig_; }))
              qFatal("Zeitgrenze von %lld s überschritten: %s",
                     static_cast<long long>(grenze.count()), qPrintable(was));
      })
{
}

Zeitgrenze::~Zeitgrenze()
{
    {
        std::lock_guard lock(m_);
        fertig_ = true;
    }
    cv_.notify_one();
    // Destroying a thread that is still joinable would terminate the program, and this one uses
    // the members until it returns.
    waechter_.join();
}

std::vector<Meldung> mitAntworten(const std::function<void()>& aktion,
                                  std::vector<Antwort> antworten)
{
    // Beyond this the thread is stuck outside any event loop (a blocking read, say).
    Zeitgrenze grenze(std::chrono::seconds(90), QStringLiteral("Befehl mit modalen Fenstern"));
    std::vector<Meldung> gesehen;
    std::size_t naechste = 0;
    // Becomes null when the window is deleted, so a new window at the same address is not taken
    // for the answered one.
    QPointer<QWidget> zuletzt;
    QElapsedTimer unbeantwortet; // an unexpected window, since it showed
    QElapsedTimer seitAntwort;   // the answered window, since its answer
    QStringList haengt;
    QTimer waechter;
    waechter.setInterval(5);
    QObject::connect(&waechter, &QTimer::timeout, [&] {
        // A window seen hidden and then shown again counts as a new one and takes the next answer.
        if (zuletzt && !zuletzt->isVisible())
            zuletzt = nullptr;
        QWidget* w = offenesModalfenster();
        if (!w) {
            unbeantwortet.invalidate();
            return;
        }
        if (w == zuletzt) {
            unbeantwortet.invalidate();
            // Its answer did not end it: it would wait for input that never comes.
            if (seitAntwort.elapsed() > AntwortGrenzeMs) {
                haengt << QStringLiteral(
                              "Das Fenster '%1' (Feld: '%2') blieb nach seiner Antwort offen")
                              .arg(w->windowTitle(), feldtext(w));
                beenden(w);
            }
            return;
        }
        if (naechste >= antworten.size()) {
            // A window nobody expected: close it rather than hang the test.
            if (!unbeantwortet.isValid())
                unbeantwortet.start();
            else if (unbeantwortet.elapsed() > 3000) {
                haengt << QStringLiteral("Ein unerwartetes modales Fenster '%1' (%2) blieb offen")
                              .arg(w->windowTitle(), feldtext(w));
                // The unexpected window is recorded too, so the result can hold more entries than
                // there were answers.
                gesehen.push_back(beschreiben(w));
                beenden(w);
            }
            return;
        }
        zuletzt = w;
        // Described before the answer runs, because the answer may close or destroy the window.
        gesehen.push_back(beschreiben(w));
        const Antwort a = antworten[naechste++];
        a(w);
        // Started after the answer returns, so the time that the answer itself takes does not
        // count.
        seitAntwort.start();
    });
    // Must run before the action, which may not return until its windows are closed.
    waechter.start();
    // A counter lets a nested call end without switching off the outer one's protection.
    ++antwortendeAufrufe;
    aktion();
    --antwortendeAufrufe;
    waechter.stop();
    if (!haengt.isEmpty())
        QTest::qFail(qPrintable(haengt.join(QStringLiteral("; "))), __FILE__, __LINE__);
    // With two answers and one window, naechste is 1 and the test fails with "Nur 1 von 2".
    if (naechste < antworten.size())
        QTest::qFail(qPrintable(QStringLiteral("Nur %1 von %2 erwarteten Fenstern erschienen")
                                    .arg(naechste)
                                    .arg(antworten.size())),
                     __FILE__, __LINE__);
    return gesehen;
}

Tastenwache::Tastenwache(QWidget* ziel, int taste, std::function<bool()> zugleich)
    : zugleich_(std::move(zugleich))
{
    // Installed before the events are posted, so the press cannot slip past. Posted events wait
    // for an event loop, and that wait is what seit_ measures.
    ziel->installEventFilter(this);
    seit_.start();
    QCoreApplication::postEvent(ziel, new QKeyEvent(QEvent::KeyPress, taste, Qt::NoModifier));
    QCoreApplication::postEvent(ziel, new QKeyEvent(QEvent::KeyRelease, taste, Qt::NoModifier));
}

bool Tastenwache::eventFilter(QObject*, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && !angekommen) {
        angekommen = true;
        // Asked before the target handles the key, as a filter runs ahead of the receiver.
        zugleichGegeben = zugleich_();
        qInfo("Taste nach %lld ms behandelt", static_cast<long long>(seit_.elapsed()));
    }
    return false;
}

bool aktivGeworden(QWidget* w)
{
    // Waiting processes events, which lets the activation arrive; w may be a child, hence
    // window().
    return QTest::qWaitFor([w] { return QApplication::activeWindow() == w->window(); }, 60000);
}

EigenesZuhause::EigenesZuhause()
{
    if (!ordner_.isValid())
        qFatal("Kein eigenes Zuhause: %s", qPrintable(ordner_.errorString()));
    const QByteArray heim = QFile::encodeName(ordner_.path());
    // BORKAN_TEST_MAIN creates this object before the application, so Qt starts with these paths,
    // and the folder is removed only after the application is gone.
    qputenv("HOME", heim);
    qputenv("XDG_CONFIG_HOME", heim + "/.config");
    qputenv("XDG_CACHE_HOME", heim + "/.cache");
    qputenv("XDG_DATA_HOME", heim + "/.local/share");
    qputenv("XDG_STATE_HOME", heim + "/.local/state");
    // Qt wants this one private to the user; the temporary folder already is.
    qputenv("XDG_RUNTIME_DIR", heim);
}

} // namespace testhelfer
