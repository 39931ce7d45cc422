// Which platform plugin the program asks Qt for, by the desktop's environment.
#include "ui/umgebung/Plattform.h"

#include <QTest>

class PlattformTest : public QObject {
    Q_OBJECT

private slots:
    // The first four columns are the environment as plattform::vorgabe takes it, the last is the
    // platform it proposes. An empty result leaves the choice to Qt.
    void vorgabe_data()
    {
        QTest::addColumn<QByteArray>("qt");
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QByteArray>("wayland");
        QTest::addColumn<QByteArray>("sitzung");
        QTest::addColumn<QByteArray>("erwartet");
        // Both displays are present: Qt tries the listed plugins in order, so xcb comes first and
        // wayland is the fallback.
        QTest::newRow("Wayland mit XWayland")
            << QByteArray() << QByteArray(":0") << QByteArray("wayland-0") << QByteArray("wayland")
            << QByteArray("xcb;wayland");
        // The session type alone is enough to recognise Wayland.
        QTest::newRow("Wayland-Sitzung ohne WAYLAND_DISPLAY")
            << QByteArray() << QByteArray(":1") << QByteArray() << QByteArray("wayland")
            << QByteArray("xcb;wayland");
        // Without an X11 display there is nothing for xcb to connect to, so nothing is proposed.
        QTest::newRow("Wayland ohne X11") << QByteArray() << QByteArray() << QByteArray("wayland-0")
                                          << QByteArray("wayland") << QByteArray();
        // A platform already set in the environment wins, even where the default would otherwise
        // apply.
        QTest::newRow("vom Benutzer gewählt")
            << QByteArray("wayland") << QByteArray(":0") << QByteArray("wayland-0")
            << QByteArray("wayland") << QByteArray();
        QTest::newRow("X11-Sitzung") << QByteArray() << QByteArray(":0") << QByteArray()
                                     << QByteArray("x11") << QByteArray();
        QTest::newRow("ohne Bildschirm")
            << QByteArray() << QByteArray() << QByteArray() << QByteArray() << QByteArray();
    }
    void vorgabe()
    {
        QFETCH(QByteArray, qt);
        QFETCH(QByteArray, display);
        QFETCH(QByteArray, wayland);
        QFETCH(QByteArray, sitzung);
        QFETCH(QByteArray, erwartet);
        QCOMPARE(plattform::vorgabe({qt, display, wayland, sitzung}), erwartet);
    }

    void argumente_data()
    {
        QTest::addColumn<QStringList>("gegeben");
        QTest::addColumn<QStringList>("erwartet");
        QTest::newRow("ohne") << QStringList{"borkan"}
                              << QStringList{"borkan", "-platform", "xcb;wayland"};
        // The added pair goes right behind the program name, before the options given.
        QTest::newRow("andere Option")
            << QStringList{"borkan", "-style", "fusion"}
            << QStringList{"borkan", "-platform", "xcb;wayland", "-style", "fusion"};
        QTest::newRow("selbst gewählt") << QStringList{"borkan", "-platform", "wayland"}
                                        << QStringList{"borkan", "-platform", "wayland"};
        QTest::newRow("selbst gewählt, GNU-Art") << QStringList{"borkan", "--platform", "wayland"}
                                                 << QStringList{"borkan", "--platform", "wayland"};
    }
    void argumente()
    {
        QFETCH(QStringList, gegeben);
        QFETCH(QStringList, erwartet);
        // Owns the characters that argv points to, so it must outlive both argv and the result.
        std::vector<QByteArray> texte;
        for (const QString& g : gegeben)
            texte.push_back(g.toUtf8());
        std::vector<char*> argv;
        for (QByteArray& t : texte)
            argv.push_back(t.data());
        // Ends the array as main's argv ends; the count passed below leaves this entry out.
        argv.push_back(nullptr);
        // Display and Wayland socket are both set, so only a -platform among the arguments can
        // keep the pair from being added.
        const std::vector<char*> ergebnis =
            plattform::argumente(int(gegeben.size()), argv.data(), {{}, ":0", "wayland-0", {}});
        // Checked first because the loop below stops one short of the end, relying on that null.
        QVERIFY(!ergebnis.empty() && ergebnis.back() == nullptr);
        QStringList gesehen;
        for (std::size_t i = 0; i + 1 < ergebnis.size(); ++i)
            gesehen << QString::fromUtf8(ergebnis[i]);
        QCOMPARE(gesehen, erwartet);
    }
};

// No application object is created: the functions under test get everything as arguments.
QTEST_APPLESS_MAIN(PlattformTest)
#include "PlattformTest.moc"
