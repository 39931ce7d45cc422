// Every window under a light and a dark theme: each label's and each text area's text
// reads on what lies behind it (contrast 4.5:1 at least), unless the program's layout
// fixes both colours, which the two themes then show alike. With BORKAN_BILDER set to a
// folder, the windows' pictures under both themes are written there.
#include "tests/ui/Dialoghelfer.h"

#include "ui/About.h"
#include "ui/Analyse.h"
#include "ui/Borkanverfahren.h"
#include "ui/HilfeRegeln.h"
#include "ui/Info.h"
#include "ui/Passwort.h"
#include "ui/Programm.h"
#include "ui/aussehen/Aussehen.h"
#include "ui/bedienelemente/Diagramm.h"
#include "ui/bedienelemente/ZahlenfolgeAnzeige.h"
#include "ui/befehle/Fehleranzeige.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QTest>

using namespace testhelfer;

namespace {

QPalette hellesThema()
{
    QPalette p;
    p.setColor(QPalette::Window, QColor(239, 239, 239));
    p.setColor(QPalette::WindowText, Qt::black);
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, Qt::black);
    p.setColor(QPalette::Button, QColor(239, 239, 239));
    p.setColor(QPalette::ButtonText, Qt::black);
    p.setColor(QPalette::Highlight, QColor(48, 140, 198));
    p.setColor(QPalette::HighlightedText, Qt::white);
    return p;
}

// As qt6ct's "darker" and Adwaita:dark paint it.
QPalette dunklesThema()
{
    QPalette p;
    p.setColor(QPalette::Window, QColor(53, 53, 53));
    p.setColor(QPalette::WindowText, QColor(238, 238, 238));
    p.setColor(QPalette::Base, QColor(36, 36, 36));
    p.setColor(QPalette::AlternateBase, QColor(53, 53, 53));
    p.setColor(QPalette::Text, QColor(238, 238, 238));
    p.setColor(QPalette::Button, QColor(53, 53, 53));
    p.setColor(QPalette::ButtonText, QColor(238, 238, 238));
    p.setColor(QPalette::Highlight, QColor(21, 83, 158));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, QColor(53, 53, 53));
    p.setColor(QPalette::ToolTipText, QColor(238, 238, 238));
    return p;
}

// What is painted behind a widget: the colour of the nearest one that fills its background.
QColor hintergrund(const QWidget* w)
{
    for (; w; w = w->parentWidget())
        if (w->autoFillBackground() || w->isWindow())
            return w->palette().color(QPalette::Active, w->backgroundRole());
    return {};
}

struct Farben {
    QColor text;
    QColor grund;
    double mindestens = 4.5; // text; a bar or a mark needs 3 to be seen
};

QList<QWidget*> fenster()
{
    return {Borkan, InfoBox, RegelnBox, Autor, PasswordDlg, Analyse};
}

// Text and background of every label and text area of the program's windows, by window
// and name.
QMap<QString, Farben> alleFarben()
{
    QMap<QString, Farben> f;
    for (QWidget* fenster : fenster()) {
        for (QWidget* w : fenster->findChildren<QWidget*>()) {
            if (w->window() != fenster)
                continue;
            const QString name = fenster->objectName() + QLatin1Char('/')
                                 + QLatin1String(fenster->metaObject()->className())
                                 + QLatin1Char('/') + w->objectName();
            if (auto* l = qobject_cast<QLabel*>(w); l && !l->text().isEmpty())
                f[name] = {l->palette().color(QPalette::Active, l->foregroundRole()),
                           hintergrund(l)};
            else if (qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QLineEdit*>(w)
                     || qobject_cast<ZahlenfolgeAnzeige*>(w))
                f[name] = {w->palette().color(QPalette::Active, QPalette::Text),
                           w->palette().color(QPalette::Active, QPalette::Base)};
            else if (auto* d = qobject_cast<Diagramm*>(w)) {
                // What a chart draws on its background: its labels, and bars and marks.
                const aussehen::Diagrammfarben c = d->farben();
                f[name + QStringLiteral(":Schrift")] = {c.schrift, c.grund};
                f[name + QStringLiteral(":Balken")] = {c.balken, c.grund, 3.0};
                f[name + QStringLiteral(":Vergleich")] = {c.vergleich, c.grund, 3.0};
                f[name + QStringLiteral(":Markiert")] = {c.markiert, c.grund, 3.0};
            }
        }
    }
    return f;
}

