#include "dateien/Kapazitaet.h"

#include "dateien/Dateifehler.h"

#include <algorithm>

namespace kapazitaet {

void pruefen(const QString& text, Darstellung darstellung)
{
    if (text.size() > Zeichen)
        throw dateifehler::ZuGross();
    const qsizetype zeile =
        darstellung == Darstellung::Umbrochen ? ZeileUmbrochen : ZeileUngebrochen;
    // The empty line after a final line break is no line of the area.
    qsizetype zeilen = 0;
    qsizetype laengste = 0;
    for (qsizetype anfang = 0; anfang < text.size(); ++zeilen) {
        qsizetype ende = text.indexOf(QLatin1Char('\n'), anfang);
        if (ende < 0)
            ende = text.size();
        laengste = std::max(laengste, ende - anfang);
        anfang = ende + 1;
    }
    if (zeilen > Zeilen || laengste > zeile)
        throw dateifehler::ZuGross();
}

} // namespace kapazitaet
