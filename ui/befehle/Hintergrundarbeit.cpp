/*
 * Runs pieces of work one at a time on a thread of its own and brings progress, results and errors
 * back through queued calls. starten() puts a numbered piece into a single waiting slot,
 * arbeiten() takes it out and runs it, and abliefern() passes on the outcome if its number is
 * still the wanted one. The mutex guards the slot, the running piece's cancel flag and the end
 * flag.
 */
#include "ui/befehle/Hintergrundarbeit.h"

#include "ui/befehle/Fehleranzeige.h"

#include <QMetaObject>

Hintergrundarbeit::Hintergrundarbeit(QObject* parent) : QObject(parent) {}

Hintergrundarbeit::~Hintergrundarbeit()
{
    {
        const std::lock_guard sperre(schutz_);
        ende_ = true;
        if (laufend_)
            *laufend_ = true;
    }
    wecker_.notify_one();
    if (faden_.joinable())
        faden_.join();
}

void Hintergrundarbeit::starten(Arbeit arbeit)
{
    // Piece 1 runs and piece 2 comes: aktuell_ and offen_ both become 2. Piece 1's delivery lowers
    // offen_ to 1 and is dropped, piece 2's lowers it to 0 and is used.
    abbrechen();
    aktuell_ = ++naechste_;
    {
        const std::lock_guard sperre(schutz_);
        if (wartend_)
            --offen_; // replaced before it ran: it never hands over
        wartend_ = Auftrag{std::move(arbeit), aktuell_, std::make_shared<std::atomic<bool>>(false)};
    }
    ++offen_;
    // The thread comes with the first piece: a window that never works costs none.
    if (!faden_.joinable())
        faden_ = std::thread([this] { arbeiten(); });
    wecker_.notify_one();
}

void Hintergrundarbeit::abbrechen()
{
    aktuell_ = 0;
    const std::lock_guard sperre(schutz_);
    if (laufend_)
        *laufend_ = true;
    // A waiting piece stays in its slot: the thread still takes it, skips its work and delivers
    // nothing, which brings offen_ back down.
    if (wartend_)
        *wartend_->abbrechen = true;
}

void Hintergrundarbeit::arbeiten()
{
    for (;;) {
        Auftrag a;
        {
            std::unique_lock sperre(schutz_);
            wecker_.wait(sperre, [this] { return ende_ || wartend_; });
            // Tested before the waiting piece is taken, so that the destructor sets off no new
            // work.
            if (ende_)
                return;
            a = std::move(*wartend_);
            wartend_.reset();
            laufend_ = a.abbrechen;
        }
        analyse::Rueckmeldung r;
        r.abbrechen = a.abbrechen.get();
        r.fortschritt = [this, n = a.nummer](double anteil) {
            QMetaObject::invokeMethod(
                this,
                [this, n, anteil] {
                    // Progress queued before a cancel can arrive after it, so the number is
                    // compared here, on the thread that owns aktuell_.
                    if (n == aktuell_)
                        emit fortschritt(anteil);
                },
                Qt::QueuedConnection);
        };
        Uebergabe uebergabe;
        std::exception_ptr fehler;
        if (!*a.abbrechen) {
            try {
                uebergabe = a.arbeit(r);
            } catch (...) {
                fehler = std::current_exception(); // raised again on the window's thread
            }
        }
        {
            const std::lock_guard sperre(schutz_);
            laufend_.reset();
        }
        // What the piece holds goes with its handing over, on the window's thread.
        a.arbeit = nullptr;
        QMetaObject::invokeMethod(
            this,
            [this, n = a.nummer, uebergabe = std::move(uebergabe), fehler] {
                abliefern(n, uebergabe, fehler);
            },
            Qt::QueuedConnection);
    }
}

void Hintergrundarbeit::abliefern(uint64_t nummer, const Uebergabe& uebergabe,
                                  std::exception_ptr fehler)
{
    --offen_;
    if (nummer == aktuell_) {
        // Cleared before the handover, which may itself call starten(): clearing it afterwards
        // would wipe out the new piece's number.
        aktuell_ = 0;
        if (fehler)
            fehleranzeige::ausfuehren([&] { std::rethrow_exception(fehler); });
        else if (uebergabe)
            fehleranzeige::ausfuehren(uebergabe);
    }
    if (offen_ == 0)
        emit frei();
}
