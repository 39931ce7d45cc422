#pragma once
#include "ui/aussehen/Aussehen.h"

#include <QAccessible>
#include <QWidget>

#include <optional>
#include <utility>
#include <vector>

class QPainter;

// A chart of our own, drawn with QPainter: Qt Charts is GPL-3 only in Debian, and this
// program is not GPL. Its colours are the theme's (aussehen::diagrammfarben), so it reads
// light or dark; Tab reaches it, and a screen reader is told in words what it shows
// (ui/zugang/DiagrammZugang.h).
class Diagramm : public QWidget {
    Q_OBJECT
public:
    explicit Diagramm(QWidget* parent = nullptr);

    // What it shows, in words, for a screen reader.
    virtual QString beschreibung() const = 0;
    virtual QAccessible::Role zugangsrolle() const { return QAccessible::Chart; }

    // A chart in which the keys choose a value offers it as a slider does.
    struct Auswahl {
        int wert = 0, kleinster = 0, groesster = 0;
    };
    virtual std::optional<Auswahl> auswahl() const { return std::nullopt; }
    virtual void auswaehlen(int) {}

    aussehen::Diagrammfarben farben() const;

protected:
    // The background, a frame, and the focus mark when the keyboard is in it.
    void grundZeichnen(QPainter& p) const;
    // A row of names at the top right, each after a square of its colour (none for an
    // invalid colour).
    void legendeZeichnen(QPainter& p,
                         const std::vector<std::pair<QString, QColor>>& eintraege) const;
    // The height the legend takes at the top.
    int legendenHoehe() const;
    // A text in the middle where there is nothing to show.
    void leerZeichnen(QPainter& p, const QString& text) const;
    // Tells a listening screen reader that what it shows has changed, and repaints.
    void geaendert();
    void changeEvent(QEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
};
