// What an area is given from a file: bounded in characters, lines and line length, so
// that no accepted file takes minutes and gigabytes to show.
#include "dateien/Dateifehler.h"
#include "dateien/Textdatei.h"
#include "tests/hilfen/Dateien.h"
#include "ui/bedienelemente/Kapazitaet.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

constexpr qsizetype K = kapazitaet::Zeichen;
constexpr qsizetype Z = kapazitaet::Zeilen;
constexpr qsizetype Zu = -1;

struct Fall {
    const char* name;
    QByteArray datei;
    qsizetype proReihe; // 0: the area does not wrap
    qsizetype zeichen;  // Zu: refused
};

// `anzahl` lines of `laenge` characters, CR LF after each.
QByteArray zeilen(qsizetype anzahl, qsizetype laenge)
{
    return (QByteArray(laenge, 'A') + "\r\n").repeated(anzahl);
}

void PrintTo(const Fall& fall, std::ostream* aus)
{
    *aus << fall.name;
}

class Kapazitaet : public testing::TestWithParam<Fall> {
protected:
    QTemporaryDir ordner;
};

TEST_P(Kapazitaet, GrenzeGenauUndEinsDarueber)
{
    const QString pfad = ordner.filePath(QStringLiteral("gross.txt"));
    ASSERT_TRUE(hilfen::anlegen(pfad, GetParam().datei));
    try {
        const QString text = textdatei::textAusInhalt(textdatei::lesen(pfad));
        kapazitaet::pruefen(text, GetParam().proReihe);
        EXPECT_EQ(text.size(), GetParam().zeichen);
    } catch (const dateifehler::ZuGross& e) {
        EXPECT_EQ(GetParam().zeichen, Zu);
        EXPECT_STREQ(e.what(), "Text überschreitet Memo-Kapazität");
    }
}

// Not wrapping, and wrapping in rows of 8 characters: a long line is held as one line per row.
constexpr qsizetype U = 0;
constexpr qsizetype W = 8;
constexpr qsizetype LU = kapazitaet::ZeileUngebrochen;

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Grenzen, Kapazitaet,
    testing::Values(
        // Characters, a line break counting as one, in lines short enough for any area.
        Fall{"ZeichenGenauVoll", zeilen(K / 64, 63), U, K},
        Fall{"ZeichenEinsZuViel", zeilen(K / 64, 63) + "A", U, Zu},
        Fall{"NulVorDemZuviel", zeilen(K / 64, 63) + '\0' + QByteArray(K, 'B'), U, K},
        Fall{"WeitDarueber", zeilen(3 * K / 64, 63), W, Zu},
        // Lines: the empty line after a final break is none.
        Fall{"ZeilenGenauVoll", zeilen(Z, 0), U, Z},
        Fall{"ZeilenOhneSchlussumbruch", zeilen(Z - 1, 0) + "A", U, Z},
        Fall{"ZeilenEineZuViel", zeilen(Z, 0) + "A", U, Zu},
        Fall{"SechzehnMiLeereZeilen", zeilen(16 * Z, 0), W, Zu},
        // Line length where the area does not wrap.
        Fall{"UngebrochenGenau", QByteArray(LU, 'A'), U, LU},
        Fall{"UngebrochenZuLang", "A\r\n" + QByteArray(LU + 1, 'A'), U, Zu},
        // Where it wraps, a line's rows count as lines, and its length is free.
        Fall{"UmbrochenDarfLaenger", QByteArray(LU + 1, 'A'), W, LU + 1},
        Fall{"UmbrochenZehnMillionen", QByteArray(10'000'000, 'A') + "\r\n", 72, 10'000'001},
        Fall{"UmbrochenReihenGenau", QByteArray(Z * W, 'A'), W, Z * W},
        Fall{"UmbrochenReiheZuViel", QByteArray(Z * W + 1, 'A'), W, Zu},
        Fall{"UmbrochenDreiReihenJeZeile", zeilen(Z / 2, 2 * W + 1), W, Zu}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

} // namespace
