#include "tests/ui/Dialoghelfer.h"

#include "ui/Borkanverfahren.h"
#include "ui/Programm.h"
#include "ui/Textbereich.h"
#include "ui/ZahlenreiheAnzeige.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>

namespace testhelfer {

QWidget* offenesModalfenster()
{
    QWidget* w = QApplication::activeModalWidget();
    if (w && w->isVisible())
        return w;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->isVisible() && t->isModal())
            return t;
    return nullptr;
}

void fensterErzeugen()
{
    FensterErzeugen();
    Borkan->show();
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

ZahlenreiheAnzeige* zahlenreihe()
{
    return teil<ZahlenreiheAnzeige>(Borkan, "ZahlenListe");
}

QString inhalt(const char* bereichsname)
{
    // The number row area is no text edit; it holds its one line itself.
    if (QLatin1String(bereichsname) == QLatin1String("ZahlenListe"))
        return zahlenreihe()->text();
    return textbereich::text(bereich(bereichsname));
}

Antwort knopf(const QString& text)
{
    return [text](QWidget* w) {
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
            if (b->text() == text) {
                b->click();
                return;
            }
        }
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
    for (QChar c : zeichen)
        if (mass.horizontalAdvance(c) != mass.horizontalAdvance(zeichen.front()))
            anders += c;
    return anders;
}

void schriftsatzPruefen()
{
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
        if (box->defaultButton())
            m.standardKnopf = box->defaultButton()->text();
    }
    m.hatBesitzer = w->parentWidget() != nullptr;
    return m;
}

} // namespace

std::vector<Meldung> mitAntworten(const std::function<void()>& aktion,
                                  std::vector<Antwort> antworten)
{
    std::vector<Meldung> gesehen;
    std::size_t naechste = 0;
    QPointer<QWidget> zuletzt;
    QElapsedTimer unbeantwortet;
    bool haengt = false;
    QTimer waechter;
    waechter.setInterval(5);
    QObject::connect(&waechter, &QTimer::timeout, [&] {
        if (zuletzt && !zuletzt->isVisible())
            zuletzt = nullptr;
        QWidget* w = offenesModalfenster();
        if (!w || w == zuletzt) {
            unbeantwortet.invalidate();
            return;
        }
        if (naechste >= antworten.size()) {
            // A window nobody expected: close it rather than hang the test.
            if (!unbeantwortet.isValid())
                unbeantwortet.start();
            else if (unbeantwortet.elapsed() > 3000) {
                haengt = true;
                gesehen.push_back(beschreiben(w));
                if (auto* d = qobject_cast<QDialog*>(w))
                    d->reject();
                else
                    w->close();
            }
            return;
        }
        zuletzt = w;
        gesehen.push_back(beschreiben(w));
        const Antwort a = antworten[naechste++];
        a(w);
    });
    waechter.start();
    aktion();
    waechter.stop();
    if (haengt)
        QTest::qFail("Ein unerwartetes modales Fenster blieb offen", __FILE__, __LINE__);
    if (naechste < antworten.size())
        QTest::qFail(qPrintable(QStringLiteral("Nur %1 von %2 erwarteten Fenstern erschienen")
                                    .arg(naechste)
                                    .arg(antworten.size())),
                     __FILE__, __LINE__);
    return gesehen;
}

} // namespace testhelfer
