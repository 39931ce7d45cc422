/*
 * Runs one child process synchronously, from environment and input to collected output; each
 * failure path returns a default Ergebnis, whose status is -1.
 */
#include "tests/hilfen/Programm.h"

namespace hilfen {

Ergebnis programmAusfuehren(const QString& programm, const QStringList& argumente,
                            const QByteArray& eingabe,
                            const std::function<void(QProcess&)>& vorbereiten)
{
    QProcess p;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    p.setProcessEnvironment(umgebung);
    // Called after the environment is set, so the caller can still change LC_ALL.
    if (vorbereiten)
        vorbereiten(p);
    p.start(programm, argumente);
    if (!p.waitForStarted(10000))
        return {};
    p.write(eingabe);
    // Sends end of file once the input is written; a program reading to the end would otherwise
    // wait until the timeout.
    p.closeWriteChannel();
    // Only against a hang.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return {p.readAllStandardOutput(), p.readAllStandardError(), p.exitCode()};
}

} // namespace hilfen
