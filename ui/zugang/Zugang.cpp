#include "ui/zugang/Zugang.h"

#include "ui/bedienelemente/ClickableLabel.h"
#include "ui/bedienelemente/Diagramm.h"
#include "ui/bedienelemente/Schluesselwortbereich.h"
#include "ui/bedienelemente/ZahlenfolgeAnzeige.h"
#include "ui/zugang/DiagrammZugang.h"
#include "ui/zugang/SchluesselwortZugang.h"
#include "ui/zugang/ZahlenfolgeZugang.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QStyle>
#include <QTimer>
#include <QWindow>

#include <memory>

namespace {

constexpr char Rolle[] = "borkanZugangsrolle";

// A clickable label: its text as its name, its role as the label says (a link, a button
// or plain text), and the action that clicks it, so that a screen reader can follow it.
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
        s.readOnly = role() != QAccessible::Button; // as every label
        s.linked = role() == QAccessible::Link;
        return s;
    }

    QStringList actionNames() const override
    {
        return QStringList{zugang::klickAktion()} + QAccessibleWidget::actionNames();
    }
    // The reader's call returns at once and the click follows, as a button's does: what
    // it opens may be a modal window that waits for the user.
    void doAction(const QString& name) override
    {
        if (name != zugang::klickAktion())
            return QAccessibleWidget::doAction(name);
        QPointer<ClickableLabel> l = label();
        QTimer::singleShot(0, l, [l] { emit l->clicked(); });
    }
};

// An item of a drop-down menu. Qt 6.4's knows neither that a radio item can carry the
// mark nor tells when the mark moves. Made for every item, as the items are described
// once, before the menus make some of them checkable.
class EintragZugang : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    EintragZugang(QAction* eintrag, QMenu* menue) : Eintrag(eintrag), Menue(menue)
    {
        QObject::connect(eintrag, &QAction::toggled, eintrag, [eintrag] {
            QAccessible::State geaendert;
            geaendert.checked = true;
            QAccessibleStateChangeEvent e(eintrag, geaendert);
            QAccessible::updateAccessibility(&e);
        });
    }

    bool isValid() const override { return Eintrag && Menue; }
    QObject* object() const override { return Eintrag; }
    QWindow* window() const override { return Menue ? Menue->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(Menue);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || !Eintrag)
            return {};
        return QString(Eintrag->text()).remove(QLatin1Char('&'));
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid() || !Menue->isVisible())
            return {};
        const QRect r = Menue->actionGeometry(Eintrag);
        return QRect(Menue->mapToGlobal(r.topLeft()), r.size());
    }
    // Qt 6.4's bridge passes no checkable state on: a radio item says what it is by its role.
    QAccessible::Role role() const override
    {
        if (!Eintrag)
            return QAccessible::MenuItem;
        if (Eintrag->isSeparator())
            return QAccessible::Separator;
        if (Eintrag->isCheckable())
            return Eintrag->actionGroup() && Eintrag->actionGroup()->isExclusive()
                       ? QAccessible::RadioButton
                       : QAccessible::CheckBox;
        return QAccessible::MenuItem;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        s.invisible = !Menue->isVisible() || !Eintrag->isVisible();
        s.focused = Menue->activeAction() == Eintrag;
        s.disabled = !Eintrag->isEnabled() || Eintrag->isSeparator();
        s.focusable = !s.disabled;
        s.checkable = Eintrag->isCheckable();
        s.checked = Eintrag->isChecked();
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                 : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    // As a click on the item: the menu goes, and the command runs after the call returns.
    void doAction(const QString& name) override
    {
        if (name != pressAction() || !isValid())
            return;
        Menue->hide();
        QTimer::singleShot(0, Eintrag, [e = Eintrag] { e->trigger(); });
    }

private:
    QPointer<QAction> Eintrag;
    QPointer<QMenu> Menue;
};

QMenu* menueVon(QAction* a)
{
    for (QObject* o : a->associatedObjects())
        if (auto* m = qobject_cast<QMenu*>(o))
            return m;
    return nullptr;
}

QAccessibleInterface* beschreibung(const QString& klasse, QObject* objekt)
{
    if (klasse == QLatin1String("ZahlenfolgeAnzeige"))
        return new ZahlenfolgeZugang(static_cast<ZahlenfolgeAnzeige*>(objekt));
    if (klasse == QLatin1String("Schluesselwortbereich"))
        return new SchluesselwortZugang(static_cast<Schluesselwortbereich*>(objekt));
    if (klasse == QLatin1String("ClickableLabel"))
        return new KlickbarZugang(static_cast<ClickableLabel*>(objekt));
    if (auto* d = qobject_cast<Diagramm*>(objekt))
        return new DiagrammZugang(d);
    if (klasse == QLatin1String("QAction")) {
        auto* a = static_cast<QAction*>(objekt);
        QMenu* m = menueVon(a);
        return m && !a->menu() ? new EintragZugang(a, m) : nullptr;
    }
    if (klasse == QLatin1String("QFrame") && objekt->property(Rolle).isValid())
        return new QAccessibleWidget(
            static_cast<QWidget*>(objekt),
            static_cast<QAccessible::Role>(objekt->property(Rolle).toInt()));
    return nullptr;
}

