// borkan-cli: the window program's cipher for scripts, pipes and terminals.
#include "cli/Ausfuehrung.h"
#include "cli/Befehlszeile.h"
#include "cli/Fehler.h"
#include "cli/Parsertexte.h"
#include "core/Befehlsregeln.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <string_view>

namespace {

// As the window's error display shows a message.
void melden(std::string_view meldung)
{
    const std::string zeile = borkan::MitPunkt(std::string(meldung)) + '\n';
    std::fputs(zeile.c_str(), stderr);
}

} // namespace

int main(int argc, char** argv)
{
    // A write past the shell's ulimit -f fails with a message instead of ending the
    // program; SIGINT, SIGTERM and SIGHUP are the file writer's own while it saves.
    std::signal(SIGXFSZ, SIG_IGN);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("borkan-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(BORKAN_VERSION));
    cli::Parsertexte texte;
    QCoreApplication::installTranslator(&texte);

    try {
        cli::ausfuehren(cli::auftragLesen(QCoreApplication::arguments()));
        return 0;
    } catch (const cli::Aufruffehler& e) {
        melden(e.what());
        return 2;
    } catch (const cli::KeinVerlaesslicherSchluessel& e) {
        melden(e.what());
        return 3;
    } catch (const std::bad_alloc&) {
        melden(borkan::SpeicherFehltText);
        return 1;
    } catch (const std::exception& e) {
        melden(e.what());
        return 1;
    }
}
