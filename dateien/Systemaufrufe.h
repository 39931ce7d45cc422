#pragma once
#include "dateien/Oeffnen.h"

#include <QByteArray>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

// The POSIX calls the safe writer is made of, each retried or given up as a save needs.
namespace dateien::posix {

// A descriptor that closes itself.
class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() { zu(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    Fd& operator=(int fd)
    {
        zu();
        fd_ = fd;
        return *this;
    }
    int get() const { return fd_; }
    int loesen()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    bool offen() const { return fd_ >= 0; }
    // close()'s own result, where network file systems report.
    bool schliessen()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    void zu()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }
    int fd_ = -1;
};

// Asked whenever a call was interrupted or a piece is done; throws to give the save up.
using Pruefen = std::function<void()>;

// All `anzahl` bytes at `ab`; false with errno on failure. A write past the file-size limit
// fails with EFBIG instead of raising SIGXFSZ, which would end the program.
bool allesSchreiben(int fd, const char* daten, qint64 anzahl, qint64 ab, const Pruefen& pruefen);

// Up to `anzahl` bytes from `ab`, fewer only at the end; -1 on an error.
qint64 lesen(int fd, char* daten, qint64 anzahl, qint64 ab, const Pruefen& pruefen);

// Bytes [0, anzahl) of one file into another, a piece at a time.
bool kopieren(int von, int nach, qint64 anzahl, const Pruefen& pruefen);

// Whether a file holds exactly `praefix` bytes that another file begins with.
bool beginntMit(int fd, qint64 groesse, int praefix, qint64 praefixGroesse);

QByteArray ordnerVon(const QByteArray& pfad);
// The last part of a path, or "borkan" where it would leave no room for what is added to it.
QByteArray dateiname(const QByteArray& pfad, int platz);
QByteArray zufall(int laenge);
mode_t aktuelleUmask();
bool gleicheDatei(const struct stat& a, const struct stat& b);

// Takes the lock as soon as nobody else holds it, asking `pruefen` every few milliseconds;
// false with EWOULDBLOCK once `fristMs` have gone by, with another errno on an error.
bool sperren(int fd, int fristMs, const Pruefen& pruefen);

} // namespace dateien::posix