// Every event goes through here before it reaches the reader. A password field's events
// carry what is typed (Qt 6.4 tells each character inserted or removed): here they carry
// as many echo characters. The key word area's count the document's positions: here
// they count the text's.
QAccessible::UpdateHandler Weiter = nullptr;

void weiterreichen(QAccessibleEvent* e);

void ersetzen(QAccessibleEvent* e)
{
    if (auto* feld = qobject_cast<QLineEdit*>(e->object());
        feld && feld->echoMode() != QLineEdit::Normal) {
        const auto verdeckt = [feld](const QString& t) {
            if (feld->echoMode() == QLineEdit::NoEcho)
                return QString();
            const QChar echo(
                feld->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, feld));
            return QString(t.size(), echo);
        };
        switch (e->type()) {
        case QAccessible::TextInserted: {
            auto* t = static_cast<QAccessibleTextInsertEvent*>(e);
            QAccessibleTextInsertEvent ohne(feld, t->changePosition(), verdeckt(t->textInserted()));
            return weiterreichen(&ohne);
        }
        case QAccessible::TextRemoved: {
            auto* t = static_cast<QAccessibleTextRemoveEvent*>(e);
            QAccessibleTextRemoveEvent ohne(feld, t->changePosition(), verdeckt(t->textRemoved()));
            return weiterreichen(&ohne);
        }
        case QAccessible::TextUpdated: {
            auto* t = static_cast<QAccessibleTextUpdateEvent*>(e);
            QAccessibleTextUpdateEvent ohne(feld, t->changePosition(), verdeckt(t->textRemoved()),
                                            verdeckt(t->textInserted()));
            return weiterreichen(&ohne);
        }
        default: break;
        }
    }
    if (qobject_cast<Schluesselwortbereich*>(e->object())) {
        switch (e->type()) {
        case QAccessible::TextCaretMoved:
        case QAccessible::TextSelectionChanged:
        case QAccessible::TextInserted:
        case QAccessible::TextRemoved:
        case QAccessible::TextUpdated: {
            auto* i = dynamic_cast<SchluesselwortZugang*>(e->accessibleInterface());
            if (!i)
                break;
            const std::unique_ptr<QAccessibleEvent> umgerechnet(i->umrechnen(e));
            if (umgerechnet)
                weiterreichen(umgerechnet.get());
            return;
        }
        default: break;
        }
    }
    weiterreichen(e);
}

// To the handler before this one, or to Qt's own way to the reader.
void weiterreichen(QAccessibleEvent* e)
{
    if (Weiter)
        return Weiter(e);
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(e);
    QAccessible::installUpdateHandler(&ersetzen);
}

} // namespace

namespace zugang {

namespace {

ZahlenfolgeZugang* zugangZu(ZahlenfolgeAnzeige* z)
{
    if (!QAccessible::isActive())
        return nullptr;
    return dynamic_cast<ZahlenfolgeZugang*>(QAccessible::queryAccessibleInterface(z));
}

} // namespace

QString zahlenfolgeStand(ZahlenfolgeAnzeige* z)
{
    ZahlenfolgeZugang* i = zugangZu(z);
    return i ? i->gemeldeterText() : QString();
}

void zahlenfolgeGeaendert(ZahlenfolgeAnzeige* z, const QString& vorher)
{
    if (ZahlenfolgeZugang* i = zugangZu(z))
        i->aenderungMelden(vorher);
}

void zahlenfolgeMarkiert(ZahlenfolgeAnzeige* z)
{
    if (ZahlenfolgeZugang* i = zugangZu(z))
        i->markierungMelden();
}

void fokusMelden()
{
    QTimer::singleShot(0, qApp, [] {
        QWidget* w = QApplication::focusWidget();
        if (!w || !QAccessible::isActive() || QApplication::activePopupWidget())
            return;
        QAccessibleEvent e(w, QAccessible::Focus);
        QAccessible::updateAccessibility(&e);
    });
}

void rolleSetzen(QWidget* w, QAccessible::Role rolle)
{
    w->setProperty(Rolle, static_cast<int>(rolle));
}

void einrichten()
{
    static const bool eingerichtet = [] {
        QAccessible::installFactory(beschreibung);
        Weiter = QAccessible::installUpdateHandler(&ersetzen);
        return true;
    }();
    (void)eingerichtet;
}

} // namespace zugang
