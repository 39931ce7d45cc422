#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace dateien {

// Replaces the target only once everything written has safely reached the disk;
// until abschliessen() succeeds the target stays byte for byte as it was, and no
// temporary file is left behind whatever fails.
//
// The bytes go to a temporary file beside the target, which is synced, checked for its
// size and then renamed over the target. Where the folder takes no new file but the
// target itself may be written, the bytes are kept in memory and written over the target
// in abschliessen(); if that fails, the old bytes, read just before, are written back.
class SichereDatei {
public:
    explicit SichereDatei(const QString& pfad);   // throws dateifehler::NichtErstellt
    ~SichereDatei();                               // without abschliessen(): nothing changes
    SichereDatei(const SichereDatei&) = delete;
    SichereDatei& operator=(const SichereDatei&) = delete;

    void schreiben(QByteArrayView daten);          // throws dateifehler::Schreibfehler
    void abschliessen();                           // throws dateifehler::Schreibfehler (or NichtErstellt)

private:
    void pufferLeeren();
    void verwerfen();
    void direktAbschliessen();

    QString pfad_;         // as the user named it, for the messages
    QByteArray ziel_;      // the file that is replaced, symbolic links followed
    QByteArray temp_;      // empty when writing directly
    int fd_ = -1;
    QByteArray puffer_;
    qint64 geschrieben_ = 0;
    bool fertig_ = false;
};

} // namespace dateien
