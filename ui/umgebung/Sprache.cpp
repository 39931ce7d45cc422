#include "ui/umgebung/Sprache.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace sprache {

void deutschEinstellen(QCoreApplication& app)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Without the translations (a recommended package) Qt's parts stay English; the
    // program's own texts are German anyway.
    auto* qtTexte = new QTranslator(&app);
    if (qtTexte->load(QStringLiteral("qtbase_de"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(qtTexte);
    else
        delete qtTexte;
}

} // namespace sprache