QMap<QString, Farben> unterThema(const QPalette& thema, const QString& bilderName)
{
    QApplication::setPalette(thema);
    FensterErzeugen();
    const QMap<QString, Farben> f = alleFarben();
    const QString ordner = qEnvironmentVariable("BORKAN_BILDER");
    if (!ordner.isEmpty()) {
        QDir().mkpath(ordner);
        Borkan->show();
        mitAntworten([] { befehl("Start")->trigger(); }, {});
        for (QWidget* w : fenster())
            w->grab().save(ordner + QLatin1Char('/') + bilderName + QLatin1Char('-')
                           + QLatin1String(w->metaObject()->className()) + QStringLiteral(".png"));
    }
    FensterZerstoeren();
    return f;
}

} // namespace

class DunkelTest : public QObject {
    Q_OBJECT

private slots:
    void kontrastMass_data()
    {
        QTest::addColumn<QColor>("a");
        QTest::addColumn<QColor>("b");
        QTest::addColumn<double>("verhaeltnis");
        QTest::newRow("schwarz auf weiß") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("gleich") << QColor(255, 255, 0) << QColor(255, 255, 0) << 1.0;
        QTest::newRow("weiß auf gelb") << QColor(238, 238, 238) << QColor(255, 255, 0) << 1.08;
        QTest::newRow("schwarz auf grün") << QColor(Qt::black) << QColor(0, 128, 0) << 4.09;
        QTest::newRow("weiß auf grün") << QColor(Qt::white) << QColor(0, 128, 0) << 5.14;
    }
    void kontrastMass()
    {
        QFETCH(QColor, a);
        QFETCH(QColor, b);
        QFETCH(double, verhaeltnis);
        QVERIFY2(std::abs(aussehen::kontrast(a, b) - verhaeltnis) < 0.01,
                 qPrintable(QString::number(aussehen::kontrast(a, b))));
        QCOMPARE(aussehen::kontrast(a, b), aussehen::kontrast(b, a));
    }

    // A readable theme colour stays; an unreadable one gives way to black or white.
    void lesbareFarbe_data()
    {
        QTest::addColumn<QColor>("wunsch");
        QTest::addColumn<QColor>("grund");
        QTest::addColumn<QColor>("ergebnis");
        QTest::newRow("dunkelblau auf gelb")
            << QColor(0, 0, 160) << QColor(255, 255, 0) << QColor(0, 0, 160);
        QTest::newRow("hellgrau auf gelb")
            << QColor(238, 238, 238) << QColor(255, 255, 0) << QColor(0, 0, 0);
        // Black reads worse on the green than white does.
        QTest::newRow("blau auf grün")
            << QColor(21, 83, 158) << QColor(0, 128, 0) << QColor(255, 255, 255);
        QTest::newRow("grau auf marine")
            << QColor(90, 90, 90) << QColor(0, 0, 128) << QColor(255, 255, 255);
    }
    void lesbareFarbe()
    {
        QFETCH(QColor, wunsch);
        QFETCH(QColor, grund);
        QFETCH(QColor, ergebnis);
        QCOMPARE(aussehen::lesbar(wunsch, grund), ergebnis);
    }

    void jedesFensterLesbar()
    {
        const QPalette vorher = QApplication::palette();
        const QMap<QString, Farben> hell = unterThema(hellesThema(), QStringLiteral("hell"));
        const QMap<QString, Farben> dunkel = unterThema(dunklesThema(), QStringLiteral("dunkel"));
        QApplication::setPalette(vorher);
        QCOMPARE(hell.keys(), dunkel.keys());
        // The windows' labels and areas are all there: four areas and four labels in the
        // main window alone, and the analysis window's three charts.
        QVERIFY(dunkel.size() >= 17);
        QCOMPARE(dunkel.keys().filter(QStringLiteral(":Balken")).size(), 3);

        QStringList unlesbar;
        for (const QMap<QString, Farben>* thema : {&hell, &dunkel}) {
            for (auto it = thema->cbegin(); it != thema->cend(); ++it) {
                const double k = aussehen::kontrast(it->text, it->grund);
                const bool festgelegt = hell[it.key()].text == dunkel[it.key()].text
                                        && hell[it.key()].grund == dunkel[it.key()].grund;
                if (k < it->mindestens && !festgelegt)
                    unlesbar << QStringLiteral("%1 (%2): %3 auf %4, %5:1")
                                    .arg(it.key(), thema == &hell ? "hell" : "dunkel",
                                         it->text.name(), it->grund.name())
                                    .arg(k, 0, 'f', 2);
            }
        }
        QVERIFY2(unlesbar.isEmpty(), qPrintable(unlesbar.join(QLatin1String("\n"))));
    }
};

BORKAN_TEST_MAIN(DunkelTest)
#include "DunkelTest.moc"
