#include "dateien/Rechte.h"

#include "dateien/Systemaufrufe.h"

#include <QList>
#include <QPair>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <sys/stat.h>
#include <sys/xattr.h>

namespace dateien::rechte {
namespace {

constexpr char AclZugriff[] = "system.posix_acl_access";
constexpr char AclVorgabe[] = "system.posix_acl_default";

bool keineAttribute(int fehler)
{
    return fehler == ENOTSUP || fehler == ENOSYS;
}

QByteArray attributLesen(int fd, const char* name, bool& gut)
{
    const ssize_t laenge = ::fgetxattr(fd, name, nullptr, 0);
    gut = laenge >= 0;
    if (!gut)
        return {};
    QByteArray wert(laenge, '\0');
    const ssize_t n = ::fgetxattr(fd, name, wert.data(), wert.size());
    gut = n >= 0;
    wert.truncate(std::max<ssize_t>(n, 0));
    return wert;
}

// The system's layout of an ACL in its attribute: a version, then entries of tag,
// permissions and id.
struct Eintrag {
    std::uint16_t art;
    std::uint16_t rechte;
    std::uint32_t id;
};
constexpr std::uint16_t Besitzer = 0x01, Benutzer = 0x02, Gruppe = 0x04, Gruppen = 0x08,
                        Maske = 0x10, Andere = 0x20;

// The default ACL as a new file with `modus` gets it; changes `modus` to match. True
// when the result says more than a mode can.
bool maskieren(QByteArray& acl, mode_t& modus)
{
    auto* eintraege = reinterpret_cast<Eintrag*>(acl.data() + 4);
    const qsizetype anzahl = (acl.size() - 4) / qsizetype(sizeof(Eintrag));
    Eintrag *gruppe = nullptr, *maske = nullptr;
    bool mehr = false;
    mode_t m = modus & 0777;
    for (qsizetype i = 0; i < anzahl; ++i) {
        Eintrag& e = eintraege[i];
        switch (e.art) {
        case Besitzer:
            e.rechte &= (m >> 6) & 7;
            m &= (mode_t(e.rechte) << 6) | 077;
            break;
        case Andere:
            e.rechte &= m & 7;
            m &= mode_t(e.rechte) | 0770;
            break;
        case Gruppe: gruppe = &e; break;
        case Maske:
            maske = &e;
            mehr = true;
            break;
        case Benutzer:
        case Gruppen: mehr = true; break;
        }
    }
    if (Eintrag* e = maske ? maske : gruppe) {
        e->rechte &= (m >> 3) & 7;
        m &= (mode_t(e->rechte) << 3) | 0707;
    }
    modus = (modus & ~mode_t(0777)) | m;
    return mehr;
}

} // namespace

bool attributeUebertragen(int alt, int neu)
{
    ssize_t groesse = ::flistxattr(alt, nullptr, 0);
    if (groesse < 0)
        return keineAttribute(errno);
    QByteArray namen(groesse, '\0');
    groesse = ::flistxattr(alt, namen.data(), namen.size());
    if (groesse < 0)
        return false;
    namen.truncate(groesse);
    bool mitAcl = false;
    for (const QByteArray& name : namen.split('\0')) {
        if (name.isEmpty())
            continue;
        bool gut = false;
        const QByteArray wert = attributLesen(alt, name.constData(), gut);
        if (!gut || ::fsetxattr(neu, name.constData(), wert.constData(), wert.size(), 0) != 0)
            return false;
        mitAcl = mitAcl || name == AclZugriff;
    }
    return mitAcl || ::fremovexattr(neu, AclZugriff) == 0 || errno == ENODATA
           || keineAttribute(errno);
}

bool wieNeuAngelegt(int fd, const QByteArray& ordner)
{
    mode_t modus = 0666;
    const int o = posixOeffnen(ordner.constData(), O_RDONLY | O_DIRECTORY);
    bool gut = false;
    QByteArray acl = o >= 0 ? attributLesen(o, AclVorgabe, gut) : QByteArray();
    if (o >= 0)
        ::close(o);
    if (!gut || acl.size() < 4)
        return modusSetzen(fd, modus & ~posix::aktuelleUmask());
    if (maskieren(acl, modus))
        return ::fsetxattr(fd, AclZugriff, acl.constData(), acl.size(), 0) == 0;
    return modusSetzen(fd, modus);
}

bool modusSetzen(int fd, mode_t modus)
{
    return ::fchmod(fd, modus) == 0 || errno == ENOSYS || errno == EOPNOTSUPP || errno == EPERM;
}

} // namespace dateien::rechte
