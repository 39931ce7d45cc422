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

protected:
    // The same message with the reason after it.
    NichtErstellt(const QString& pfad, const QString& grund)
        : std::runtime_error(QStringLiteral("Datei %1 kann nicht erstellt werden: %2")
                                 .arg(pfad, grund)
                                 .toStdString())
    {
    }
};

// Another program holds the file's lock for longer than a save waits.
class InBenutzung : public NichtErstellt {
public:
    explicit InBenutzung(const QString& pfad)
        : NichtErstellt(pfad, QStringLiteral("sie wird von einem anderen Programm benutzt"))
    {
    }
};

// In a folder where everybody may create files (sticky and writable by all), a file or a
// symbolic link that belongs neither to the saver nor to the folder's owner may have been
// put there by anybody: the save neither writes into the one nor follows the other.
class FremdeDatei : public NichtErstellt {
public:
    explicit FremdeDatei(const QString& pfad)
        : NichtErstellt(pfad, QStringLiteral("sie gehört einem anderen Benutzer und liegt in "
                                             "einem Ordner, in dem jeder Dateien anlegen darf"))
    {
    }
};

class FremdeVerknuepfung : public NichtErstellt {
public:
    FremdeVerknuepfung(const QString& pfad, const QString& verknuepfung)
        : NichtErstellt(pfad, QStringLiteral("die Verknüpfung %1 gehört einem anderen Benutzer "
                                             "und liegt in einem Ordner, in dem jeder Dateien "
                                             "anlegen darf")
                                  .arg(verknuepfung))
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

// The user cancelled the save; the file is as it was.
class Abgebrochen : public std::runtime_error {
public:
    Abgebrochen() : std::runtime_error("Die Datei wurde nicht gespeichert!") {}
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

// Not an error: the note after a save that found what an interrupted save of the same
// file left, holding bytes the file lacks.
inline QString restHinweis(const QString& pfad, const QString& rest)
{
    return QStringLiteral("Ein unterbrochenes Speichern der Datei %1 hat %2 hinterlassen; "
                          "darin steht, was die Datei nicht enthält")
        .arg(pfad, rest);
}

} // namespace dateifehler
