#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

class QWidget;

// A save off the window's thread: the window goes on painting under the busy cursor, and
// input waits until the save ends. While the save waits for a lock that another program
// holds, or when the disk has not moved for a few seconds, a dialog says so and offers
// "Abbrechen": cancelled, the file stays as it was (dateifehler::Abgebrochen). The window
// never waits for a lock or a slow disk itself.
namespace speichervorgang {

// Returns textdatei::schreiben()'s leftovers; throws what the save throws.
QStringList speichern(QWidget* fenster, const QString& pfad, const QByteArray& inhalt);

} // namespace speichervorgang
