#include "ui/Schriftwahl.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QStringList>

namespace schriftwahl {
namespace {

QFont::StyleHint stilHinweis(Art art)
{
    switch (art) {
    case Art::SansSerif: return QFont::SansSerif;
    case Art::FesteBreite: return QFont::TypeWriter;
    case Art::Serif: return QFont::Serif;
    }
    return QFont::AnyStyle;
}

// fontconfig's names for the desktop's default face of each kind.
QString allgemein(Art art)
{
    switch (art) {
    case Art::SansSerif: return QStringLiteral("sans-serif");
    case Art::FesteBreite: return QStringLiteral("monospace");
    case Art::Serif: return QStringLiteral("serif");
    }
    return {};
}

// Faces with the named face's advances, so that texts take the room they were laid out for.
// "Kids" has none; of the faces tried its title is closest in the Arial-metric ones.
QStringList metrischGleich(const QString& name)
{
    const QStringList arial{QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                            QStringLiteral("Nimbus Sans")};
    if (name == QLatin1String("Courier New"))
        return {QStringLiteral("Liberation Mono"), QStringLiteral("Cousine"),
                QStringLiteral("Nimbus Mono PS")};
    if (name == QLatin1String("Times New Roman"))
        return {QStringLiteral("Liberation Serif"), QStringLiteral("Tinos"),
                QStringLiteral("Nimbus Roman")};
    if (name == QLatin1String("MS Sans Serif"))
        return QStringList{QStringLiteral("Microsoft Sans Serif")} + arial;
    if (name == QLatin1String("Kids"))
        return arial;
    return {};
}

// Common faces whose glyphs all share one advance. The system's own fixed face may not:
// Noto Sans Mono carries glyphs of other widths, and Qt reports it as proportional.
const QStringList GaengigeFeste{QStringLiteral("DejaVu Sans Mono"),
                                QStringLiteral("Liberation Mono"), QStringLiteral("Noto Mono"),
                                QStringLiteral("Nimbus Mono PS"), QStringLiteral("FreeMono")};

QFont schrift(const QString& familie, Art art, int pixel, bool fett, bool kursiv)
{
    QFont f(familie);
    f.setStyleHint(stilHinweis(art));
    f.setPixelSize(pixel);
    f.setBold(fett);
    f.setItalic(kursiv);
    return f;
}

bool vonDerArt(const QFont& f, Art art)
{
    return QFontInfo(f).fixedPitch() == (art == Art::FesteBreite);
}

} // namespace

QFont waehlen(const QString& name, Art art, int pixel, bool fett, bool kursiv)
{
    const auto mit = [&](const QString& familie) {
        return schrift(familie, art, pixel, fett, kursiv);
    };
    // A fontconfig alias such as "Courier New" is no family of its own, but the face it
    // resolves to is a chosen substitute, unless it is merely the default for every name.
    QFont f = mit(name);
    const bool ersetzt = QFontDatabase::hasFamily(name)
                         || QFontInfo(f).family() != QFontInfo(mit(allgemein(art))).family();
    if (ersetzt && vonDerArt(f, art))
        return f;

    QStringList kandidaten = metrischGleich(name);
    if (art == Art::FesteBreite)
        kandidaten += GaengigeFeste;
    for (const QString& familie : kandidaten) {
        f = mit(familie);
        if (QFontDatabase::hasFamily(familie) && vonDerArt(f, art))
            return f;
    }

    if (art == Art::FesteBreite) {
        kandidaten = QStringList{QFontDatabase::systemFont(QFontDatabase::FixedFont).family()}
                     + QFontDatabase::families();
        for (const QString& familie : kandidaten) {
            f = mit(familie);
            if (!QFontDatabase::isPrivateFamily(familie) && vonDerArt(f, art))
                return f;
        }
    }
    return mit(allgemein(art));
}

QFont kids(int pixel, bool fett)
{
    const QString name = QStringLiteral("Kids");
    QFont f = waehlen(name, Art::SansSerif, pixel, fett);
    if (QFontDatabase::hasFamily(name))
        return f;

    // The title "Hinweise zum Verfahren", bold at 16 pixels, is 186 pixels wide in "Kids".
    const QString titel = QStringLiteral("Hinweise zum Verfahren");
    constexpr int TitelBreite = 186;
    QFont mass = waehlen(name, Art::SansSerif, 16, true);
    const auto breite = [&](int dehnung) {
        mass.setStretch(dehnung);
        return QFontMetrics(mass).horizontalAdvance(titel);
    };
    // The widest stretch that still fits: advances are rounded, so search rather than divide.
    int schmal = 50;
    int weit = 200;
    while (schmal < weit) {
        const int mitte = (schmal + weit + 1) / 2;
        if (breite(mitte) <= TitelBreite)
            schmal = mitte;
        else
            weit = mitte - 1;
    }
    f.setStretch(schmal);
    return f;
}

} // namespace schriftwahl
