#include "tests/ui/Dialoghelfer.h"
#include "ui/About.h"
#include "ui/texte/Texte.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QTest>

using namespace testhelfer;

namespace {

// When Qt's hint window showed and hid, counted from the start of `uhr`, and what it said.
class Hinweisbeobachter : public QObject {
public:
    QElapsedTimer uhr;
    qint64 gezeigt = -1;
    qint64 verborgen = -1;
    QString text;

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (!o->inherits("QTipLabel"))
            return false;
        if (e->type() == QEvent::Show && gezeigt < 0) {
            gezeigt = uhr.elapsed();
            text = static_cast<QLabel*>(o)->text();
        } else if (e->type() == QEvent::Hide && gezeigt >= 0 && verborgen < 0) {
            verborgen = uhr.elapsed();
        }
        return false;
    }
};

} // namespace

// Timed against the clock, so it runs alone; one case that waits out the whole hint.
class HinweisTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Autor = new TAutor; }
    void cleanupTestCase() { delete Autor; }

    void hinweisNachHalberSekundeFuerZweieinhalb()
    {
        Hinweisbeobachter b;
        qApp->installEventFilter(&b);
        mitAntworten([] { Autor->exec(); }, {[&](QWidget* w) {
                         SchliessenAmEnde amEnde(w);
                         QVERIFY(QTest::qWaitForWindowExposed(w));
                         QTest::mouseMove(w->windowHandle(),
                                          teil<QLabel>(Autor, "HurloBild")->geometry().center());
                         b.uhr.start();
                         QTRY_VERIFY_WITH_TIMEOUT(b.verborgen >= 0, 15000);
                     }});
        qApp->removeEventFilter(&b);
        QCOMPARE(b.text, texte::AutorHinweis);
        // Qt's timers may fire up to 5 % early; its own times would be 700 ms and 10 s.
        QVERIFY2(b.gezeigt >= 450 && b.gezeigt < 650, qPrintable(QString::number(b.gezeigt)));
        const qint64 dauer = b.verborgen - b.gezeigt;
        QVERIFY2(dauer >= 2350 && dauer < 3500, qPrintable(QString::number(dauer)));
    }
};

BORKAN_TEST_MAIN(HinweisTest)
#include "HinweisTest.moc"
