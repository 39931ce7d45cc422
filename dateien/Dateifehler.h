#pragma once
#include <QString>

#include <stdexcept>

// File failures, worded as the user sees them; the default error display shows them.
namespace dateifehler {

class NichtGeoeffnet : public std::runtime_error {
public:
    explicit NichtGeoeffnet(const QString& pfad)
        : std::runtime_error(
            QStringLiteral("Datei %1 kann nicht geöffnet werden").arg(pfad).toStdString())
    {
    }
};

class NichtErstellt : public std::runtime_error {
public:
    explicit NichtErstellt(const QString& pfad)
        : std::runtime_error(
            QStringLiteral("Datei %1 kann nicht erstellt werden").arg(pfad).toStdString())
    {
    }
};

class Lesefehler : public std::runtime_error {
public:
    Lesefehler() : std::runtime_error("Stream-Lesefehler") {}
};

class Schreibfehler : public std::runtime_error {
public:
    Schreibfehler() : std::runtime_error("Stream-Schreibfehler") {}

protected:
    explicit Schreibfehler(const QString& meldung) : std::runtime_error(meldung.toStdString()) {}
};

// A write over the file itself failed and putting its old bytes back failed as well;
// they are still in the copy named.
class NichtWiederhergestellt : public Schreibfehler {
public:
    NichtWiederhergestellt(const QString& pfad, const QString& kopie)
        : Schreibfehler(QStringLiteral("Stream-Schreibfehler: der alte Inhalt der Datei %1 "
                                       "konnte nicht wiederhergestellt werden, er liegt in %2")
                            .arg(pfad, kopie))
    {
    }
};

class ZuGross : public std::runtime_error {
public:
    ZuGross() : std::runtime_error("Text überschreitet Memo-Kapazität") {}
};

// The text holds a character that a Windows-1252 file cannot store.
class Fremdzeichen : public std::runtime_error {
public:
    explicit Fremdzeichen(const QString& meldung) : std::runtime_error(meldung.toStdString()) {}
};

} // namespace dateifehler
