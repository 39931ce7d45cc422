// Saves a picture of one X window (by id) or of the whole screen: bildschirmfoto FILE [WINDOW]
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bildschirmfoto FILE [WINDOW]\n");
        return 2;
    }
    const WId fenster = argc > 2 ? QByteArray(argv[2]).toULongLong(nullptr, 0) : 0;
    const QPixmap bild = QGuiApplication::primaryScreen()->grabWindow(fenster);
    return bild.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
