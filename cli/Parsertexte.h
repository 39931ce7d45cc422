#pragma once
#include <QTranslator>

// QCommandLineParser's own texts (usage line, headings, errors, the help and version
// options) in German, whatever the locale and whether Qt's translations are installed.
namespace cli {

class Parsertexte : public QTranslator {
public:
    using QTranslator::QTranslator;
    QString translate(const char* kontext, const char* quelle, const char* unterscheidung,
                      int n) const override;
    bool isEmpty() const override { return false; }
};

} // namespace cli
