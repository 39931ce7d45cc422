// borkan-cli: the window program's cipher for scripts, pipes and terminals.
#include "cli/Ausfuehrung.h"
#include "cli/Befehlszeile.h"
#include "cli/Fehler.h"
#include "cli/Parsertexte.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <exception>
#include <new>
#include <string>

namespace {

// As the window's error display shows a message: with a period when it ends after '.'.
void melden(std::string meldung)
{
    if (!meldung.empty() && static_cast<unsigned char>(meldung.back()) > '.')
        meldung += '.';
    meldung += '\n';
    std::fputs(meldung.c_str(), stderr);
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
    } catch (const std::bad_alloc&) {
        melden("Zu wenig Arbeitsspeicher");
        return 1;
    } catch (const std::exception& e) {
        melden(e.what());
        return 1;
    }
}
