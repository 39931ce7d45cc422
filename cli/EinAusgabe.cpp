#include "cli/EinAusgabe.h"

#include "dateien/Dateifehler.h"

#include <cerrno>
#include <cstdio>
#include <poll.h>
#include <unistd.h>

namespace cli {
namespace {

bool standard(const QString& pfad)
{
    return pfad.isEmpty() || pfad == QLatin1String("-");
}

// Whatever standard output is: a pipe another program set non-blocking fills up and is
// waited for until it drains.
bool standardSchreiben(const char* daten, std::size_t anzahl)
{
    while (anzahl > 0) {
        const ssize_t n = ::write(STDOUT_FILENO, daten, anzahl);
        if (n > 0) {
            daten += n;
            anzahl -= std::size_t(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd p{STDOUT_FILENO, POLLOUT, 0};
            if (::poll(&p, 1, -1) < 0 && errno != EINTR)
                return false;
            continue;
        }
        return false;
    }
    return true;
}

} // namespace

Eingabe::Eingabe(const QString& pfad) : datei_(standard(pfad) ? QString() : pfad)
{
    const bool offen = standard(pfad)
                           ? datei_.open(fileno(stdin), QIODevice::ReadOnly | QIODevice::Unbuffered,
                                         QFileDevice::DontCloseHandle)
                           : datei_.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    if (!offen)
        throw dateifehler::NichtGeoeffnet(pfad);
    puffer_.resize(Stueckgroesse);
}

// As standard output is written: a pipe another program set non-blocking, empty for the
// moment, is waited for.
std::span<char> Eingabe::lesen()
{
    const int fd = datei_.handle();
    for (;;) {
        const ssize_t n = ::read(fd, puffer_.data(), puffer_.size());
        if (n >= 0)
            return {puffer_.data(), std::size_t(n)};
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            throw dateifehler::Lesefehler();
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, -1) < 0 && errno != EINTR)
            throw dateifehler::Lesefehler();
    }
}

Ausgabe::Ausgabe(const QString& pfad)
{
    if (!standard(pfad))
        datei_ = std::make_unique<dateien::SichereDatei>(pfad);
}

void Ausgabe::schreiben(std::string_view bytes)
{
    if (bytes.empty())
        return;
    if (datei_) {
        datei_->schreiben(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
        return;
    }
    if (!standardSchreiben(bytes.data(), bytes.size()))
        throw dateifehler::Schreibfehler();
}

void Ausgabe::abschliessen()
{
    if (datei_)
        datei_->abschliessen();
}

} // namespace cli
