/*
 * Shows one bar per length on a linear axis and lets keys, mouse or a screen reader choose one.
 * All ways of choosing end in waehlen, which records the length, has it redrawn and emits
 * laengeGewaehlt. index, on which they rely, does a binary search, so balken_ has to stay sorted
 * by length. paintEvent, stelleVon and mousePressEvent share the geometry of flaeche: length l
 * occupies the slot from l - 1 to l times the slot width.
 */
#include "ui/bedienelemente/Laengendiagramm.h"

#include "ui/texte/Analysetexte.h"

#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

QString zahl(double wert)
{
    return QLocale(QLocale::German).toString(wert, 'f', 0);
}

// A step between labelled lengths that leaves at most eight labels.
int32_t teilung(int32_t laengster)
{
    // Integer division: for 60, step 5 gives 12 and is passed over, step 10 gives 6 and is taken.
    for (const int32_t schritt : {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 2000, 5000})
        if (laengster / schritt <= 8)
            return schritt;
    return 10000;
}

} // namespace

Laengendiagramm::Laengendiagramm(QWidget* parent) : Diagramm(parent) {}

void Laengendiagramm::setzen(std::vector<Balken> balken, int32_t laengster, int32_t vonAnalyse)
{
    balken_ = std::move(balken);
    // At least 1, since drawing and clicks divide by it.
    laengster_ = std::max(laengster, 1);
    vonAnalyse_ = vonAnalyse;
    // Forgets the old choice, so that waehlen does not return early and listeners hear of the new
    // data even when the length is the same.
    gewaehlt_ = 0;
    if (!balken_.empty())
        waehlen(balken_[index(vonAnalyse)].laenge);
    // waehlen has reported already if it chose a bar; with no bars this is the only report.
    geaendert();
}

void Laengendiagramm::leeren()
{
    balken_.clear();
    laengster_ = vonAnalyse_ = gewaehlt_ = 0;
    geaendert();
}

// Needs at least one bar: for none, size() - 1 would wrap around. With bars 3, 5 and 9, a length
// of 6 finds 9 first and steps back to 5; 4 lies midway and goes to the longer, 5.
std::size_t Laengendiagramm::index(int32_t laenge) const
{
    const auto it = std::lower_bound(balken_.begin(), balken_.end(), laenge,
                                     [](const Balken& b, int32_t l) { return b.laenge < l; });
    if (it == balken_.end())
        return balken_.size() - 1;
    if (it != balken_.begin() && laenge - std::prev(it)->laenge < it->laenge - laenge)
        return static_cast<std::size_t>(std::prev(it) - balken_.begin());
    return static_cast<std::size_t>(it - balken_.begin());
}

void Laengendiagramm::waehlen(int32_t laenge)
{
    // index gives the nearest bar, so the comparison rejects a length without one. Stopping at the
    // current length also ends a loop in which a listener sets the value it was just told.
    if (balken_.empty() || balken_[index(laenge)].laenge != laenge || laenge == gewaehlt_)
        return;
    gewaehlt_ = laenge;
    geaendert();
    emit laengeGewaehlt(laenge);
}

void Laengendiagramm::zuIndex(std::ptrdiff_t i)
{
    if (balken_.empty())
        return;
    const auto letzter = static_cast<std::ptrdiff_t>(balken_.size()) - 1;
    waehlen(balken_[static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(i, 0, letzter))].laenge);
}

std::optional<Diagramm::Auswahl> Laengendiagramm::auswahl() const
{
    if (balken_.empty())
        return std::nullopt;
    return Auswahl{gewaehlt_, balken_.front().laenge, balken_.back().laenge};
}

QString Laengendiagramm::beschreibung() const
{
    if (balken_.empty())
        return analysetexte::LaengenLeer;
    const Balken& g = balken_[index(gewaehlt_)];
    QString s = analysetexte::LaengenBeschreibung.arg(laengster_)
                + analysetexte::LaengenGewaehlt.arg(g.laenge).arg(zahl(g.wert))
                + analysetexte::LaengenAnalyse.arg(vonAnalyse_);
    // The few highest, as a sighted user sees them at a glance.
    std::vector<Balken> hoch(balken_);
    const std::size_t n = std::min<std::size_t>(hoch.size(), 5);
    // Sorts a copy, because balken_ must keep its order by length.
    std::partial_sort(hoch.begin(), hoch.begin() + static_cast<std::ptrdiff_t>(n), hoch.end(),
                      [](const Balken& a, const Balken& b) { return a.wert > b.wert; });
    QStringList beste;
    for (std::size_t i = 0; i < n; ++i)
        beste << QStringLiteral("%1 (%2)").arg(hoch[i].laenge).arg(zahl(hoch[i].wert));
    return s + analysetexte::LaengenBeste.arg(beste.join(QStringLiteral(", ")));
}

QRectF Laengendiagramm::flaeche() const
{
    const int ziffer = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    // Six digits' width on the left for the value labels; the 14 pixels under the legend hold the
    // triangle.
    return QRectF(rect()).adjusted(6 * ziffer + 8, legendenHoehe() + 14, -8,
                                   -fontMetrics().height() - 6);
}

QPoint Laengendiagramm::stelleVon(int32_t laenge) const
{
    const QRectF fl = flaeche();
    const double breite = fl.width() / std::max(laengster_, 1);
    // The middle of the slot: with slots 10 wide, length 3 lies 25 from the left, and
    // mousePressEvent turns that back into floor(2.5) + 1 = 3.
    return QPointF(fl.left() + (laenge - 0.5) * breite, fl.center().y()).toPoint();
}

