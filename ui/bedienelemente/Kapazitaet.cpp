/*
 * Throws dateifehler::ZuGross when a text holds too many characters, lines or rows, or too long an
 * unwrapped line.
 */
#include "ui/bedienelemente/Kapazitaet.h"

#include "core/Reihen.h"
#include "dateien/Dateifehler.h"

#include <algorithm>

namespace kapazitaet {

void pruefen(const QString& text, qsizetype proReihe)
{
    // Checked first, so an oversized text is never scanned.
    if (text.size() > Zeichen)
        throw dateifehler::ZuGross();
    // The empty line after a final line break is no line of the area.
    qsizetype zeilen = 0;
    qsizetype laengste = 0;
    for (qsizetype anfang = 0; anfang < text.size();) {
        qsizetype ende = text.indexOf(QLatin1Char('\n'), anfang);
        if (ende < 0)
            ende = text.size();
        const qsizetype laenge = ende - anfang;
        laengste = std::max(laengste, laenge);
        zeilen += proReihe > 0 ? borkan::Reihen(laenge, proReihe).anzahl() : 1;
        // Steps past the line break: "a\nb\n" ends the loop at 4 after two lines.
        anfang = ende + 1;
    }
    if (zeilen > Zeilen || (proReihe <= 0 && laengste > ZeileUngebrochen))
        throw dateifehler::ZuGross();
}

} // namespace kapazitaet
