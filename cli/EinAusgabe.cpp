#include "cli/EinAusgabe.h"

#include "dateien/Dateifehler.h"
#include "dateien/Oeffnen.h"
#include "dateien/Unterbrechungen.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cli {
namespace {

bool standard(const QString& pfad)
{
    return pfad.isEmpty() || pfad == QLatin1String("-");
}

// Whatever standard output or a device is: a pipe another program set non-blocking fills
// up and is waited for until it drains.
bool stromSchreiben(int fd, const char* daten, std::size_t anzahl)
{
    while (anzahl > 0) {
        const ssize_t n = ::write(fd, daten, anzahl);
        if (n > 0) {
            daten += n;
            anzahl -= std::size_t(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd p{fd, POLLOUT, 0};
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
    struct stat st {};
    regulaer_ = ::fstat(datei_.handle(), &st) == 0 && S_ISREG(st.st_mode);
    puffer_.resize(Stueckgroesse);
}

// As standard output is written: a pipe another program set non-blocking, empty for the
// moment, is waited for. While a save runs, a pipe or terminal is read only once it has
// something or the save's signal came: so a signal that a save holds back ends the wait,
// the save gives up, the file keeps its old bytes, and the signal ends the program.
std::span<char> Eingabe::lesen()
{
    const int fd = datei_.handle();
    for (;;) {
        if (const int signal = dateien::unterbrechungsFd(); signal >= 0 && !regulaer_) {
            pollfd p[2] = {{fd, POLLIN, 0}, {signal, POLLIN, 0}};
            if (::poll(p, 2, -1) < 0 && errno != EINTR)
                throw dateifehler::Lesefehler();
        }
        if (dateien::unterbrechungAnstehend())
            throw dateifehler::Lesefehler();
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
    if (standard(pfad))
        return;
    // A device such as /dev/null is written as a stream, never replaced.
    const QByteArray name = QFile::encodeName(pfad);
    struct stat st {};
    if (::stat(name.constData(), &st) == 0 && S_ISCHR(st.st_mode)) {
        geraet_ = dateien::posixOeffnen(name.constData(), O_WRONLY);
        if (geraet_ < 0 || ::fstat(geraet_, &st) != 0 || !S_ISCHR(st.st_mode))
            throw dateifehler::NichtErstellt(pfad);
        return;
    }
    datei_ = std::make_unique<dateien::SichereDatei>(pfad);
    dateiPfad_ = pfad;
}

Ausgabe::~Ausgabe()
{
    if (geraet_ >= 0)
        ::close(geraet_);
}

void Ausgabe::schreiben(std::string_view bytes)
{
    if (bytes.empty())
        return;
    if (datei_) {
        datei_->schreiben(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
        return;
    }
    if (!stromSchreiben(geraet_ >= 0 ? geraet_ : STDOUT_FILENO, bytes.data(), bytes.size()))
        throw dateifehler::Schreibfehler();
}

void Ausgabe::abschliessen()
{
    if (!datei_)
        return;
    datei_->abschliessen();
    for (const QString& rest : datei_->reste())
        std::fprintf(stderr, "%s.\n", qPrintable(dateifehler::restHinweis(dateiPfad_, rest)));
}

} // namespace cli
