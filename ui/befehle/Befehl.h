#pragma once
#include "ui/befehle/Fehleranzeige.h"
#include "ui/zugang/Zugang.h"

#include <QAction>
#include <QWidget>

// Where a command is connected, it gets its own error boundary: whatever the handler
// raises ends the command inside its slot and is shown there, so no exception travels
// through Qt's signal dispatch and the menu that started it cleans up as usual.
namespace befehl {

// Runs `handler` of `fenster`, with what the signal carries, whenever `quelle` sends
// `signal`.
template <class Quelle, class Signal, class Fenster, class... Werte>
void verbinden(Quelle* quelle, Signal signal, Fenster* fenster, void (Fenster::*handler)(Werte...))
{
    QObject::connect(quelle, signal, fenster, [fenster, handler](Werte... werte) {
        fehleranzeige::ausfuehren([&] { (fenster->*handler)(werte...); });
    });
}

// A menu item (or a command on the menu bar) named `name` that runs `handler`; once it
// has run, a screen reader hears again where the focus is.
template <class Fenster>
QAction* eintrag(QWidget* menue, const QString& text, const char* name, Fenster* fenster,
                 void (Fenster::*handler)())
{
    auto* aktion = new QAction(text, menue);
    aktion->setObjectName(QLatin1String(name));
    menue->addAction(aktion);
    verbinden(aktion, &QAction::triggered, fenster, handler);
    QObject::connect(aktion, &QAction::triggered, fenster, [] { zugang::fokusMelden(); });
    return aktion;
}

} // namespace befehl
