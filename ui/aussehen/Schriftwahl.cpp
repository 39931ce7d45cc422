#include "ui/aussehen/Schriftwahl.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QStringList>

#include <algorithm>
#include <map>
#include <tuple>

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

// The face fontconfig gives every name it has no rule for, asked once per kind: upright
// and regular, as the family does not follow the weight or slant asked for.
QString standardFamilie(Art art, int pixel)
{
    static std::map<Art, QString> familien;
    auto it = familien.find(art);
    if (it == familien.end()) {
        const QFontInfo info(schrift(allgemein(art), art, pixel, false, false));
        it = familien.emplace(art, info.family()).first;
    }
    return it->second;
}

// The family that stands in for `name`, as waehlen describes.
QString familieWaehlen(const QString& name, Art art, int pixel, bool fett, bool kursiv)
{
    const auto mit = [&](const QString& familie) {
        return schrift(familie, art, pixel, fett, kursiv);
    };
    // A fontconfig alias such as "Courier New" is no family of its own, but the face it
    // resolves to is a chosen substitute, unless it is merely the default for every name.
    const bool ersetzt = QFontDatabase::hasFamily(name)
                         || QFontInfo(mit(name)).family() != standardFamilie(art, pixel);
    if (ersetzt && vonDerArt(mit(name), art))
        return name;

    QStringList kandidaten = metrischGleich(name);
    if (art == Art::FesteBreite)
        kandidaten += GaengigeFeste;
    for (const QString& familie : kandidaten) {
        if (QFontDatabase::hasFamily(familie) && vonDerArt(mit(familie), art))
            return familie;
    }

    if (art == Art::FesteBreite) {
        kandidaten = QStringList{QFontDatabase::systemFont(QFontDatabase::FixedFont).family()}
                     + QFontDatabase::families();
        for (const QString& familie : kandidaten) {
            if (!QFontDatabase::isPrivateFamily(familie) && vonDerArt(mit(familie), art))
                return familie;
        }
    }
    return allgemein(art);
}

} // namespace

QFont waehlen(const QString& name, Art art, int pixel, bool fett, bool kursiv)
{
    // Each check asks fontconfig afresh, and the windows ask for the same few faces in
    // many sizes, so every choice is made once. The family a name resolves to follows
    // its slant (fontconfig's fallbacks take it) but neither its size nor its weight, and
    // the pitch belongs to the family.
    static std::map<std::tuple<QString, Art, bool>, QString> gewaehlt;
    const auto schluessel = std::make_tuple(name, art, kursiv);
    auto it = gewaehlt.find(schluessel);
    if (it == gewaehlt.end())
        it = gewaehlt.emplace(schluessel, familieWaehlen(name, art, pixel, fett, kursiv)).first;
    return schrift(it->second, art, pixel, fett, kursiv);
}

namespace {

// The stretch that gives a stand-in for "Kids" the instructions' title at its width in
// "Kids"; 0 where "Kids" itself is there. The same for every size, so found once.
int kidsDehnung()
{
    static const int dehnung = [] {
        const QString name = QStringLiteral("Kids");
        if (QFontDatabase::hasFamily(name))
            return 0;
        // The title "Hinweise zum Verfahren", bold at 16 pixels, is 186 pixels wide in "Kids".
        const QString titel = QStringLiteral("Hinweise zum Verfahren");
        constexpr int TitelBreite = 186;
        QFont mass = waehlen(name, Art::SansSerif, 16, true);
        const auto passt = [&](int d) {
            mass.setStretch(d);
            return QFontMetrics(mass).horizontalAdvance(titel) <= TitelBreite;
        };
        // The widest stretch that still fits. Advances are rounded, so the proportion
        // only tells where to start; each stretch tried loads a face of its own.
        constexpr int Schmalste = 50;
        constexpr int Weiteste = 200;
        mass.setStretch(100);
        const int normal = QFontMetrics(mass).horizontalAdvance(titel);
        int d = normal > 0 ? std::clamp(100 * TitelBreite / normal, Schmalste, Weiteste) : Weiteste;
        if (passt(d)) {
            while (d < Weiteste && passt(d + 1))
                ++d;
        } else {
            while (d > Schmalste && !passt(d))
                --d;
        }
        return d;
    }();
    return dehnung;
}

} // namespace

QFont kids(int pixel, bool fett)
{
    QFont f = waehlen(QStringLiteral("Kids"), Art::SansSerif, pixel, fett);
    if (const int dehnung = kidsDehnung())
        f.setStretch(dehnung);
    return f;
}

} // namespace schriftwahl
