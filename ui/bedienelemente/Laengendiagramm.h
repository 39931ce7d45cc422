#pragma once
#include "ui/bedienelemente/Diagramm.h"

#include <cstdint>
#include <vector>

// The key lengths an analysis tried, a bar each: how well the best row of that length
// explains the text, over chance and after paying for the rows the length allows. The
// analysis' choice is marked above its bar; the chosen bar, whose row the window shows,
// stands out in colour. The arrow keys, Home, End and the page keys choose another length,
// and so does a click.
class Laengendiagramm : public Diagramm {
    Q_OBJECT
public:
    struct Balken {
        int32_t laenge = 0;
        double wert = 0;
        bool mitZeile = false; // else the value is only a bound: no row was worked out
    };

    explicit Laengendiagramm(QWidget* parent = nullptr);

    // `balken` by increasing length; lengths from 1 to `laengster` were tried. Chooses the
    // analysis' length `vonAnalyse`.
    void setzen(std::vector<Balken> balken, int32_t laengster, int32_t vonAnalyse);
    void leeren();
    // One of the lengths with a bar; another does nothing.
    void waehlen(int32_t laenge);
    int32_t gewaehlt() const { return gewaehlt_; }
    const std::vector<Balken>& balken() const { return balken_; }
    // Where the bar of a length stands: a click there chooses it.
    QPoint stelleVon(int32_t laenge) const;

    QString beschreibung() const override;
    std::optional<Auswahl> auswahl() const override;
    void auswaehlen(int wert) override { waehlen(wert); }

signals:
    void laengeGewaehlt(int32_t laenge);

protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    QRectF flaeche() const;
    std::size_t index(int32_t laenge) const; // of the bar nearest to that length
    void zuIndex(std::ptrdiff_t i);

    std::vector<Balken> balken_;
    int32_t laengster_ = 0;
    int32_t vonAnalyse_ = 0;
    int32_t gewaehlt_ = 0;
};
