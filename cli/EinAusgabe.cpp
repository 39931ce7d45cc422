#include "cli/EinAusgabe.h"

#include "dateien/Dateifehler.h"

#include <cstdio>

namespace cli {
namespace {

bool standard(const QString& pfad)
{
    return pfad.isEmpty() || pfad == QLatin1String("-");
}

} // namespace

Eingabe::Eingabe(const QString& pfad) : datei_(standard(pfad) ? QString() : pfad)
{
    const bool offen =
        standard(pfad)
            ? datei_.open(fileno(stdin), QIODevice::ReadOnly | QIODevice::Unbuffered,
                          QFileDevice::DontCloseHandle)
            : datei_.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    if (!offen)
        throw dateifehler::NichtGeoeffnet(pfad);
    puffer_.resize(Stueckgroesse);
}

std::span<char> Eingabe::lesen()
{
    const qint64 n = datei_.read(puffer_.data(), qint64(puffer_.size()));
    if (n < 0)
        throw dateifehler::Lesefehler();
    return {puffer_.data(), std::size_t(n)};
}

Ausgabe::Ausgabe(const QString& pfad)
{
    if (!standard(pfad)) {
        datei_ = std::make_unique<dateien::SichereDatei>(pfad);
        return;
    }
    if (!standard_.open(fileno(stdout), QIODevice::WriteOnly | QIODevice::Unbuffered,
                        QFileDevice::DontCloseHandle))
        throw dateifehler::Schreibfehler();
}

void Ausgabe::schreiben(std::string_view bytes)
{
    if (bytes.empty())
        return;
    if (datei_) {
        datei_->schreiben(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
        return;
    }
    if (standard_.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()))
        throw dateifehler::Schreibfehler();
}

void Ausgabe::abschliessen()
{
    if (datei_)
        datei_->abschliessen();
}

} // namespace cli
