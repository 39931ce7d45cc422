// The program's icon: the 32-pixel picture where a screen draws at 96 dpi, and the picture
// drawn for the larger size where it draws at a higher scale, never a scaled-up 32.
#include "ui/aussehen/Aussehen.h"

#include <QIcon>
#include <QImage>
#include <QtTest>

// Holds aussehen::programmSymbol() against its picture files. One test compares the full set of
// sizes the icon offers; the other asks for a logical size at a scale and expects, pixel for
// pixel, the file drawn for the product of both. Its cases come from the _data slot of the same
// name, one run per row.
class SymbolTest : public QObject {
    Q_OBJECT
private slots:
    void alleGroessen()
    {
        QList<QSize> erwartet;
        for (const int n : {16, 24, 32, 48, 64, 128, 256})
            erwartet << QSize(n, n);
        QList<QSize> groessen = aussehen::programmSymbol().availableSizes();
        // The order of availableSizes() is not relied on; once sorted, the lists differ only by a
        // missing, extra or wrong size.
        std::sort(groessen.begin(), groessen.end(),
                  [](QSize a, QSize b) { return a.width() < b.width(); });
        QCOMPARE(groessen, erwartet);
    }

    void bildJeSkalierung_data()
    {
        QTest::addColumn<int>("groesse");
        QTest::addColumn<qreal>("skalierung");
        QTest::addColumn<QString>("bild");
        QTest::newRow("32 bei 96 dpi") << 32 << 1.0 << "borkan.xpm";
        // 32 * 1.5 = 48 device pixels, so the 48 file is expected.
        QTest::newRow("32 bei 150 %") << 32 << 1.5 << "borkan-48.png";
        QTest::newRow("32 bei 200 %") << 32 << 2.0 << "borkan-64.png";
        QTest::newRow("32 bei 400 %") << 32 << 4.0 << "borkan-128.png";
        QTest::newRow("16 bei 96 dpi") << 16 << 1.0 << "borkan-16.png";
        QTest::newRow("128 bei 200 %") << 128 << 2.0 << "borkan-256.png";
    }

    void bildJeSkalierung()
    {
        QFETCH(int, groesse);
        QFETCH(qreal, skalierung);
        QFETCH(QString, bild);
        // Both sides are brought to one pixel format, since QImage's comparison fails on differing
        // formats even where the colours agree.
        const QImage gezeigt = aussehen::programmSymbol()
                                   .pixmap(QSize(groesse, groesse), skalierung)
                                   .toImage()
                                   .convertToFormat(QImage::Format_RGB32);
        const QImage gezeichnet =
            aussehen::bild(bild).toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(gezeigt.size(), gezeichnet.size());
        QVERIFY(gezeigt == gezeichnet);
    }
};

QTEST_MAIN(SymbolTest)
#include "SymbolTest.moc"