void Laengendiagramm::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    grundZeichnen(p);
    if (balken_.empty())
        return leerZeichnen(p, analysetexte::LaengenLeer);
    const aussehen::Diagrammfarben f = farben();
    const QRectF fl = flaeche();
    // Starting both at 0 keeps the zero line in the picture.
    double hoechster = 0, tiefster = 0;
    for (const Balken& b : balken_) {
        hoechster = std::max(hoechster, b.wert);
        tiefster = std::min(tiefster, b.wert);
    }
    // Avoids a division by zero when all values are 0, and keeps tiny differences from filling the
    // whole height.
    if (hoechster - tiefster < 1)
        hoechster = tiefster + 1;
    const auto y = [&](double wert) {
        return fl.bottom() - (wert - tiefster) / (hoechster - tiefster) * fl.height();
    };
    const double breite = fl.width() / laengster_;
    const auto x = [&](int32_t laenge) { return fl.left() + (laenge - 1) * breite; };

    const Balken* markiert = nullptr;
    for (const Balken& b : balken_) {
        if (b.laenge == gewaehlt_) {
            // Left for last, since its widened bar would be covered in part by the next ones.
            markiert = &b;
            continue;
        }
        // Bars start at the zero line: one for -20 runs from y(0) down to y(-20).
        const QRectF r(
            QPointF(x(b.laenge), y(std::max(b.wert, 0.0))),
            QPointF(x(b.laenge) + std::max(breite * 0.8, 1.0), y(std::min(b.wert, 0.0))));
        p.fillRect(r, b.mitZeile ? f.balken : f.vergleich);
    }
    if (markiert) {
        // Never thinner than three pixels, so it is seen among a thousand bars.
        const double b = std::max(breite * 0.8, 3.0);
        const double mitte = x(markiert->laenge) + std::max(breite * 0.8, 1.0) / 2;
        p.fillRect(QRectF(QPointF(mitte - b / 2, y(std::max(markiert->wert, 0.0))),
                          QPointF(mitte + b / 2, y(std::min(markiert->wert, 0.0)))),
                   f.markiert);
    }

    p.setPen(f.schrift);
    p.drawLine(QPointF(fl.left(), y(0)), QPointF(fl.right(), y(0)));
    p.drawLine(fl.bottomLeft(), fl.topLeft());
    const QFontMetrics m = fontMetrics();
    const auto wertMarke = [&](double wert) {
        const QString t = zahl(wert);
        p.drawText(QPointF(fl.left() - 4 - m.horizontalAdvance(t), y(wert) + m.ascent() / 2.0), t);
    };
    wertMarke(hoechster);
    wertMarke(0);
    if (tiefster < 0 && y(tiefster) - y(0) > m.height())
        wertMarke(tiefster);
    const int32_t schritt = teilung(laengster_);
    // Length 1, then multiples of the step: 1, 5, 10 for step 5.
    for (int32_t l = 1; l <= laengster_; l = l == 1 && schritt > 1 ? schritt : l + schritt) {
        const QString t = QString::number(l);
        const double mitte = x(l) + breite / 2;
        p.drawLine(QPointF(mitte, fl.bottom()), QPointF(mitte, fl.bottom() + 3));
        // The last label stays inside the chart.
        const double links =
            std::min(mitte - m.horizontalAdvance(t) / 2.0, width() - 3.0 - m.horizontalAdvance(t));
        p.drawText(QPointF(links, fl.bottom() + 3 + m.ascent()), t);
    }
    // The analysis' choice: a triangle over its bar.
    const double spitze = x(vonAnalyse_) + std::max(breite * 0.8, 1.0) / 2;
    QPainterPath dreieck;
    dreieck.moveTo(spitze - 5, fl.top() - 12);
    dreieck.lineTo(spitze + 5, fl.top() - 12);
    dreieck.lineTo(spitze, fl.top() - 3);
    dreieck.closeSubpath();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(dreieck, f.schrift);
    legendeZeichnen(p, {{analysetexte::LegendeZeile, f.balken},
                        {analysetexte::LegendeGrenze, f.vergleich},
                        {analysetexte::LegendeGewaehlt, f.markiert},
                        {analysetexte::LegendeAnalyse, QColor()}});
}

void Laengendiagramm::keyPressEvent(QKeyEvent* e)
{
    if (balken_.empty())
        return Diagramm::keyPressEvent(e);
    const auto i = static_cast<std::ptrdiff_t>(index(gewaehlt_));
    // A page is a tenth of the bars: 25 of 250, and 1 for fewer than 20.
    const auto seite =
        std::max<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(balken_.size()) / 10, 1);
    switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Down: zuIndex(i - 1); break;
    case Qt::Key_Right:
    case Qt::Key_Up: zuIndex(i + 1); break;
    case Qt::Key_PageDown: zuIndex(i + seite); break;
    case Qt::Key_PageUp: zuIndex(i - seite); break;
    case Qt::Key_Home: zuIndex(0); break;
    case Qt::Key_End: zuIndex(static_cast<std::ptrdiff_t>(balken_.size()) - 1); break;
    default: return Diagramm::keyPressEvent(e);
    }
    e->accept();
}

void Laengendiagramm::mousePressEvent(QMouseEvent* e)
{
    setFocus(Qt::MouseFocusReason);
    if (balken_.empty() || e->button() != Qt::LeftButton)
        return Diagramm::mousePressEvent(e);
    const QRectF fl = flaeche();
    const double breite = fl.width() / laengster_;
    // Clicks in the margins give lengths outside the axis, which the clamp brings back before the
    // nearest bar is taken.
    const auto laenge =
        static_cast<int32_t>(std::floor((e->position().x() - fl.left()) / breite)) + 1;
    waehlen(balken_[index(std::clamp(laenge, 1, laengster_))].laenge);
    e->accept();
}
