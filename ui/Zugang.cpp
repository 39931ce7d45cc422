#include "ui/Zugang.h"

#include "ui/ClickableLabel.h"
#include "ui/ZahlenreiheAnzeige.h"

#include <QAccessibleWidget>
#include <QScrollBar>

#include <algorithm>
#include <climits>

// The number row area's text for a screen reader: the area's text, its display line and
// the line break, with caret and selection as the area has them. Offsets beyond the int
// range that accessibility counts in are cut at its end.
class ZahlenreiheZugang : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ZahlenreiheZugang(ZahlenreiheAnzeige* z)
        : QAccessibleWidget(z, QAccessible::EditableText)
    {
    }

    ZahlenreiheAnzeige* anzeige() const { return static_cast<ZahlenreiheAnzeige*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.editable = false;
        s.multiLine = true;
        s.selectableText = true;
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return anzeige()->text();
        return QAccessibleWidget::text(t);
    }

    // Selection and caret; the line break counts once the whole text is marked.
    void selection(int index, int* anfang, int* ende) const override
    {
        *anfang = *ende = 0;
        if (index != 0 || selectionCount() == 0)
            return;
        const auto [von, bis] = bereich();
        *anfang = von;
        *ende = bis;
    }
    int selectionCount() const override
    {
        const auto [von, bis] = bereich();
        return von != bis ? 1 : 0;
    }
    void addSelection(int anfang, int ende) override { setSelection(0, anfang, ende); }
    void removeSelection(int index) override
    {
        if (index == 0)
            anzeige()->markieren(anzeige()->Cursor, anzeige()->Cursor);
    }
    void setSelection(int index, int anfang, int ende) override
    {
        if (index == 0)
            anzeige()->markieren(anfang, ende);
    }
    int cursorPosition() const override { return eng(anzeige()->Cursor); }
    void setCursorPosition(int position) override { anzeige()->markieren(position, position); }

    QString text(int anfang, int ende) const override
    {
        const ZahlenreiheAnzeige* z = anzeige();
        const int64_t zeile = z->laenge();
        anfang = std::clamp(anfang, 0, characterCount());
        ende = std::clamp(ende, anfang, characterCount());
        QString t = QString::fromLatin1(z->ausschnitt(anfang, std::min<int64_t>(ende, zeile)));
        if (ende > zeile)
            t += QLatin1Char('\n');
        return t;
    }
    int characterCount() const override
    {
        return anzeige()->istLeer() ? 0 : eng(anzeige()->laenge() + 1);
    }

    // Where a character stands on the screen: its cell in its row.
    QRect characterRect(int offset) const override
    {
        const ZahlenreiheAnzeige* z = anzeige();
        if (z->istLeer() || offset < 0 || offset >= characterCount())
            return {};
        // The line break after a full last row stays at that row's end.
        const borkan::ZeilenInReihen reihen = z->reihen();
        const int64_t zeile = reihen.reiheBei(offset);
        const int64_t spalte = offset - reihen.anfang(zeile);
        const int hoehe = z->zeilenHoehe();
        const qreal x = ZahlenreiheAnzeige::Rand + spalte * z->ZeichenBreite;
        const qreal y = ZahlenreiheAnzeige::Rand
                        + static_cast<qreal>(zeile - z->verticalScrollBar()->value()) * hoehe;
        const QRect zelle(static_cast<int>(x), static_cast<int>(y),
                          std::max(1, static_cast<int>(z->ZeichenBreite)), hoehe);
        return QRect(z->viewport()->mapToGlobal(zelle.topLeft()), zelle.size());
    }
    int offsetAtPoint(const QPoint& punkt) const override
    {
        const ZahlenreiheAnzeige* z = anzeige();
        const QPoint innen = z->viewport()->mapFromGlobal(punkt);
        if (!z->viewport()->rect().contains(innen))
            return -1;
        return eng(z->positionBei(innen));
    }
    void scrollToSubstring(int anfang, int) override
    {
        ZahlenreiheAnzeige* z = anzeige();
        if (!z->istLeer())
            z->verticalScrollBar()->setValue(static_cast<int>(
                z->reihen().reiheBei(std::clamp<int64_t>(anfang, 0, z->reihen().laenge()))));
    }
    QString attributes(int offset, int* anfang, int* ende) const override
    {
        *anfang = std::max(0, offset);
        *ende = *anfang;
        return {};
    }

private:
    static int eng(int64_t wert) { return static_cast<int>(std::clamp<int64_t>(wert, 0, INT_MAX)); }

    std::pair<int, int> bereich() const
    {
        const ZahlenreiheAnzeige* z = anzeige();
        const int64_t von = std::min(z->Anker, z->Cursor);
        const int64_t bis = std::max(z->Anker, z->Cursor) + (z->MitUmbruch ? 1 : 0);
        return {eng(von), eng(bis)};
    }
};

namespace {

// A clickable label: its text as its name, its role as the label says (a link or plain
// text), and the action that clicks it, so that a screen reader can follow it.
class KlickbarZugang : public QAccessibleWidget {
public:
    explicit KlickbarZugang(ClickableLabel* l) : QAccessibleWidget(l, l->zugangsrolle()) {}

    ClickableLabel* label() const { return static_cast<ClickableLabel*>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        QString s = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && s.isEmpty())
            s = label()->text();
        return s;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true; // as every label
        s.linked = role() == QAccessible::Link;
        return s;
    }

    QStringList actionNames() const override
    {
        return QStringList{zugang::klickAktion()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override
    {
        if (name == zugang::klickAktion())
            emit label()->clicked();
        else
            QAccessibleWidget::doAction(name);
    }
};

QAccessibleInterface* beschreibung(const QString& klasse, QObject* objekt)
{
    if (klasse == QLatin1String("ZahlenreiheAnzeige"))
        return new ZahlenreiheZugang(static_cast<ZahlenreiheAnzeige*>(objekt));
    if (klasse == QLatin1String("ClickableLabel"))
        return new KlickbarZugang(static_cast<ClickableLabel*>(objekt));
    return nullptr;
}

} // namespace

namespace zugang {

void zahlenreiheGeaendert(ZahlenreiheAnzeige* z, const QString& vorher)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleTextUpdateEvent e(z, 0, vorher, z->text());
    QAccessible::updateAccessibility(&e);
}

void zahlenreiheMarkiert(ZahlenreiheAnzeige* z)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(z);
    if (!i || !i->textInterface())
        return;
    int von = 0;
    int bis = 0;
    i->textInterface()->selection(0, &von, &bis);
    QAccessibleTextSelectionEvent markiert(z, von, bis);
    markiert.setCursorPosition(i->textInterface()->cursorPosition());
    QAccessible::updateAccessibility(&markiert);
}

void einrichten()
{
    static const bool eingerichtet = [] {
        QAccessible::installFactory(beschreibung);
        return true;
    }();
    (void)eingerichtet;
}

} // namespace zugang
