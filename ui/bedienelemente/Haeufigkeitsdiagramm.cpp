/*
 * Draws a pair of bars for each character, the text's share beside the German one, and puts the
 * commonest characters into words. setzen stores the data and geaendert triggers the repaint;
 * paintEvent and beschreibung then read the same fields. Position i in zeichen_, text_ and
 * deutsch_ belongs to one character and is not checked, so the three must be equally long.
 */
#include "ui/bedienelemente/Haeufigkeitsdiagramm.h"

#include "ui/texte/Analysetexte.h"

#include <QFontInfo>
#include <QLocale>
#include <QPainter>

#include <algorithm>
#include <numeric>

namespace {

QString prozent(double anteil)
{
    // Shares under a tenth get one decimal: 0.052 gives "5,2 %", 0.174 gives "17 %".
    return QLocale(QLocale::German).toString(anteil * 100, 'f', anteil < 0.1 ? 1 : 0)
           + QStringLiteral(" %");
}

// A character as a reader speaks it and as the chart labels it.
QString gesprochen(QChar c)
{
    return c == QLatin1Char(' ') ? analysetexte::Leerzeichen : QString(c);
}

QString beschriftet(QChar c)
{
    return c == QLatin1Char(' ') ? QStringLiteral("␣") : QString(c);
}

} // namespace

Haeufigkeitsdiagramm::Haeufigkeitsdiagramm(QWidget* parent) : Diagramm(parent)
{
    // Tab alone gives it focus, unlike the base class's policy, which takes a click as well.
    setFocusPolicy(Qt::TabFocus);
}

void Haeufigkeitsdiagramm::setzen(QString zeichen, std::vector<double> text,
                                  std::vector<double> deutsch, QString textName, QString wo)
{
    zeichen_ = std::move(zeichen);
    text_ = std::move(text);
    deutsch_ = std::move(deutsch);
    textName_ = std::move(textName);
    wo_ = std::move(wo);
    geaendert();
}

void Haeufigkeitsdiagramm::leeren()
{
    zeichen_.clear();
    text_.clear();
    deutsch_.clear();
    geaendert();
}

QString Haeufigkeitsdiagramm::beschreibung() const
{
    // A text in which nothing was counted has characters but only zero shares; it is described as
    // empty too.
    if (zeichen_.isEmpty() || std::accumulate(text_.begin(), text_.end(), 0.0) == 0)
        return analysetexte::HaeufigkeitenLeer;
    std::vector<std::size_t> reihe(text_.size());
    std::iota(reihe.begin(), reihe.end(), 0);
    const std::size_t n = std::min<std::size_t>(reihe.size(), 6);
    // Sorts positions, not shares, so that one index still finds the character and both its
    // values; only the first n places are put in order.
    std::partial_sort(reihe.begin(), reihe.begin() + static_cast<std::ptrdiff_t>(n), reihe.end(),
                      [&](std::size_t a, std::size_t b) { return text_[a] > text_[b]; });
    QStringList haeufigste;
    for (std::size_t i = 0; i < n; ++i)
        haeufigste << QStringLiteral("%1 %2 (%3 %4)")
                          .arg(gesprochen(zeichen_[static_cast<qsizetype>(reihe[i])]),
                               prozent(text_[reihe[i]]), analysetexte::HaeufigkeitenDeutsch,
                               prozent(deutsch_[reihe[i]]));
    return analysetexte::HaeufigkeitenBeschreibung.arg(wo_, haeufigste.join(QStringLiteral(", ")));
}

void Haeufigkeitsdiagramm::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    grundZeichnen(p);
    if (zeichen_.isEmpty())
        return leerZeichnen(p, analysetexte::HaeufigkeitenLeer);
    const aussehen::Diagrammfarben f = farben();
    // Many characters are labelled smaller, on two rows, every other one on the lower.
    const bool zweiReihen = zeichen_.size() > 40;
    QFont beschriftung = font();
    // QFontInfo gives the pixel size even for a font set in points, where QFont::pixelSize() is
    // -1.
    if (zweiReihen)
        beschriftung.setPixelSize(std::max(QFontInfo(font()).pixelSize() - 3, 8));
    const QFontMetrics m(beschriftung);
    const QFontMetrics achse = fontMetrics();
    const QRectF fl =
        QRectF(rect()).adjusted(achse.horizontalAdvance(QStringLiteral("100 %")) + 10,
                                legendenHoehe() + 6, -6, -(zweiReihen ? 2 : 1) * m.height() - 6);
    // The floor keeps y from dividing by zero when all shares are 0.
    double hoechster = 0.01;
    for (std::size_t i = 0; i < text_.size(); ++i)
        hoechster = std::max({hoechster, text_[i], deutsch_[i]});
    const auto n = static_cast<double>(zeichen_.size());
    // A group is a tenth of gap, two bars of four tenths and a tenth of gap: at 20 pixels the bars
    // cover 2 to 10 and 10 to 18.
    const double gruppe = fl.width() / n;
    const double balken = std::max(gruppe * 0.4, 1.0);
    const auto y = [&](double anteil) { return fl.bottom() - anteil / hoechster * fl.height(); };
    for (qsizetype i = 0; i < zeichen_.size(); ++i) {
        const double links = fl.left() + static_cast<double>(i) * gruppe + gruppe * 0.1;
        const auto k = static_cast<std::size_t>(i);
        p.fillRect(QRectF(QPointF(links, y(text_[k])), QPointF(links + balken, fl.bottom())),
                   f.balken);
        p.fillRect(QRectF(QPointF(links + balken, y(deutsch_[k])),
                          QPointF(links + 2 * balken, fl.bottom())),
                   f.vergleich);
        const QString t = beschriftet(zeichen_[i]);
        const double reihe = zweiReihen && i % 2 ? m.height() : 0;
        p.setPen(f.schrift);
        p.setFont(beschriftung);
        // Centred on the edge where the two bars meet.
        p.drawText(QPointF(links + balken - m.horizontalAdvance(t) / 2.0,
                           fl.bottom() + 3 + m.ascent() + reihe),
                   t);
    }
    p.setPen(f.schrift);
    // The loop may have left the smaller label font set; the axis labels are measured in the
    // widget's own.
    p.setFont(font());
    p.drawLine(fl.bottomLeft(), fl.bottomRight());
    p.drawLine(fl.bottomLeft(), fl.topLeft());
    const QString oben = prozent(hoechster);
    p.drawText(
        QPointF(fl.left() - 4 - achse.horizontalAdvance(oben), fl.top() + achse.ascent() / 2.0),
        oben);
    p.drawText(QPointF(fl.left() - 4 - achse.horizontalAdvance(QStringLiteral("0")),
                       fl.bottom() + achse.ascent() / 2.0 - 2),
               QStringLiteral("0"));

    legendeZeichnen(p, {{textName_, f.balken}, {analysetexte::HaeufigkeitenDeutsch, f.vergleich}});
}
