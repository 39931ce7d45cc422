#include "tests/ui/Dialoghelfer.h"
#include "ui/About.h"
#include "ui/texte/Texte.h"

#include <QLabel>
#include <QTest>
#include <QTimer>

using namespace testhelfer;

namespace {

// Whether Qt's hint window has shown and hidden again, and what it said.
class Hinweisbeobachter : public QObject {
public:
    bool gezeigt = false;
    bool verborgen = false;
    QString text;
    std::function<void()> beimZeigen;

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (!o->inherits("QTipLabel"))
            return false;
        if (e->type() == QEvent::Show && !gezeigt) {
            gezeigt = true;
            text = static_cast<QLabel*>(o)->text();
            beimZeigen();
        } else if (e->type() == QEvent::Hide && gezeigt) {
            verborgen = true;
        }
        return false;
    }
};

// What had happened when a timer of `ms` fired; precise, so that it fires in its order
// among the hint's own timers, which Qt may move by up to 5 %.
struct Stichprobe {
    bool gefeuert = false;
    bool wert = false;
};
void stichprobe(int ms, Stichprobe& s, const bool& beobachtet)
{
    QTimer::singleShot(ms, Qt::PreciseTimer, qApp, [&s, &beobachtet] {
        s.wert = beobachtet;
        s.gefeuert = true;
    });
}

} // namespace

// The hint shows after half a second and stays for two and a half. No clock is read: the
// event loop fires timers in the order they expire, however late it comes to them, so the
// hint's timers are compared with timers of the test started just before or just after
// them (450 ms before the pointer moves, 700 ms, Qt's own delay, after it).
class HinweisTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Autor = new TAutor; }
    void cleanupTestCase() { delete Autor; }

    void hinweisNachHalberSekundeFuerZweieinhalb()
    {
        Hinweisbeobachter b;
        Stichprobe vorZeigen, nachZeigen, vorVerbergen, nachVerbergen;
        b.beimZeigen = [&] { stichprobe(3500, nachVerbergen, b.verborgen); };
        qApp->installEventFilter(&b);
        mitAntworten([] { Autor->exec(); }, {[&](QWidget* w) {
                         SchliessenAmEnde amEnde(w);
                         QVERIFY(QTest::qWaitForWindowExposed(w));
                         stichprobe(450, vorZeigen, b.gezeigt);
                         stichprobe(450 + 2350, vorVerbergen, b.verborgen);
                         QTest::mouseMove(w->windowHandle(),
                                          teil<QLabel>(Autor, "HurloBild")->geometry().center());
                         stichprobe(700, nachZeigen, b.gezeigt);
                         // Only against a hang: the hint's end and the last timer.
                         QTRY_VERIFY_WITH_TIMEOUT(nachVerbergen.gefeuert, 60000);
                     }});
        qApp->removeEventFilter(&b);
        QCOMPARE(b.text, texte::AutorHinweis);
        QVERIFY2(vorZeigen.gefeuert && !vorZeigen.wert, "Hinweis vor 450 ms gezeigt");
        QVERIFY2(nachZeigen.gefeuert && nachZeigen.wert, "Hinweis nach 700 ms noch nicht gezeigt");
        QVERIFY2(vorVerbergen.gefeuert && !vorVerbergen.wert,
                 "Hinweis keine 2350 ms nach 450 ms gezeigt");
        QVERIFY2(nachVerbergen.wert, "Hinweis 3500 ms nach dem Zeigen noch da");
    }
};

BORKAN_TEST_MAIN(HinweisTest)
#include "HinweisTest.moc"
